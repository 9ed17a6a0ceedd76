/*
 * Runs queued tasks, delays and timers in turns on whichever thread drives the loop. post fills a
 * FIFO queue, while postAfter and scheduleTimer fill a map ordered by due time; runOnce drains the
 * first, then lets runDue take what is due from the second. runUntilIdle, advance and runUntil are
 * built from such turns. One mutex guards both containers, and it is released before a task runs,
 * so tasks may post or schedule more work. A Timer shares only a flag with its map entry.
 */
#include "sys/RunLoop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "sys/Clock.h"

namespace sys {

namespace {

// A task that keeps re-posting itself would make "run until idle" endless; stop after this
// many turns and say so, rather than hang a test or the shell.
constexpr int kMaxIdleTurns = 100000;

}  // namespace

// The source is left without a flag, so its destructor stops nothing.
Timer::Timer(Timer&& other) noexcept : alive_(std::move(other.alive_)) {}

Timer& Timer::operator=(Timer&& other) noexcept {
    if (this != &other) {
        // The timer held so far is stopped first; otherwise it would go on firing with no handle
        // left to stop it.
        invalidate();
        alive_ = std::move(other.alive_);
    }
    return *this;
}

Timer::~Timer() { invalidate(); }

void Timer::invalidate() {
    // Only the shared flag changes. The entry stays in the loop's map until runDue reaches its due
    // time and discards it, or reset drops it.
    if (alive_) *alive_ = false;
    alive_.reset();
}

bool Timer::isValid() const { return alive_ && *alive_; }

RunLoop& RunLoop::main() {
    static RunLoop* loop = [] {
        // Never deleted, so the loop can still be used by destructors that run at program exit.
        auto* l = new RunLoop();
        l->mainThread_ = std::this_thread::get_id();
        return l;
    }();
    return *loop;
}

void RunLoop::adoptCurrentThread() {
    std::lock_guard lock(mutex_);
    mainThread_ = std::this_thread::get_id();
}

bool RunLoop::isMainThread() const {
    std::lock_guard lock(mutex_);
    return mainThread_ == std::this_thread::get_id();
}

void RunLoop::post(Task task) {
    {
        std::lock_guard lock(mutex_);
        posted_.push_back(std::move(task));
    }
    wake_.notify_all();
}

void RunLoop::postAfter(double seconds, Task task) {
    if (seconds < 0) seconds = 0;
    double due = sys::now() + seconds;
    {
        std::lock_guard lock(mutex_);
        // The sequence number makes each key unique and keeps entries with equal due times in
        // scheduling order.
        scheduled_.emplace(Key{due, sequence_++}, Scheduled{std::move(task), 0, false, nullptr});
    }
    wake_.notify_all();
}

Timer RunLoop::scheduleTimer(double interval, bool repeats, Task task) {
    if (interval < 0) interval = 0;
    auto alive = std::make_shared<bool>(true);
    double due = sys::now() + interval;
    {
        std::lock_guard lock(mutex_);
        scheduled_.emplace(Key{due, sequence_++}, Scheduled{std::move(task), interval, repeats, alive});
    }
    wake_.notify_all();
    return Timer(alive);
}

bool RunLoop::runDue(double now) {
    bool ran = false;
    for (;;) {
        Scheduled item;
        {
            std::lock_guard lock(mutex_);
            auto it = scheduled_.begin();
            if (it == scheduled_.end() || it->first.first > now) break;
            item = std::move(it->second);
            double due = it->first.first;
            scheduled_.erase(it);
            // `item` lives outside the locked scope, so a discarded callback and its captures are
            // destroyed after the unlock.
            if (item.alive && !*item.alive) continue;
            if (item.repeats) {
                // Re-arm before running, so the task may invalidate its own timer.
                // A zero interval would fire forever within one instant; one tick per turn.
                double next = item.interval > 0 ? due + item.interval : now + 1e-3;
                // The next time counts from the due time, not from now, so late turns cause no
                // drift. With interval 1, due 10 and now 12.5, this loop fires for 10, 11 and 12
                // and leaves the timer armed for 13. The task is copied because this firing still
                // needs it.
                scheduled_.emplace(Key{next, sequence_++},
                                   Scheduled{item.task, item.interval, true, item.alive});
            }
        }
        ran = true;
        item.task();
    }
    return ran;
}

bool RunLoop::runOnce() {
    std::deque<Task> batch;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole queue at once fixes the turn's work: whatever these tasks post waits
        // for the next turn.
        batch.swap(posted_);
    }
    bool ran = !batch.empty();
    while (!batch.empty()) {
        Task task = std::move(batch.front());
        batch.pop_front();
        task();
    }
    if (runDue(sys::now())) ran = true;
    return ran;
}

