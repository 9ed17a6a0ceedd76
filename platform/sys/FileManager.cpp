/*
 * Wraps file system calls so that callers get a plain result to test. Writing goes through a
 * temporary file beside the target, which is filled, given its mode, optionally flushed, and only
 * then renamed over the target. A failure before or at the rename therefore leaves the old content
 * in place.
 */
#include "sys/FileManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <fstream>
#include <sstream>

namespace sys {

namespace fs = std::filesystem;

namespace {

bool writeAll(int fd, std::string_view bytes) {
    // write may take only part of the bytes, so the loop drops what was written and goes on with
    // the rest; a signal only causes a retry.
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The name stays in the target's folder because rename cannot cross file systems. The process id
// and the counter keep concurrent writers apart: "a.txt" gives ".a.txt.tmp-<pid>-0" first.
fs::path temporarySibling(const fs::path& path) {
    static std::atomic<unsigned> counter{0};
    std::string name = "." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                       std::to_string(counter++);
    return path.parent_path() / name;
}

}  // namespace

bool FileManager::fileExists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool FileManager::isDirectory(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool FileManager::createDirectory(const fs::path& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return true;
    const fs::path parent = path.parent_path();
    // The comparison with the path itself ends the recursion at the root, which is its own parent.
    if (!parent.empty() && parent != path && !createDirectory(parent)) return false;
    // The app's folders hold the user's data: nobody else may even list them.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    // EEXIST may mean that another process made the folder first or that a file has the name, so
    // the kind is checked again.
    return fs::is_directory(path, ec);
}

bool FileManager::writeAtomically(const fs::path& path, std::string_view bytes, fs::perms mode,
                                  Durability durability) {
    const bool durable = durability == Durability::Durable;
    if (path.filename().empty()) return false;
    fs::path temp = temporarySibling(path);
    auto raw = static_cast<mode_t>(mode);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, raw);
    if (fd < 0) return false;
    // The umask may have narrowed the mode; set it exactly, before any byte is written.
    bool ok = ::fchmod(fd, raw) == 0 && writeAll(fd, bytes) && (!durable || ::fsync(fd) == 0);
    // close comes first in the expression so that the descriptor is released even after a failed
    // write.
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    if (!durable) return true;
    // Make the rename itself durable.
    fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    // The new content is already in place, so a failure to flush the folder does not change the
    // result.
    int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

std::optional<std::string> FileManager::readFile(const fs::path& path) {
    // Opening a directory as a stream can succeed on Linux, so it is ruled out beforehand.
    if (isDirectory(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return content.str();
}

bool FileManager::removeFile(const fs::path& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return false;
    fs::remove(path, ec);
    // The link itself is examined, so a dangling link still counts as present. A file that was
    // already missing counts as gone.
    return !fs::exists(fs::symlink_status(path, ec));
}

}  // namespace sys
