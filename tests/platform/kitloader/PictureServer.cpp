/*
 * Answers HTTP requests on the loopback from a table of paths and counts them as they come. The
 * handler runs on httplib's threads while tests fill the table and read the counts from theirs, so
 * both maps are touched only under the mutex in Impl. The port is bound before the listening
 * thread starts, so address() is valid as soon as the constructor returns.
 */
#include "PictureServer.h"

#include <httplib.h>

#include <mutex>
#include <thread>
#include <utility>

namespace loadertest {

struct PictureServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::map<std::string, std::pair<int, std::string>> answers;
    std::map<std::string, std::size_t> counts;
};

PictureServer::PictureServer() : impl_(std::make_unique<Impl>()) {
    impl_->server.Get(".*",
                      [impl = impl_.get()](const httplib::Request& request, httplib::Response& response) {
                          std::lock_guard lock(impl->mutex);
                          // Counted before the lookup, so a request answered with 404 counts too.
                          ++impl->counts[request.path];
                          auto found = impl->answers.find(request.path);
                          if (found == impl->answers.end()) {
                              response.status = 404;
                              return;
                          }
                          response.status = found->second.first;
                          response.set_content(found->second.second, "application/octet-stream");
                      });
    // One request a connection: a kept-alive connection would hold the server's stop() for seconds.
    impl_->server.set_keep_alive_max_count(1);
    impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
    impl_->thread = std::thread([impl = impl_.get()] { impl->server.listen_after_bind(); });
}

PictureServer::~PictureServer() {
    // Has to come before the join: stopping makes listen_after_bind() return, and until then the
    // thread does not end.
    impl_->server.stop();
    impl_->thread.join();
}

void PictureServer::serve(const std::string& path, std::string body, int status) {
    std::lock_guard lock(impl_->mutex);
    impl_->answers[path] = {status, std::move(body)};
}

std::string PictureServer::address(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + path;
}

std::size_t PictureServer::requestCount(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    auto found = impl_->counts.find(path);
    return found == impl_->counts.end() ? 0 : found->second;
}

}  // namespace loadertest
