#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "net/Response.h"
#include "net/URL.h"

namespace net {

// A memory cache of replies by address (the fragment is not part of the key), filled by requests
// that name it and emptied by removeAllCachedResponses. Decision: memory only, with a byte
// capacity; the oldest entries go first when it is exceeded. Safe to use from any thread.
class URLCache {
public:
    static constexpr std::size_t kDefaultCapacityBytes = 4 * 1024 * 1024;

    // The cache that web pages load through.
    static std::shared_ptr<URLCache> shared();
    static std::shared_ptr<URLCache> create(std::size_t capacityBytes = kDefaultCapacityBytes);

    void storeCachedResponse(const URL& url, const Response& response);
    std::optional<Response> cachedResponse(const URL& url) const;
    void removeAllCachedResponses();

    std::size_t count() const;

private:
    explicit URLCache(std::size_t capacityBytes) : capacity_(capacityBytes) {}

    struct Entry {
        std::string key;
        Response response;
        std::size_t bytes;
    };

    mutable std::mutex mutex_;
    std::list<Entry> entries_;  // oldest first
    std::size_t capacity_;
    std::size_t bytes_ = 0;
};

}  // namespace net
