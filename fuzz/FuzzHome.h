#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "sys/AppDirectories.h"

namespace fuzz {

// Points the app home at a new temporary folder, removed when the process ends, so that what a
// target stores (defaults, keychain items, the object store) never reaches the user's home.
inline void useTemporaryHome() {
    static std::filesystem::path home;
    std::string pattern = (std::filesystem::temp_directory_path() / "ravo-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    home = pattern;
    sys::AppDirectories::setHome(home);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    });
}

}  // namespace fuzz
