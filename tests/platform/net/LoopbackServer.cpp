/*
 * Runs an httplib server on its own thread and picks the answer from the request path. Each
 * request is first recorded under a mutex, then answered by the matching branch, so a test can see
 * a request that is still unanswered. The destructor first wakes stalled handlers through a flag
 * and a condition variable, then stops the server and joins its thread.
 */
#include "LoopbackServer.h"

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace nettest {

struct LoopbackServer::Impl {
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;
    std::string scheme;
    // Guards `received` and the two counters, which handlers on several threads change while the
    // test reads them.
    mutable std::mutex mutex;
    std::condition_variable released;
    // Atomic because the chunked body provider reads it without the mutex.
    std::atomic<bool> closing{false};
    std::vector<Received> received;
    int inFlight = 0;
    int maxInFlight = 0;

    void handle(const httplib::Request& request, httplib::Response& response);
    // Waits until the server closes (bounded, so a broken test cannot hang forever).
    void stall() {
        std::unique_lock lock(mutex);
        // Waiting gives up the mutex, so other requests are still handled meanwhile.
        released.wait_for(lock, std::chrono::seconds(20), [this] { return closing.load(); });
    }
};

std::optional<std::string> LoopbackServer::Received::header(const std::string& name) const {
    // The comparison is case-sensitive: "accept" does not find "Accept".
    auto it = headers.find(name);
    if (it == headers.end()) return std::nullopt;
    return it->second;
}

LoopbackServer::LoopbackServer(std::optional<Tls> tls) : impl_(std::make_unique<Impl>()) {
    if (tls) {
        impl_->server =
            std::make_unique<httplib::SSLServer>(tls->certificateFile.c_str(), tls->keyFile.c_str());
        impl_->scheme = "https";
    } else {
        impl_->server = std::make_unique<httplib::Server>();
        impl_->scheme = "http";
    }
    // Captures the Impl pointer, which stays valid because the destructor joins the thread before
    // the Impl goes.
    auto handler = [impl = impl_.get()](const httplib::Request& request, httplib::Response& response) {
        impl->handle(request, response);
    };
    // One request a connection: a kept-alive connection would hold the server's stop() for seconds.
    impl_->server->set_keep_alive_max_count(1);
    impl_->server->set_tcp_nodelay(true);
    impl_->server->Get(".*", handler);
    impl_->server->Post(".*", handler);
    impl_->server->Put(".*", handler);
    // The system picks the port; url() needs it, so it is bound here and not on the thread.
    impl_->port = impl_->server->bind_to_any_port("127.0.0.1");
    // Already listening: connections wait in the backlog until the loop takes them.
    impl_->thread = std::thread([impl = impl_.get()] { impl->server->listen_after_bind(); });
}

LoopbackServer::~LoopbackServer() {
    {
        // Without the lock, a handler could test the flag just before it is set, miss the
        // notification and sleep out its 20 seconds.
        std::lock_guard lock(impl_->mutex);
        impl_->closing = true;
    }
    impl_->released.notify_all();
    // Stalled handlers are woken before this, since the join below waits for handlers still
    // running.
    impl_->server->stop();
    impl_->thread.join();
}

void LoopbackServer::Impl::handle(const httplib::Request& request, httplib::Response& response) {
    {
        std::lock_guard lock(mutex);
        received.push_back(
            {request.method, request.path, request.body, {request.headers.begin(), request.headers.end()}});
        // Counts this request before comparing, so a lone request gives a maximum of 1.
        maxInFlight = std::max(maxInFlight, ++inFlight);
    }
    const std::string& path = request.path;
    if (path.rfind("/status/", 0) == 0) {
        // "/status/" has 8 characters, so "/status/404" leaves "404".
        int status = std::stoi(path.substr(8));
        response.status = status;
        if (status != 204) response.set_content("status " + std::to_string(status), "text/plain");
    } else if (path.rfind("/redirect/", 0) == 0) {
        // The status starts at index 10. For "/redirect/302/final" the slash is at 13, which gives
        // the status "302" and the location "/final".
        std::size_t slash = path.find('/', 10);
        response.status = std::stoi(path.substr(10, slash - 10));
        response.set_header("Location", path.substr(slash));
    } else if (path.rfind("/work/", 0) == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        response.set_content("done " + path.substr(6), "text/plain");
    } else if (path == "/stall") {
        stall();
    } else if (path == "/stall-body" || path == "/drip") {
        bool drip = path == "/drip";
        // The provider runs after handle() has returned, so `drip` is captured by value.
        response.set_chunked_content_provider(
            "text/plain", [this, drip](std::size_t offset, httplib::DataSink& sink) {
                // `offset` is the number of body bytes sent so far. The first byte goes out at
                // once; the wait comes before each later one. With "/drip" the call at offset 10
                // ends the body after ten bytes.
                if (offset > 0 && !drip) stall();
                if (offset > 0 && drip) std::this_thread::sleep_for(std::chrono::milliseconds(100));
                if (offset == 10 || closing) {
                    sink.done();
                    return true;
                }
                return sink.write("x", 1);
            });
    } else if (path == "/loop") {
        response.status = 302;
        response.set_header("Location", "/loop");
    } else if (path == "/no-store") {
        response.set_header("Cache-Control", "no-store");
        response.set_content("secret", "text/plain");
    } else {
        response.set_content("ok " + path, "text/plain");
    }
    // Counted down before httplib sends the reply, so a client that waits for each reply never
    // seems to overlap itself.
    std::lock_guard lock(mutex);
    --inFlight;
}

net::URL LoopbackServer::url(const std::string& path, const std::string& host) const {
    return *net::URL::fromString(impl_->scheme + "://" + host + ":" + std::to_string(impl_->port) + path);
}

std::vector<LoopbackServer::Received> LoopbackServer::received() const {
    // Returns a copy, as handlers may append as soon as the lock is gone.
    std::lock_guard lock(impl_->mutex);
    return impl_->received;
}

int LoopbackServer::maxInFlight() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->maxInFlight;
}

}  // namespace nettest
