/*
 * Answers requests on httplib's threads from tables the test fills from its own, with one mutex
 * guarding all they share. A request is reduced to a path, checked for the proxy's login,
 * recorded, and then looked up. An answer with a rest is sent by a provider that waits on a
 * condition variable until the path is released or the server stops. The constructor returns only
 * once the server is running, so an address can be used at once.
 */
#include "support/http/PageServer.h"

#include <httplib.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

namespace ravo::test {

struct PageServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::map<std::string, Answer> answers;
    std::map<std::string, Answer> postAnswers;
    std::vector<Received> received;
    std::condition_variable releasedOrStopping;
    // Paths whose rest may go out. A path stays here until serve sets a new answer for it, so
    // later replies are not held either.
    std::set<std::string> released;
    std::string proxyLogin;  // the Proxy-Authorization a proxy's request must carry, "" for none
    bool stopping = false;

    void answer(const httplib::Request& request, httplib::Response& response) {
        // Held for the whole handler. The provider that sendInParts sets takes the same mutex, but
        // httplib calls it after the handler has returned.
        std::lock_guard lock(mutex);
        // The target is the request's address as sent, so the query keeps its escapes: "/a?x=%20"
        // gives "x=%20".
        const auto mark = request.target.find('?');
        const std::string query = mark == std::string::npos ? std::string() : request.target.substr(mark + 1);
        std::optional<std::string> cookie;
        if (request.has_header("Cookie")) cookie = request.get_header_value("Cookie");
        // A proxy's request: "http://host:port/path".
        const bool viaProxy = request.path.rfind("http://", 0) == 0;
        const auto slash = viaProxy ? request.path.find('/', std::string("http://").size()) : 0;
        const std::string path = slash == std::string::npos ? "/" : request.path.substr(slash);
        // Only requests in a proxy's form are asked for the login; direct ones pass without it.
        // The return comes before the recording, so refused requests are not counted.
        if (viaProxy && !proxyLogin.empty() &&
            request.get_header_value("Proxy-Authorization") != proxyLogin) {
            response.status = 407;
            response.set_header("Proxy-Authenticate", "Basic realm=\"proxy\"");
            return;
        }
        // Recorded before the lookup, so requests that end in 404 are listed too.
        received.push_back({request.method, path, query, request.body, cookie, viaProxy});
        // A POST falls back to the path's general answer when it has none of its own. Both tables
        // have the same type, so this binds a reference and copies nothing.
        const auto& table = request.method == "POST" && postAnswers.count(path) ? postAnswers : answers;
        const auto found = table.find(path);
        if (found == table.end()) {
            response.status = 404;
            response.set_content("<html><body>missing</body></html>", "text/html");
            return;
        }
        response.status = found->second.status;
        if (!found->second.location.empty()) response.set_header("Location", found->second.location);
        if (!found->second.setCookie.empty()) response.set_header("Set-Cookie", found->second.setCookie);
        if (!found->second.contentDisposition.empty())
            response.set_header("Content-Disposition", found->second.contentDisposition);
        if (found->second.rest) {
            sendInParts(response, path, found->second);
        } else {
            response.set_content(found->second.body, found->second.contentType);
        }
    }

    // The body at once, the rest once the path is released (nothing more when the server stops
    // first). The whole length is told, so that no compression holds the first part back.
    void sendInParts(httplib::Response& response, const std::string& path, const Answer& answer) {
        const std::string whole = answer.body + *answer.rest;
        // The provider owns copies of the path and the whole body, so a later serve on the path
        // does not change a reply under way. With a body of 3 bytes and a rest of 4, the length
        // told is 7: the call at offset 0 writes 3 bytes, and the one at 3 waits, then writes 4.
        response.set_content_provider(whole.size(), answer.contentType,
                                      [this, path, whole, held = answer.body.size()](
                                          std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                          if (offset >= held) {
                                              std::unique_lock lock(mutex);
                                              // The condition is tested before sleeping, so a path
                                              // released before the request came is not held at
                                              // all.
                                              releasedOrStopping.wait(
                                                  lock, [&] { return stopping || released.count(path) > 0; });
                                              // Returning false breaks the reply off, leaving the
                                              // client short of the length it was told.
                                              if (stopping) return false;
                                          }
                                          const std::size_t end = offset < held ? held : whole.size();
                                          sink.write(whole.data() + offset, end - offset);
                                          return true;
                                      });
    }
};

PageServer::PageServer() : impl_(std::make_unique<Impl>()) {
    auto handler = [impl = impl_.get()](const httplib::Request& request, httplib::Response& response) {
        impl->answer(request, response);
    };
    impl_->server.Get(".*", handler);
    impl_->server.Post(".*", handler);
    // One request a connection: a kept-alive connection would hold the server's stop() for seconds.
    impl_->server.set_keep_alive_max_count(1);
    // Bound here and not on the thread, so the port is known before any request can be made.
    impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
    impl_->thread = std::thread([impl = impl_.get()] { impl->server.listen_after_bind(); });
    // stop() is lost on a server whose loop has not begun, and the join would wait forever.
    while (!impl_->server.is_running()) std::this_thread::yield();
}

PageServer::~PageServer() {
    {
        // Set under the mutex, so a provider cannot test the condition, miss the change and then
        // sleep through the notification. Held replies have to be woken before the join, since the
        // server's loop waits for its workers to finish.
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->releasedOrStopping.notify_all();
    impl_->server.stop();
    impl_->thread.join();
}

void PageServer::serve(const std::string& path, Answer answer) {
    std::lock_guard lock(impl_->mutex);
    impl_->answers[path] = std::move(answer);
    // Forgets an earlier release, so that the new answer's rest is held again.
    impl_->released.erase(path);
}

// Only POSTs look here; a GET of the path still gets what serve set.
void PageServer::servePost(const std::string& path, Answer answer) {
    std::lock_guard lock(impl_->mutex);
    impl_->postAnswers[path] = std::move(answer);
}

void PageServer::release(const std::string& path) {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->released.insert(path);
    }
    impl_->releasedOrStopping.notify_all();
}

void PageServer::requireProxyLogin(const std::string& user, const std::string& password) {
    std::lock_guard lock(impl_->mutex);
    // The `true` asks httplib for the proxy's header, and `second` is its value, the very text
    // answer compares with.
    impl_->proxyLogin = httplib::make_basic_authentication_header(user, password, true).second;
}

std::string PageServer::address(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + path;
}

// Returns a copy made under the lock, so the test can read it while requests still arrive.
std::vector<PageServer::Received> PageServer::received() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->received;
}

std::size_t PageServer::requestCount(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    std::size_t count = 0;
    // Each match adds 1, whatever the method and whether it came directly or as to a proxy.
    for (const auto& request : impl_->received) count += request.path == path;
    return count;
}

}  // namespace ravo::test
