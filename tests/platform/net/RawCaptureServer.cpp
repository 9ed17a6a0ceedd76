/*
 * Serves a single connection on a background thread and keeps the bytes it read. The thread fills
 * `raw_`, and rawRequest() joins it before reading, so the text needs no mutex. A test must
 * therefore send its request before asking for the text.
 */
#include "RawCaptureServer.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

#include "LoopbackSocket.h"

namespace nettest {

RawCaptureServer::RawCaptureServer() {
    listener_ = bindLoopbackSocket(port_);
    ::listen(listener_, 1);
    thread_ = std::thread([this] { serveOne(); });
}

RawCaptureServer::~RawCaptureServer() {
    ::shutdown(listener_, SHUT_RDWR);  // ends a pending accept
    // rawRequest() may have joined the thread already.
    if (thread_.joinable()) thread_.join();
    ::close(listener_);
}

net::URL RawCaptureServer::url(const std::string& path) const {
    return *net::URL::fromString("http://127.0.0.1:" + std::to_string(port_) + path);
}

std::string RawCaptureServer::rawRequest() {
    // Blocks until a client has connected and been served; a second call returns the same text at
    // once.
    if (thread_.joinable()) thread_.join();
    return raw_;
}

void RawCaptureServer::serveOne() {
    int connection = ::accept(listener_, nullptr, nullptr);
    if (connection < 0) return;
    std::string data;
    char buffer[4096];
    for (;;) {
        std::size_t headEnd = data.find("\r\n\r\n");
        if (headEnd != std::string::npos) {
            std::size_t length = 0;
            // A match behind the head belongs to the body and does not count.
            if (std::size_t at = data.find("Content-Length: "); at != std::string::npos && at < headEnd) {
                length = std::strtoul(data.c_str() + at + 16, nullptr, 10);
            }
            // The 4 is the blank line's "\r\n\r\n": a head of 100 bytes with a body of 17 is
            // complete at 121.
            if (data.size() >= headEnd + 4 + length) break;
        }
        ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        data.append(buffer, static_cast<std::size_t>(got));
    }
    raw_ = data;
    const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
    ::send(connection, reply, sizeof reply - 1, MSG_NOSIGNAL);
    ::close(connection);
}

}  // namespace nettest
