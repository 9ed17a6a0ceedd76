#pragma once

#include <memory>

namespace sys {

// Where time comes from. The shell installs the system clock; tests install a
// ManualClock and move it forward, so delays, timers and animations run without sleeping.
class Clock {
public:
    virtual ~Clock() = default;

    // Seconds since 1970-01-01 00:00:00 UTC.
    virtual double now() const = 0;

    // The process-wide clock (the system clock until another is installed).
    static Clock& current();
    static void install(std::shared_ptr<Clock> clock);
};

class SystemClock : public Clock {
public:
    double now() const override;
};

// A clock that moves only when told to. Safe to read from any thread.
class ManualClock : public Clock {
public:
    explicit ManualClock(double start = 1'700'000'000.0);
    double now() const override;
    void set(double seconds);
    void advance(double seconds);

private:
    struct State;
    std::shared_ptr<State> state_;
};

// Shorthand for Clock::current().now().
double now();

}  // namespace sys
