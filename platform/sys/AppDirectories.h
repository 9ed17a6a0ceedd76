#pragma once

#include <filesystem>
#include <string>

namespace sys {

// Where the app keeps its files: one app home holding Documents/ (object store, caches),
// Preferences/ (user defaults) and Keychain/ (mode 0700, items 0600).
//
// The home is RAVO_HOME when set, otherwise ~/.local/share/ravo. Tests and the shell may
// relocate it with setHome(). Documents/, Preferences/ and Keychain/ are created on first
// request, as a phone's sandbox always has them; Documents/Cache is only named, since the app
// creates it itself when it needs it.
class AppDirectories {
public:
    static std::filesystem::path home();
    static void setHome(const std::filesystem::path& home);
    // Back to RAVO_HOME or the default.
    static void resetHome();

    static std::filesystem::path documents();
    static std::filesystem::path documentsCache();
    static std::filesystem::path preferences();
    static std::filesystem::path keychain();
    // Makes the home, and everything in it, the user's alone: group and others lose their rights
    // on whatever is there (what an older version left readable); the folders made from now on
    // are 0700 and the files 0600. Called at start; only a home not yet owner-only is walked.
    static void secureHome();
    // Takes `folder` (an app home) for this process, so that two apps never share one home's
    // store and login. An advisory lock on the folder itself, kept until the process ends;
    // nothing is written. Empty when taken; otherwise what stands in the way: "in use by another
    // process", or why the folder cannot be opened (missing, no permission).
    static std::string claim(const std::filesystem::path& folder);
};

}  // namespace sys
