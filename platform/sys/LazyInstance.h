#pragma once

#include <functional>
#include <memory>
#include <mutex>

namespace sys {

// A process-wide instance made on first use, under a lock, so two first calls from two threads
// get the same one. reset() drops it, so the next get() makes a fresh one (test isolation);
// holders of the old instance keep it alive.
template <class T>
class LazyInstance {
public:
    using Factory = std::function<std::shared_ptr<T>()>;

    explicit LazyInstance(Factory make = [] { return std::make_shared<T>(); }) : make_(std::move(make)) {}

    std::shared_ptr<T> get() {
        std::lock_guard lock(mutex_);
        if (!instance_) instance_ = make_();
        return instance_;
    }

    void reset() {
        std::shared_ptr<T> old;  // destroyed outside the lock: its destructor may call get()
        std::lock_guard lock(mutex_);
        old.swap(instance_);
    }

private:
    std::mutex mutex_;
    Factory make_;
    std::shared_ptr<T> instance_;
};

}  // namespace sys
