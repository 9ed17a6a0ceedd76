#pragma once

#include <any>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "sys/NotificationCenter.h"

namespace sys {

// Posted on the default notification centre when the system runs short of memory.
inline constexpr const char* kMemoryWarningNotification = "MemoryWarning";

// An evictable cache of objects under text keys: it may drop its contents at any time, and
// does so on every memory warning. Safe to use from any thread.
class ObjectCache {
public:
    ObjectCache();
    ObjectCache(const ObjectCache&) = delete;
    ObjectCache& operator=(const ObjectCache&) = delete;

    void setObject(const std::string& key, std::any value);
    // The value, or none when absent (or evicted).
    std::optional<std::any> objectForKey(const std::string& key) const;
    // The value as T, or none when absent or of another type.
    template <class T>
    std::optional<T> get(const std::string& key) const {
        auto value = objectForKey(key);
        if (!value) return std::nullopt;
        if (const T* typed = std::any_cast<T>(&*value)) return *typed;
        return std::nullopt;
    }

    void removeObjectForKey(const std::string& key);
    void removeAllObjects();
    std::size_t count() const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::any> objects_;
    ObserverToken memoryWarning_;  // last member: unregistered before the map goes
};

}  // namespace sys
