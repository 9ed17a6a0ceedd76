/*
 * Completes fixture names and site paths with the base address of their host.
 */
#include "devserver/core/Context.h"

namespace devserver {

namespace {

bool isAbsolute(const std::string& text) {
    return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
}

}  // namespace

std::string Context::imageUrl(const std::string& name) const {
    // An empty name stays empty instead of becoming the bare "/img/" folder address.
    if (name.empty() || isAbsolute(name)) return name;
    return addresses.images + "/img/" + name;
}

std::string Context::webUrl(const std::string& path) const {
    if (path.empty() || isAbsolute(path)) return path;
    // "a/b" and "/a/b" give the same address.
    return addresses.web + (path.front() == '/' ? "" : "/") + path;
}

}  // namespace devserver
