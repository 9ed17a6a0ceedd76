/*
 * Runs a result callback inside the call, posts it to the main run loop, or drops it without
 * running it.
 */
#include "sdk/Delivery.h"

#include "sys/RunLoop.h"

namespace sdk {

void deliver(Delivery delivery, std::function<void()> result) {
    switch (delivery) {
        case Delivery::Immediately:
            result();
            return;
        case Delivery::LaterTurn:
            sys::RunLoop::main().post(std::move(result));
            return;
        case Delivery::Never:
            return;
    }
}

}  // namespace sdk
