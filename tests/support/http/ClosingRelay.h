#pragma once

#include <atomic>
#include <string>

#include "support/http/LoopbackRelay.h"

namespace ravo::test {

// Passes every connection on to a server on 127.0.0.1, byte for byte, on a thread of its own, and
// can lose a reply as a server going down does: once told, at the first byte of the server's next
// reply it stops listening, then closes the client's connection without passing that byte on. A new
// connection to it is refused from then on.
class ClosingRelay {
public:
    explicit ClosingRelay(int serverPort);

    // "http://127.0.0.1:<port>"
    std::string address() const;
    void loseNextReply();

private:
    std::atomic<bool> losing_ = false;
    LoopbackRelay relay_;
};

}  // namespace ravo::test
