/*
 * Keeps type-erased values in a mutex-guarded map and empties it whenever the memory warning is
 * posted on the default notification centre.
 */
#include "sys/ObjectCache.h"

namespace sys {

ObjectCache::ObjectCache()
    : memoryWarning_(NotificationCenter::defaultCenter().addObserver(
          this, kMemoryWarningNotification, [this](const Notification&) { removeAllObjects(); })) {}

void ObjectCache::setObject(const std::string& key, std::any value) {
    // Declared before the lock, so it is destroyed after the unlock. A value's destructor may then
    // call back into this cache without deadlocking on the non-recursive mutex.
    std::any old;  // released outside the lock
    std::lock_guard lock(mutex_);
    std::swap(objects_[key], value);
    old = std::move(value);
}

std::optional<std::any> ObjectCache::objectForKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = objects_.find(key);
    if (it == objects_.end()) return std::nullopt;
    return it->second;
}

void ObjectCache::removeObjectForKey(const std::string& key) {
    std::any old;
    std::lock_guard lock(mutex_);
    if (auto it = objects_.find(key); it != objects_.end()) {
        old = std::move(it->second);
        objects_.erase(it);
    }
}

void ObjectCache::removeAllObjects() {
    std::map<std::string, std::any> old;
    std::lock_guard lock(mutex_);
    // Swapping keeps the lock short; the values are destroyed with `old`, once the mutex is free.
    old.swap(objects_);
}

std::size_t ObjectCache::count() const {
    std::lock_guard lock(mutex_);
    return objects_.size();
}

}  // namespace sys
