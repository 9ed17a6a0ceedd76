#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace sys {

class RunLoop;

// A repeating (or one-shot) timer on the main run loop. The handle owns the
// registration: destroying it or calling invalidate() stops further firings, so
// nothing calls into a destroyed object. The callback keeps what it captures alive
// until the timer is invalidated, as a platform timer keeps its target.
class Timer {
public:
    Timer() = default;
    Timer(Timer&& other) noexcept;
    Timer& operator=(Timer&& other) noexcept;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer();

    void invalidate();
    bool isValid() const;

private:
    friend class RunLoop;
    explicit Timer(std::shared_ptr<bool> alive) : alive_(std::move(alive)) {}
    std::shared_ptr<bool> alive_;
};

// The main run loop. Every screen action, reply, notification and timer runs on it.
//
// Work posted with post() runs on a later turn, never inside the caller, in FIFO order,
// and may be posted from any thread. Delayed work and timers fire by the installed
// sys::Clock: with a ManualClock, advance() moves time and runs what falls due, in
// time order (ties in scheduling order).
class RunLoop {
public:
    using Task = std::function<void()>;

    // The loop of the main thread. The first thread that calls main() (or adoptCurrentThread())
    // is the main thread.
    static RunLoop& main();

    // Makes the calling thread the main thread (tests and the shell call it at start).
    void adoptCurrentThread();
    bool isMainThread() const;

    // Runs `task` on a later turn of this loop. Callable from any thread.
    void post(Task task);

    // Runs `task` once, `seconds` from now on the clock. A pending delay keeps its captures
    // alive until it has run; it cannot be cancelled (use a Timer for that).
    void postAfter(double seconds, Task task);

    // Fires `task` every `interval` seconds (or once when repeats is false) until invalidated.
    [[nodiscard]] Timer scheduleTimer(double interval, bool repeats, Task task);

    // One turn: runs the posted work that is queued, then every delay and timer that is due.
    // Returns whether anything ran.
    bool runOnce();

    // Runs turns until nothing more is queued or due (a guard stops a task that re-posts itself forever).
    void runUntilIdle();

    // Moves a ManualClock forward by `seconds`, running everything that falls due on the way,
    // each at its own time. With the system clock it just runs until idle.
    void advance(double seconds);

    // Runs work until `condition` holds or `realTimeoutSeconds` of wall time have passed
    // (for replies from other threads such as network workers). Returns the condition's value.
    bool runUntil(const std::function<bool()>& condition, double realTimeoutSeconds = 10.0);

    // Blocks the main thread until work is posted, a delay falls due on the system clock,
    // or `maxSeconds` pass. Used by the shell's event loop.
    void waitForWork(double maxSeconds);

    // Seconds until the next delay or timer falls due, or a negative value when none is pending.
    double secondsUntilNextDue() const;

    // Drops every queued task, delay and timer (test isolation).
    void reset();

    // Number of queued tasks plus pending delays and timers.
    std::size_t pendingCount() const;

private:
    RunLoop() = default;

    struct Scheduled {
        Task task;
        double interval = 0;
        bool repeats = false;
        std::shared_ptr<bool> alive;  // null for plain delays
    };
    using Key = std::pair<double, std::uint64_t>;

    bool runDue(double now);
    std::pair<bool, Key> nextDue() const;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> posted_;
    std::map<Key, Scheduled> scheduled_;
    std::uint64_t sequence_ = 0;
    std::thread::id mainThread_{};
};

}  // namespace sys
