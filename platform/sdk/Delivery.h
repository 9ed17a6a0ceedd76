#pragma once

#include <functional>

namespace sdk {

// When a stand-in hands its result back, as a test or the shell chooses: inside the call that
// asked for it, on a later turn of the main run loop, or not at all (the callback is dropped at
// once, releasing what it captured).
enum class Delivery { Immediately, LaterTurn, Never };

void deliver(Delivery delivery, std::function<void()> result);

}  // namespace sdk
