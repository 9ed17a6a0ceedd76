/*
 * Puts a memory cache and a disk cache behind one key. The two levels are not linked here: a disk
 * hit is not copied into memory and storing in memory writes no file, so that is left to the
 * caller.
 */
#include "kit/ImageCache.h"

#include "gfx/Image.h"
#include "sys/AppDirectories.h"

namespace kit {

ImageCache::ImageCache(std::optional<std::filesystem::path> diskFolder, std::size_t memoryCostLimit)
    : diskFolder_(std::move(diskFolder)), memory_(memoryCostLimit) {}

std::filesystem::path ImageCache::diskFolder() const {
    return diskFolder_ ? *diskFolder_ : sys::AppDirectories::documentsCache() / "ImageCache";
}

std::shared_ptr<const gfx::Image> ImageCache::imageFromMemory(const std::string& key) {
    return memory_.image(key);
}

void ImageCache::storeInMemory(const std::string& key, std::shared_ptr<const gfx::Image> image) {
    memory_.store(key, std::move(image));
}

std::shared_ptr<const gfx::Image> ImageCache::imageFromDiskCache(
    const std::optional<std::string>& key) const {
    if (!key || key->empty()) return nullptr;
    return disk().image(*key);
}

void ImageCache::removeImage(const std::string& key) {
    memory_.removeImage(key);
    // Both levels have to go, or a later disk lookup would bring the old picture back.
    disk().remove(key);
}

void ImageCache::clearMemory() {
    memory_.clear();
}

void ImageCache::clearDisk() {
    disk().clear();
}

}  // namespace kit
