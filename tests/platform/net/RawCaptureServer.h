#pragma once

#include <string>
#include <thread>

#include "net/URL.h"

namespace nettest {

// Accepts one connection on 127.0.0.1, keeps the request exactly as it came on the wire (header
// order included) and answers "200 ok". Lets a test see what a parsed server would reorder.
class RawCaptureServer {
public:
    RawCaptureServer();
    ~RawCaptureServer();

    net::URL url(const std::string& path) const;
    // The request head and body; waits until the one exchange is over.
    std::string rawRequest();

private:
    void serveOne();

    int listener_ = -1;
    int port_ = 0;
    std::string raw_;
    std::thread thread_;
};

}  // namespace nettest
