/*
 * Keeps replies in a list ordered by when they were stored, with a running byte total that is held
 * within the capacity. Storing replaces the entry of the same key and then evicts from the front;
 * lookups scan the list and do not change its order. One mutex guards the list and the total,
 * which must change together.
 */
#include "net/URLCache.h"

#include <algorithm>

namespace net {

namespace {

std::string keyFor(const URL& url) {
    const std::string& text = url.absoluteString();
    // Without a "#", find gives npos and substr keeps the whole text.
    return text.substr(0, text.find('#'));
}

std::size_t sizeOf(const Response& response) {
    std::size_t bytes = response.body.size() + response.url.absoluteString().size();
    for (const auto& [name, value] : response.headers) bytes += name.size() + value.size();
    return bytes;
}

}  // namespace

std::shared_ptr<URLCache> URLCache::shared() {
    // Never destroyed: request workers may still store into it while the process exits.
    static auto* cache = new std::shared_ptr<URLCache>(create());
    return *cache;
}

std::shared_ptr<URLCache> URLCache::create(std::size_t capacityBytes) {
    // std::make_shared cannot reach the private constructor, hence the plain new.
    return std::shared_ptr<URLCache>(new URLCache(capacityBytes));
}

void URLCache::storeCachedResponse(const URL& url, const Response& response) {
    std::size_t bytes = sizeOf(response);
    std::string key = keyFor(url);
    std::lock_guard lock(mutex_);
    auto same = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
    if (same != entries_.end()) {
        bytes_ -= same->bytes;
        entries_.erase(same);
    }
    // Checked after the old entry is gone, so a reply too large to keep also removes the outdated
    // one. It also means the loop below stops before evicting the new entry.
    if (bytes > capacity_) return;
    entries_.push_back({std::move(key), response, bytes});
    bytes_ += bytes;
    while (bytes_ > capacity_) {
        bytes_ -= entries_.front().bytes;
        entries_.pop_front();
    }
}

std::optional<Response> URLCache::cachedResponse(const URL& url) const {
    std::string key = keyFor(url);
    std::lock_guard lock(mutex_);
    for (const auto& entry : entries_) {
        if (entry.key == key) return entry.response;
    }
    return std::nullopt;
}

void URLCache::removeAllCachedResponses() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    bytes_ = 0;
}

std::size_t URLCache::count() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

}  // namespace net
