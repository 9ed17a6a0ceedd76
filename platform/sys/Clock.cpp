/*
 * Supplies the current time through one replaceable process-wide clock. A mutex guards the pointer
 * to it, and the system clock is created at the first request if none is installed; installing a
 * null pointer brings that default back.
 */
#include "sys/Clock.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace sys {

namespace {

std::mutex gClockMutex;
std::shared_ptr<Clock> gClock;

}  // namespace

Clock& Clock::current() {
    std::lock_guard lock(gClockMutex);
    if (!gClock) gClock = std::make_shared<SystemClock>();
    return *gClock;
}

void Clock::install(std::shared_ptr<Clock> clock) {
    std::lock_guard lock(gClockMutex);
    gClock = std::move(clock);
}

double SystemClock::now() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

struct ManualClock::State {
    std::atomic<double> seconds;
};

ManualClock::ManualClock(double start) : state_(std::make_shared<State>()) { state_->seconds = start; }

double ManualClock::now() const { return state_->seconds.load(); }

void ManualClock::set(double seconds) { state_->seconds = seconds; }

void ManualClock::advance(double seconds) {
    // A failed exchange reloads current, so advances from several threads add up: from 10, steps
    // of 5 and 3 give 18.
    double current = state_->seconds.load();
    while (!state_->seconds.compare_exchange_weak(current, current + seconds)) {
    }
}

double now() { return Clock::current().now(); }

}  // namespace sys
