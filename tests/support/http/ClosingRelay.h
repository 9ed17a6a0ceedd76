#pragma once

#include <memory>
#include <string>

namespace ravo::test {

// Passes every connection on to a server on 127.0.0.1, byte for byte, on a thread of its own, and
// can lose a reply as a server going down does: once told, at the first byte of the server's next
// reply it stops listening, then closes the client's connection without passing that byte on. A new
// connection to it is refused from then on.
class ClosingRelay {
public:
    explicit ClosingRelay(int serverPort);
    ~ClosingRelay();
    ClosingRelay(const ClosingRelay&) = delete;
    ClosingRelay& operator=(const ClosingRelay&) = delete;

    // "http://127.0.0.1:<port>"
    std::string address() const;
    void loseNextReply();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ravo::test
