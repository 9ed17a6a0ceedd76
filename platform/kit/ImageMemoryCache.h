#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

namespace gfx {
class Image;
}

namespace kit {

// Decoded pictures by address, least recently used dropped first once their bitmaps together
// pass the cost limit (in bytes). A picture larger than the whole limit is not kept.
// Main thread only.
class ImageMemoryCache {
public:
    explicit ImageMemoryCache(std::size_t costLimit);

    std::shared_ptr<const gfx::Image> image(const std::string& key);
    void store(const std::string& key, std::shared_ptr<const gfx::Image> image);
    void clear();
    // Drops the picture stored for `key`, if any.
    void removeImage(const std::string& key);

    std::size_t count() const { return entries_.size(); }
    std::size_t totalCost() const { return totalCost_; }

private:
    using Entry = std::pair<std::string, std::shared_ptr<const gfx::Image>>;

    void remove(std::list<Entry>::iterator entry);

    std::size_t costLimit_;
    std::size_t totalCost_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace kit
