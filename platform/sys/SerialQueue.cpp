/*
 * Runs each queue's tasks on its one worker thread: async() appends under the mutex and wakes
 * loop(), which takes from the front. sync() queues a wrapper and blocks on its promise.
 */
#include "sys/SerialQueue.h"

#include <atomic>
#include <future>

namespace sys {

namespace {
std::atomic<int> busyTasks{0};
}

// thread_ is declared last, so the mutex, condition variable and deque exist before loop() uses
// them.
SerialQueue::SerialQueue(std::string name) : name_(std::move(name)), thread_([this] { loop(); }) {}

SerialQueue::~SerialQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    cv_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void SerialQueue::async(std::function<void()> task) {
    ++busyTasks;
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    cv_.notify_all();
}

void SerialQueue::sync(const std::function<void()>& task) {
    std::promise<void> done;
    async([&] {
        task();
        done.set_value();
    });
    done.get_future().wait();
}

bool SerialQueue::isCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }

int SerialQueue::busyCount() {
    return busyTasks.load();
}

void SerialQueue::loop() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            cv_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            // Woken with nothing queued means stopping_ is set; pending tasks still run first.
            if (tasks_.empty()) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        // The lock is released by now, so a task may itself call async().
        task();
        --busyTasks;
    }
}

}  // namespace sys
