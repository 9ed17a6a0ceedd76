/*
 * Keeps free views in one list per identifier, next to the factories that build new ones. dequeue
 * takes from the free lists alone, so calling make when it returns nothing is up to the caller.
 */
#include "kit/ReusePool.h"

#include <algorithm>

#include "kit/View.h"

namespace kit {

void ReusePool::registerFactory(const std::string& identifier, Factory factory) {
    factories_[identifier] = std::move(factory);
}

bool ReusePool::isRegistered(const std::string& identifier) const {
    return factories_.count(identifier) > 0;
}

std::shared_ptr<View> ReusePool::make(const std::string& identifier) const {
    auto it = factories_.find(identifier);
    // An identifier registered with an empty function yields no view, though isRegistered still
    // reports it.
    if (it == factories_.end() || !it->second) return nullptr;
    // Calling a copy lets a factory register its own identifier anew without destroying the
    // function that is running.
    auto factory = it->second;
    return factory();
}

void ReusePool::enqueue(const std::string& identifier, std::shared_ptr<View> view) {
    if (!view || identifier.empty()) return;
    auto& queue = free_[identifier];
    // A view queued twice could be handed out for two places at once.
    if (std::find(queue.begin(), queue.end(), view) == queue.end()) queue.push_back(std::move(view));
}

std::shared_ptr<View> ReusePool::dequeue(const std::string& identifier) {
    auto it = free_.find(identifier);
    if (it == free_.end() || it->second.empty()) return nullptr;
    auto view = std::move(it->second.back());
    it->second.pop_back();
    return view;
}

bool ReusePool::remove(const View* view) {
    for (auto& [identifier, queue] : free_) {
        auto it = std::find_if(queue.begin(), queue.end(), [view](const auto& v) { return v.get() == view; });
        if (it != queue.end()) {
            queue.erase(it);
            return true;
        }
    }
    return false;
}

std::size_t ReusePool::freeCount(const std::string& identifier) const {
    auto it = free_.find(identifier);
    return it == free_.end() ? 0 : it->second.size();
}

}  // namespace kit
