#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace loadertest {

// An HTTP server on 127.0.0.1 for the loader tests, on its own threads. It answers each path
// with the body and status set for it (404 for any other path) and counts the requests per path.
class PictureServer {
public:
    PictureServer();
    ~PictureServer();

    void serve(const std::string& path, std::string body, int status = 200);
    // "http://127.0.0.1:<port><path>"
    std::string address(const std::string& path) const;
    std::size_t requestCount(const std::string& path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace loadertest
