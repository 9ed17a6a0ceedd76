#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sys {

// A bundle image found by name: the file, its scale (2 for an "@2x" file) and the name the
// caller asked for, which images keep so tests can tell which picture a view shows.
struct BundleImage {
    std::filesystem::path path;
    double scale = 1;
    std::string name;
};

// The app's read-only resources: a folder (RAVO_RESOURCES when set, otherwise the source
// tree's app/resources), with images in its images/ subfolder, plus the info values.
//
// Image lookup by name:
// - an empty name, or one holding "/", finds nothing;
// - a name ending in ".png", ".jpg" or ".jpeg" names its file type, any other gets ".png";
// - a name ending in "@2x" (before the type) is that file exactly, at scale 2;
// - Decision: a plain name resolves to its "@2x" file on a screen of scale 2 or more when
//   that file exists, otherwise to the plain file at scale 1, and when only the "@2x" file
//   exists, to it on any screen. There are no "@3x" files.
class Bundle {
public:
    static std::filesystem::path root();
    static void setRoot(const std::filesystem::path& root);
    static void resetRoot();

    // Looks up with the device's screen scale.
    static std::optional<BundleImage> imageNamed(const std::string& name);
    static std::optional<BundleImage> imageNamed(const std::string& name, double screenScale);

    // The file `name` + "." + `type` at the root ("note", "db" or ".db"), or none. An empty
    // type looks for `name` as it is.
    static std::optional<std::filesystem::path> pathForResource(const std::string& name,
                                                                const std::string& type);

    // Info values; "CFBundleShortVersionString" is "5.3.0" unless injected.
    static std::optional<std::string> infoValue(const std::string& key);
    static void setInfoValue(const std::string& key, const std::string& value);
    static std::string shortVersionString();
    // Drops injected info values and the injected root.
    static void reset();
};

}  // namespace sys
