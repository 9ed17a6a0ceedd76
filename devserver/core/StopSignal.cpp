/*
 * Keeps a stop flag under one mutex, with a condition variable through which raising the flag cuts
 * short the waits in progress.
 */
#include "devserver/core/StopSignal.h"

#include <chrono>

namespace devserver {

bool StopSignal::waitFor(double seconds) const {
    std::unique_lock lock(mutex_);
    if (seconds > 0) {
        changed_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return raised_; });
    }
    return !raised_;
}

void StopSignal::raise() {
    {
        // Set under the lock, so a waiter between its check and its sleep cannot miss the notify.
        std::lock_guard lock(mutex_);
        raised_ = true;
    }
    changed_.notify_all();
}

void StopSignal::reset() {
    std::lock_guard lock(mutex_);
    raised_ = false;
}

bool StopSignal::raised() const {
    std::lock_guard lock(mutex_);
    return raised_;
}

}  // namespace devserver
