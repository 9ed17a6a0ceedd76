#include "devserver/core/HttpListener.h"

#include <httplib.h>
#include <openssl/pem.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "devserver/core/ConnectionCloser.h"
#include "devserver/core/PortSockets.h"
#include "devserver/core/Url.h"
#include "devserver/core/WorkerPool.h"

namespace devserver {

namespace {

// Far more than the connections one app keeps open, so idle keep-alive connections never keep a
// new client waiting.
constexpr std::size_t kMaxWorkerThreads = 256;
constexpr std::size_t kMaxBodyBytes = 8 * 1024 * 1024;
// Connections a burst of clients may open before the loop takes them; the HTTP library listens
// with a queue of 5, so the rest would wait for the client's SYN to be sent again (1 s, then 3 s).
constexpr int kListenQueue = 1024;

HttpRequest convert(const httplib::Request& in) {
    HttpRequest out;
    out.method = in.method;
    out.target = in.target;
    const std::size_t question = in.target.find('?');
    const std::string rawPath = in.target.substr(0, question);
    out.path = percentDecode(rawPath).value_or(rawPath);
    if (question != std::string::npos) out.query = in.target.substr(question + 1);
    for (const auto& header : in.headers) out.headers.emplace_back(header.first, header.second);
    out.body = in.body;
    out.remoteAddress = in.remote_addr;
    out.localPort = in.local_port;
    return out;
}

// Sends the body byte by byte for a while, or stops short of its announced length.
httplib::ContentProvider faultyProvider(std::shared_ptr<const std::string> body, const HttpResponse& plan,
                                        const StopSignal& stop) {
    const auto started = std::chrono::steady_clock::now();
    const auto dropAfter = plan.dropAfterBytes;
    const double interval = plan.dripIntervalSeconds;
    const double dripFor = plan.dripForSeconds;
    return [body, started, dropAfter, interval, dripFor, &stop](std::size_t offset, std::size_t length,
                                                                httplib::DataSink& sink) {
        std::size_t end = offset + length;
        if (dropAfter) {
            if (offset >= *dropAfter) return false;
            end = std::min(end, *dropAfter);
        }
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (interval > 0 && elapsed < dripFor) {
            sink.write(body->data() + offset, 1);
            return stop.waitFor(interval);
        }
        sink.write(body->data() + offset, end - offset);
        return true;
    };
}

void fill(httplib::Response& out, HttpResponse& in, const StopSignal& stop) {
    out.status = in.status;
    for (const auto& [name, value] : in.headers) out.set_header(name, value);
    if (!in.dropAfterBytes && in.dripIntervalSeconds <= 0) {
        out.set_content(std::move(in.body), in.contentType.c_str());
        return;
    }
    auto body = std::make_shared<const std::string>(std::move(in.body));
    out.set_content_provider(body->size(), in.contentType, faultyProvider(body, in, stop));
}

struct FreeX509 {
    void operator()(X509* x) const { X509_free(x); }
};
struct FreeKey {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};

std::unique_ptr<httplib::Server> makeServer(const std::optional<HttpListener::Tls>& tls) {
    if (!tls) return std::make_unique<httplib::Server>();
    std::unique_ptr<BIO, decltype(&BIO_free)> certBio(
        BIO_new_mem_buf(tls->certificatePem.data(), static_cast<int>(tls->certificatePem.size())), BIO_free);
    std::unique_ptr<BIO, decltype(&BIO_free)> keyBio(
        BIO_new_mem_buf(tls->privateKeyPem.data(), static_cast<int>(tls->privateKeyPem.size())), BIO_free);
    std::unique_ptr<X509, FreeX509> cert(PEM_read_bio_X509(certBio.get(), nullptr, nullptr, nullptr));
    std::unique_ptr<EVP_PKEY, FreeKey> key(PEM_read_bio_PrivateKey(keyBio.get(), nullptr, nullptr, nullptr));
    if (!cert || !key) return nullptr;
    // The server takes its own references to both.
    return std::make_unique<httplib::SSLServer>(cert.get(), key.get());
}

}  // namespace

struct HttpListener::Impl {
    Handler handler;
    const StopSignal& stop;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    std::atomic<bool> loopEnded = false;
    int port = -1;
    std::string address{};
    int heldPort = -1;  // descriptor that keeps the port after close()
};

HttpListener::HttpListener(Handler handler, const StopSignal& stop, std::optional<Tls> tls)
    : impl_(new Impl{std::move(handler), stop, makeServer(tls), {}}) {
    if (!impl_->server) return;
    impl_->server->new_task_queue = [] { return new WorkerPool(kMaxWorkerThreads); };
    impl_->server->set_keep_alive_max_count(1000);
    // A larger body (five full comment photos fit well within) is refused with 413 unread.
    impl_->server->set_payload_max_length(kMaxBodyBytes);
    // A reply's header and body go out in separate writes; without this the second waits for the
    // client's delayed acknowledgement (about 40 ms a request on a kept-alive connection).
    impl_->server->set_tcp_nodelay(true);
    // Handlers, not the pre-routing hook: only these see the request body.
    auto serve = [impl = impl_.get()](const httplib::Request& req, httplib::Response& res) {
        HttpResponse response;
        impl->handler(convert(req), response);
        if (response.closeBeforeReply) closeBeforeReply(req.local_port, req.remote_port);
        fill(res, response, impl->stop);
    };
    const std::string any = ".*";
    impl_->server->Get(any, serve);
    impl_->server->Post(any, serve);
    impl_->server->Put(any, serve);
    impl_->server->Delete(any, serve);
    impl_->server->Patch(any, serve);
    impl_->server->Options(any, serve);
}

HttpListener::~HttpListener() {
    stop();
    if (impl_->heldPort >= 0) ::close(impl_->heldPort);
}

int HttpListener::start(const std::string& address, int port) {
    if (!impl_->server || !impl_->server->is_valid()) return -1;
    int bound = port;
    if (port == 0) {
        bound = impl_->server->bind_to_any_port(address);
    } else if (!impl_->server->bind_to_port(address, port)) {
        bound = -1;
    }
    if (bound < 0) return -1;
    impl_->port = bound;
    impl_->address = address;
    // Listening again on a listening socket only sets its queue length.
    for (const PortSocket& socket : socketsOnPort(bound)) {
        if (socket.listening) ::listen(socket.fd, kListenQueue);
    }
    // The socket already listens: connections wait in its queue until the loop takes them, so
    // nobody waits here for the loop to start.
    impl_->loopEnded = false;
    impl_->thread = std::thread([impl = impl_.get()] {
        impl->server->listen_after_bind();
        impl->loopEnded = true;
    });
    return bound;
}

void HttpListener::stop() {
    if (!impl_->thread.joinable()) return;
    // stop() only ends a running loop, so one that has not started yet is waited for.
    while (!impl_->server->is_running() && !impl_->loopEnded) std::this_thread::yield();
    impl_->server->stop();
    // Otherwise each idle keep-alive connection holds the stop for its whole idle time.
    stopReadingConnections(impl_->port);
    impl_->thread.join();
}

void HttpListener::close() {
    stop();
    if (impl_->heldPort < 0 && impl_->port >= 0) impl_->heldPort = holdPort(impl_->address, impl_->port);
}

}  // namespace devserver