void RunLoop::runUntilIdle() {
    for (int turn = 0; turn < kMaxIdleTurns; ++turn) {
        if (!runOnce()) return;
    }
    std::fprintf(stderr, "RunLoop: still busy after %d turns; a task keeps re-posting itself\n", kMaxIdleTurns);
}

std::pair<bool, RunLoop::Key> RunLoop::nextDue() const {
    std::lock_guard lock(mutex_);
    for (const auto& [key, item] : scheduled_) {
        // The map is sorted, so the first entry that is not an invalidated timer is the earliest.
        if (!item.alive || *item.alive) return {true, key};
    }
    return {false, {}};
}

void RunLoop::advance(double seconds) {
    auto* manual = dynamic_cast<ManualClock*>(&Clock::current());
    if (!manual) {
        runUntilIdle();
        return;
    }
    double target = manual->now() + seconds;
    // Work already queued or due runs at the old time, and may schedule delays that fall within
    // the step.
    runUntilIdle();
    for (;;) {
        auto [has, key] = nextDue();
        if (!has || key.first > target) break;
        // The clock stops at each due time so that tasks see their own time. Advancing by 5 from
        // 100 with a new 2-second timer fires at 102 and 104, then ends at 105. An overdue entry
        // does not turn the clock back.
        if (key.first > manual->now()) manual->set(key.first);
        runUntilIdle();
    }
    manual->set(target);
    runUntilIdle();
}

bool RunLoop::runUntil(const std::function<bool()>& condition, double realTimeoutSeconds) {
    using namespace std::chrono;
    // The steady clock measures real time even when a ManualClock is installed.
    auto deadline = steady_clock::now() + duration_cast<steady_clock::duration>(duration<double>(realTimeoutSeconds));
    for (;;) {
        runUntilIdle();
        // Tested before the deadline, so the condition is checked at least once even with a zero
        // timeout.
        if (condition()) return true;
        if (steady_clock::now() >= deadline) return false;
        double wait = duration<double>(deadline - steady_clock::now()).count();
        // Waiting at most 0.05 seconds at a time lets a condition that changes without a post be
        // noticed.
        waitForWork(std::min(wait, 0.05));
    }
}

void RunLoop::waitForWork(double maxSeconds) {
    using namespace std::chrono;
    std::unique_lock lock(mutex_);
    if (!posted_.empty()) return;
    double wait = maxSeconds;
    // Due times on a ManualClock do not pass in real time, so they must not shorten the wait.
    if (!dynamic_cast<ManualClock*>(&Clock::current())) {
        for (const auto& [key, item] : scheduled_) {
            if (item.alive && !*item.alive) continue;
            wait = std::min(wait, std::max(0.0, key.first - sys::now()));
            break;
        }
    }
    if (wait <= 0) return;
    wake_.wait_for(lock, duration<double>(wait), [this] { return !posted_.empty(); });
}

double RunLoop::secondsUntilNextDue() const {
    auto [has, key] = nextDue();
    if (!has) return -1;
    return std::max(0.0, key.first - sys::now());
}

void RunLoop::reset() {
    std::deque<Task> posted;
    std::map<Key, Scheduled> scheduled;
    {
        std::lock_guard lock(mutex_);
        posted.swap(posted_);
        scheduled.swap(scheduled_);
    }
    // Destroyed outside the lock: captured objects may post from their destructors.
}

std::size_t RunLoop::pendingCount() const {
    std::lock_guard lock(mutex_);
    // Entries of invalidated timers count until they are discarded.
    return posted_.size() + scheduled_.size();
}

}  // namespace sys
