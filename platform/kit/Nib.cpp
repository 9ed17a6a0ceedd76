/*
 * Keeps a table of builder functions by nib name and runs one on request, then wakes what it
 * built, each view before its subviews.
 */
#include "kit/Nib.h"

#include <map>

#include "kit/View.h"
#include "sys/Log.h"

namespace kit {

namespace {

std::map<std::string, Nib::Builder>& builders() {
    // Created on first use, so nibs can be registered during static initialisation.
    static std::map<std::string, Nib::Builder> all;
    return all;
}

void awake(Object& object) {
    object.awakeFromNib();
    if (auto* view = dynamic_cast<View*>(&object)) {
        // A copy, so awakeFromNib may add or remove subviews during the loop.
        auto subviews = view->subviews();
        for (auto& sub : subviews) awake(*sub);
    }
}

}  // namespace

void Nib::registerNib(const std::string& name, Builder builder) {
    builders()[name] = std::move(builder);
}

void Nib::unregisterNib(const std::string& name) {
    builders().erase(name);
}

bool Nib::exists(const std::string& name) {
    return builders().count(name) > 0;
}

Nib::Objects Nib::loadNibNamed(const std::string& name, const std::shared_ptr<Object>& owner) {
    auto it = builders().find(name);
    if (it == builders().end()) {
        sys::Log::system("kit: no nib named " + name);
        return {};
    }
    // Copied so that a builder which unregisters or replaces its own name does not destroy itself
    // while running.
    auto builder = it->second;
    Objects objects = builder(owner);
    for (auto& object : objects) {
        if (object && object != owner) awake(*object);
    }
    return objects;
}

}  // namespace kit
