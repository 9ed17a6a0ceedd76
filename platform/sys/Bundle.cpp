/*
 * Turns resource names into paths below one root folder and keeps a small map of info strings. The
 * root is worked out anew at each lookup: the injected one first, then the environment variable,
 * then the built-in default. The injected root and the info map share one mutex that is not
 * recursive, so a function holding it must not call another that locks it; shortVersionString
 * therefore leaves the locking to infoValue.
 */
#include "sys/Bundle.h"

#include <array>
#include <cstdlib>
#include <map>
#include <mutex>

#include "sys/Device.h"
#include "sys/FileManager.h"

#ifndef RAVO_DEFAULT_RESOURCES
// A build may define its own path. This fallback is relative, so it is resolved against the
// working directory of the process.
#define RAVO_DEFAULT_RESOURCES "app/resources"
#endif

namespace sys {

namespace fs = std::filesystem;

namespace {

const char* const kShortVersionKey = "CFBundleShortVersionString";

std::map<std::string, std::string> defaultInfo() {
    return {{kShortVersionKey, "5.3.0"}};
}

std::mutex gMutex;
std::optional<fs::path> gRoot;
std::map<std::string, std::string> gInfo = defaultInfo();

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Splits "a@2x.png" into "a@2x" and ".png"; a name without a known image type gets ".png".
std::pair<std::string, std::string> splitImageName(const std::string& name) {
    static const std::array<std::string, 3> kTypes = {".png", ".jpg", ".jpeg"};
    for (const auto& type : kTypes) {
        // The size must be strictly greater, so that the base is not empty: ".png" alone counts as
        // a name without a type. The match is case-sensitive, so "a.PNG" becomes "a.PNG" plus
        // ".png".
        if (name.size() > type.size() && endsWith(name, type)) {
            return {name.substr(0, name.size() - type.size()), type};
        }
    }
    return {name, ".png"};
}

}  // namespace

fs::path Bundle::root() {
    std::lock_guard lock(gMutex);
    if (gRoot) return *gRoot;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("RAVO_RESOURCES"); env && *env) return env;
    return RAVO_DEFAULT_RESOURCES;
}

void Bundle::setRoot(const fs::path& root) {
    std::lock_guard lock(gMutex);
    gRoot = root;
}

void Bundle::resetRoot() {
    std::lock_guard lock(gMutex);
    gRoot.reset();
}

std::optional<BundleImage> Bundle::imageNamed(const std::string& name) {
    return imageNamed(name, Device::facts().scale);
}

std::optional<BundleImage> Bundle::imageNamed(const std::string& name, double screenScale) {
    // The slash test keeps lookups inside the images folder. A NUL is refused because system calls
    // would end the path there and look for a different file.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    // Plain names, not a structured binding: clang 14 cannot capture those in a lambda.
    const auto split = splitImageName(name);
    const std::string& base = split.first;
    const std::string& type = split.second;
    fs::path images = root() / "images";
    auto found = [&](const std::string& file, double scale) -> std::optional<BundleImage> {
        fs::path path = images / (file + type);
        if (!FileManager::fileExists(path) || FileManager::isDirectory(path)) return std::nullopt;
        return BundleImage{path, scale, name};
    };
    if (endsWith(base, "@2x")) return found(base, 2);
    if (screenScale >= 2) {
        if (auto retina = found(base + "@2x", 2)) return retina;
    }
    if (auto plain = found(base, 1)) return plain;
    return found(base + "@2x", 2);
}

std::optional<fs::path> Bundle::pathForResource(const std::string& name, const std::string& type) {
    // Without a type, "." and ".." would name the root itself or its parent instead of a resource.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
        return std::nullopt;
    }
    std::string file = name;
    if (!type.empty()) file += type.front() == '.' ? type : "." + type;
    fs::path path = root() / file;
    if (!FileManager::fileExists(path)) return std::nullopt;
    return path;
}

std::optional<std::string> Bundle::infoValue(const std::string& key) {
    std::lock_guard lock(gMutex);
    auto it = gInfo.find(key);
    if (it == gInfo.end()) return std::nullopt;
    return it->second;
}

void Bundle::setInfoValue(const std::string& key, const std::string& value) {
    std::lock_guard lock(gMutex);
    gInfo[key] = value;
}

std::string Bundle::shortVersionString() {
    return infoValue(kShortVersionKey).value_or("");
}

void Bundle::reset() {
    // Both values change under one lock, so no other thread can read them halfway through the
    // reset.
    std::lock_guard lock(gMutex);
    gRoot.reset();
    gInfo = defaultInfo();
}

}  // namespace sys
