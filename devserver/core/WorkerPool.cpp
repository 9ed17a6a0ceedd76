/*
 * Queues jobs for threads that are started on demand, with the queue, the idle count and the stop
 * flag all guarded by one mutex.
 */
#include "devserver/core/WorkerPool.h"

namespace devserver {

void WorkerPool::enqueue(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    // A woken thread counts as idle until it takes its job, so the queue is compared with the idle
    // count: two jobs and one idle thread start another.
    if (!stopping_ && jobs_.size() > idle_ && threads_.size() < maxThreads_)
        threads_.emplace_back([this] { work(); });
    wake_.notify_one();
}

void WorkerPool::shutdown() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        threads.swap(threads_);
    }
    wake_.notify_all();
    // Joined without the lock, which the workers need to finish; a second call finds no threads
    // left.
    for (auto& thread : threads) thread.join();
}

void WorkerPool::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        --idle_;
        if (jobs_.empty()) return;
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        // Run unlocked, so other workers can take jobs meanwhile.
        job();
        lock.lock();
    }
}

}  // namespace devserver
