#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sys {

// File operations of the app's home, all reporting failure by their result, never by throwing.
class FileManager {
public:
    static bool fileExists(const std::filesystem::path& path);
    static bool isDirectory(const std::filesystem::path& path);

    // Creates the directory with any missing intermediates, each owner-only (0700). True when it
    // exists afterwards as a directory (also when it existed before); false when something else
    // is in the way.
    static bool createDirectory(const std::filesystem::path& path);

    // Whether a write must outlive a crash of the machine (the file and its rename flushed to
    // the disk) or may be lost with it (a cache, refilled when a file is missing).
    enum class Durability { Durable, Disposable };

    // Replaces the file with `bytes` in one step: a reader sees the old or the new content,
    // never a part. The file gets exactly `mode` (for example 0600).
    static bool writeAtomically(const std::filesystem::path& path, std::string_view bytes,
                                std::filesystem::perms mode = std::filesystem::perms(0600),
                                Durability durability = Durability::Durable);

    // The whole file, or none when it cannot be read.
    static std::optional<std::string> readFile(const std::filesystem::path& path);

    // Removes a file (not a directory). True when it is gone afterwards.
    static bool removeFile(const std::filesystem::path& path);
};

}  // namespace sys
