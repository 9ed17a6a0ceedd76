/*
 * Keeps pictures in a list ordered by use, with a map from key to list position for quick lookup.
 * A lookup moves its entry to the front, and `store` evicts from the back until the new picture
 * fits. List, map and running cost must change together, which is why single drops go through
 * `remove`.
 */
#include "kit/ImageMemoryCache.h"

#include "gfx/Image.h"

namespace kit {

namespace {

std::size_t costOf(const gfx::Image& image) {
    return static_cast<std::size_t>(image.bytesPerRow()) * static_cast<std::size_t>(image.pixelHeight());
}

}  // namespace

ImageMemoryCache::ImageMemoryCache(std::size_t costLimit) : costLimit_(costLimit) {}

std::shared_ptr<const gfx::Image> ImageMemoryCache::image(const std::string& key) {
    auto found = index_.find(key);
    if (found == index_.end()) return nullptr;
    // Splicing relinks the node without moving it, so the iterators in the index stay valid.
    entries_.splice(entries_.begin(), entries_, found->second);
    return found->second->second;
}

void ImageMemoryCache::store(const std::string& key, std::shared_ptr<const gfx::Image> image) {
    // The old picture goes even if the new one is null or too large.
    if (auto found = index_.find(key); found != index_.end()) remove(found->second);
    if (!image) return;
    const std::size_t cost = costOf(*image);
    if (cost > costLimit_) return;
    while (!entries_.empty() && totalCost_ + cost > costLimit_) remove(std::prev(entries_.end()));
    entries_.emplace_front(key, std::move(image));
    index_[key] = entries_.begin();
    totalCost_ += cost;
}

void ImageMemoryCache::clear() {
    entries_.clear();
    index_.clear();
    totalCost_ = 0;
}

void ImageMemoryCache::removeImage(const std::string& key) {
    if (const auto found = index_.find(key); found != index_.end()) remove(found->second);
}

void ImageMemoryCache::remove(std::list<Entry>::iterator entry) {
    totalCost_ -= costOf(*entry->second);
    // The key lives in the list node, so the index entry must go before the node does.
    index_.erase(entry->first);
    entries_.erase(entry);
}

}  // namespace kit
