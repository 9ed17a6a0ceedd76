#include "sys/AppDirectories.h"

#include <pwd.h>
#include <unistd.h>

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

fs::path ensured(const fs::path& dir, fs::perms mode = fs::perms(0755)) {
    if (!FileManager::isDirectory(dir) && FileManager::createDirectory(dir)) {
        std::error_code ec;
        fs::permissions(dir, mode, ec);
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
    return ensured(home() / "Keychain", fs::perms(0700));
}

}  // namespace sys
