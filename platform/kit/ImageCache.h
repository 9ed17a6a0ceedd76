#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "kit/ImageDiskCache.h"
#include "kit/ImageMemoryCache.h"

namespace gfx {
class Image;
}

namespace kit {

// The remote-picture caches, keyed by the address text: decoded pictures in memory and the
// downloaded bytes on disk. The disk folder is the one given, or else "ImageCache" inside the
// app home's cache folder, looked up at each use (so a relocated home takes effect).
// Main thread only; the loader hands ImageDiskCache copies to its worker.
class ImageCache {
public:
    static constexpr std::size_t kDefaultMemoryCostLimit = 64u << 20;

    explicit ImageCache(std::optional<std::filesystem::path> diskFolder = std::nullopt,
                        std::size_t memoryCostLimit = kDefaultMemoryCostLimit);

    std::filesystem::path diskFolder() const;
    ImageDiskCache disk() const { return ImageDiskCache(diskFolder()); }

    std::shared_ptr<const gfx::Image> imageFromMemory(const std::string& key);
    void storeInMemory(const std::string& key, std::shared_ptr<const gfx::Image> image);

    // The picture stored on disk for an address text; none for a missing or empty key.
    std::shared_ptr<const gfx::Image> imageFromDiskCache(const std::optional<std::string>& key) const;

    // Forgets one address's picture, in memory and on disk.
    void removeImage(const std::string& key);
    void clearMemory();
    void clearDisk();

    const ImageMemoryCache& memory() const { return memory_; }

private:
    std::optional<std::filesystem::path> diskFolder_;
    ImageMemoryCache memory_;
};

}  // namespace kit
