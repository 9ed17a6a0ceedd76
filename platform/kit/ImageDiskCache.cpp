/*
 * Keeps each picture's bytes in a file whose name is computed from its key, so no index is needed.
 * Writing puts the key in front of the bytes, and reading accepts a file only if that prefix
 * matches.
 */
#include "kit/ImageDiskCache.h"

#include <cstdint>
#include <cstdio>
#include <system_error>

#include "gfx/Image.h"
#include "sys/FileManager.h"

namespace kit {

namespace {

// The result names files that outlive the process, so changing the hash or the format would orphan
// the pictures already stored.
std::string fnv1aHex(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    // The unsigned type matters: a signed char above 127 would be sign-extended and alter the
    // upper bits of the hash.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

}  // namespace

std::filesystem::path ImageDiskCache::pathForKey(std::string_view key) const {
    return folder_ / fnv1aHex(key);
}

std::optional<std::string> ImageDiskCache::data(std::string_view key) const {
    if (key.empty()) return std::nullopt;
    auto stored = sys::FileManager::readFile(pathForKey(key));
    // The size test comes first, so that indexing at key.size() stays in range. For the key "ab",
    // a file holding "ab", a line feed and "XYZ" passes and yields "XYZ"; a file of just "ab" is a
    // miss.
    if (!stored || stored->size() <= key.size() || std::string_view(*stored).substr(0, key.size()) != key ||
        (*stored)[key.size()] != '\n') {
        return std::nullopt;
    }
    return stored->substr(key.size() + 1);
}

std::shared_ptr<const gfx::Image> ImageDiskCache::image(std::string_view key) const {
    auto bytes = data(key);
    return bytes ? gfx::Image::fromData(*bytes) : nullptr;
}

bool ImageDiskCache::store(std::string_view key, std::string_view bytes) const {
    // An empty key is refused here because data() never reads one back.
    if (key.empty() || !sys::FileManager::createDirectory(folder_)) return false;
    std::string content;
    content.reserve(key.size() + 1 + bytes.size());
    content.append(key).append(1, '\n').append(bytes);
    // A picture lost with a crash is fetched again, so it is not flushed to the disk.
    return sys::FileManager::writeAtomically(pathForKey(key), content, std::filesystem::perms(0600),
                                             sys::FileManager::Durability::Disposable);
}

void ImageDiskCache::remove(std::string_view key) const {
    // With an error code the call does not throw for a file system error, and a file that is
    // already absent is no error.
    std::error_code ec;
    std::filesystem::remove(pathForKey(key), ec);
}

void ImageDiskCache::clear() const {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

}  // namespace kit
