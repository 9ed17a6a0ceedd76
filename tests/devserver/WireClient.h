#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ravo::test {

struct WireReply {
    int status = 0;  // 0: no reply at all (refused, or closed before a status line)
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // The body holds as many bytes as Content-Length announced.
    bool complete = false;
    std::optional<std::string> header(const std::string& name) const;
};

// A small HTTP/1.1 client on plain sockets, independent of the server's HTTP library: one request
// per connection ("Connection: close"), the reply read to the end.
class WireClient {
public:
    explicit WireClient(int port, std::string host = "127.0.0.1") : port_(port), host_(std::move(host)) {}

    WireReply send(const std::string& method, const std::string& target,
                   const std::vector<std::pair<std::string, std::string>>& headers = {},
                   const std::string& body = {}) const;
    WireReply get(const std::string& target,
                  const std::vector<std::pair<std::string, std::string>>& headers = {}) const {
        return send("GET", target, headers);
    }

private:
    int port_;
    std::string host_;
};

// Splits a raw HTTP reply into status, headers and body.
WireReply parseReply(const std::string& raw);

}  // namespace ravo::test
