#include "sys/AppDirectories.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>

#include "sys/FileManager.h"

namespace sys {

namespace fs = std::filesystem;

namespace {

std::mutex gMutex;
std::optional<fs::path> gHome;

fs::path defaultHome() {
    if (const char* env = std::getenv("RAVO_HOME"); env && *env) return env;
    const char* userHome = std::getenv("HOME");
    if (!userHome || !*userHome) {
        const passwd* entry = ::getpwuid(::getuid());
        userHome = entry && entry->pw_dir ? entry->pw_dir : "/tmp";
    }
    return fs::path(userHome) / ".local" / "share" / "ravo";
}

// The app home is the user's alone: folders 0700, files 0600.
constexpr fs::perms kFolderMode = fs::perms(0700);

fs::path ensured(const fs::path& dir) {
    if (!FileManager::isDirectory(dir) && FileManager::createDirectory(dir)) {
        std::error_code ec;
        fs::permissions(dir, kFolderMode, ec);
    }
    return dir;
}

}  // namespace

fs::path AppDirectories::home() {
    std::lock_guard lock(gMutex);
    if (!gHome) gHome = defaultHome();
    return *gHome;
}

void AppDirectories::setHome(const fs::path& home) {
    std::lock_guard lock(gMutex);
    gHome = home;
}

void AppDirectories::resetHome() {
    std::lock_guard lock(gMutex);
    gHome.reset();
}

fs::path AppDirectories::documents() {
    return ensured(home() / "Documents");
}

fs::path AppDirectories::documentsCache() {
    return home() / "Documents" / "Cache";
}

fs::path AppDirectories::preferences() {
    return ensured(home() / "Preferences");
}

fs::path AppDirectories::keychain() {
    return ensured(home() / "Keychain");
}

void AppDirectories::secureHome() {
    const fs::path root = ensured(home());
    std::error_code ec;
    // A home already owner-only was secured by an earlier start, and all made since is owner-only:
    // the walk (every cached picture) is needed once, not at every start.
    if ((fs::status(root, ec).permissions() & fs::perms::all) == kFolderMode) return;
    fs::permissions(root, kFolderMode, ec);
    // Group and others lose every right on what an older version left readable.
    constexpr fs::perms kOthers = fs::perms::group_all | fs::perms::others_all;
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        const auto status = it->symlink_status(ec);
        if (ec || fs::is_symlink(status)) continue;
        if ((status.permissions() & kOthers) != fs::perms::none) {
            fs::permissions(it->path(), kOthers, fs::perm_options::remove, ec);
        }
    }
}

std::string AppDirectories::claim(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return "cannot be opened: " + std::generic_category().message(errno);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return "is in use by another process";
        return "cannot be locked: " + std::generic_category().message(error);
    }
    // Held open, and so locked, until the process ends.
    return {};
}

}  // namespace sys
