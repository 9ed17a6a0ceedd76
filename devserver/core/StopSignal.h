#pragma once

#include <condition_variable>
#include <mutex>

namespace devserver {

// Lets delays and slow drips end early when the server stops, so that stopping never waits
// for a held reply.
class StopSignal {
public:
    // Sleeps up to `seconds`; false when the signal was raised before or during the wait.
    bool waitFor(double seconds) const;
    void raise();
    void reset();
    bool raised() const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool raised_ = false;
};

}  // namespace devserver
