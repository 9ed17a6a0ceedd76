#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace gfx {
class Image;
}

namespace kit {

// The downloaded bytes of pictures, one file per address in one folder. A file is named by a
// 64-bit FNV-1a hash of the address (16 hex digits) and begins with the address itself and a
// line feed, so two addresses whose names clash read as a miss, never as each other's picture.
// Files are written atomically. A value type: copies may be used on any thread.
class ImageDiskCache {
public:
    explicit ImageDiskCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path pathForKey(std::string_view key) const;

    // The bytes stored for the address, or none (also for an empty key).
    std::optional<std::string> data(std::string_view key) const;
    // The stored picture, decoded, or none.
    std::shared_ptr<const gfx::Image> image(std::string_view key) const;
    bool store(std::string_view key, std::string_view bytes) const;
    void remove(std::string_view key) const;
    void clear() const;

private:
    std::filesystem::path folder_;
};

}  // namespace kit
