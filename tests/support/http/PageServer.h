#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ravo::test {

// An HTTP server on 127.0.0.1 for tests that need pages, pictures or form posts, on its own threads. Each
// path answers GET and POST with the page set for it (404 for any other path); every request is recorded.
// It also plays a proxy that reaches this server alone: a request whose target is an address is taken
// for its path, whatever server the address names; once told, that proxy asks for a login. A
// reply may come in two parts, the second held back until the test releases it (a page still arriving, a
// picture that never ends).
class PageServer {
public:
    struct Answer {
        int status = 200;
        std::string body{};
        std::string contentType = "text/html; charset=utf-8";
        std::string location{};  // for a redirect status
        std::string setCookie{};  // a Set-Cookie field, when not empty
        std::string contentDisposition{};  // a Content-Disposition field, when not empty
        // Sent after `body` once the path is released; until then the reply, whose length counts
        // both, stays open.
        std::optional<std::string> rest{};
    };
    struct Received {
        std::string method;
        std::string path;
        std::string query;  // as sent, still escaped
        std::string body;
        std::optional<std::string> cookie;
        bool viaProxy = false;  // it named this server in its target, as a request to a proxy does
    };

    PageServer();
    ~PageServer();

    // The path's answer from now on; a rest it has is held until the path is released again.
    void serve(const std::string& path, Answer answer);
    // The answer to a POST to the path from now on, in place of the path's own.
    void servePost(const std::string& path, Answer answer);
    void page(const std::string& path, const std::string& html) { serve(path, {200, html}); }
    // The held parts of the path's replies go out, now and from then on.
    void release(const std::string& path);
    // As a proxy, it answers a request without this login 407, asking for it, and records none such.
    void requireProxyLogin(const std::string& user, const std::string& password);
    // "http://127.0.0.1:<port><path>"
    std::string address(const std::string& path) const;
    std::vector<Received> received() const;
    std::size_t requestCount(const std::string& path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ravo::test
