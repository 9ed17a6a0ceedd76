#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace devserver {

// The listener's connection workers: a thread per connection being served, started when every
// thread is busy and kept for the next one, up to `maxThreads` (then connections wait their turn).
// A keep-alive connection holds its worker while it idles, so a fixed handful of threads would
// leave new clients waiting on idle ones.
class WorkerPool : public httplib::TaskQueue {
public:
    explicit WorkerPool(std::size_t maxThreads) : maxThreads_(maxThreads) {}
    ~WorkerPool() override { shutdown(); }

    void enqueue(std::function<void()> job) override;
    // Runs the jobs already queued, then ends every thread.
    void shutdown() override;

private:
    void work();

    const std::size_t maxThreads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    bool stopping_ = false;
};

}  // namespace devserver
