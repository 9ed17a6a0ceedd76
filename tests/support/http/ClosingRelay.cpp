/*
 * Puts a one-shot flag, raised by the test, behind the question LoopbackRelay asks at each chunk
 * of a reply.
 */
#include "support/http/ClosingRelay.h"

namespace ravo::test {

// The exchange clears the flag as it reads it, so one raise loses one reply.
ClosingRelay::ClosingRelay(int serverPort)
    : relay_([serverPort](int) { return LoopbackRelay::connectTo(serverPort); },
             [this] { return !losing_.exchange(false); }) {}

std::string ClosingRelay::address() const {
    return "http://127.0.0.1:" + std::to_string(relay_.port());
}

void ClosingRelay::loseNextReply() {
    losing_ = true;
}

}  // namespace ravo::test
