/*
 * Keeps a process-wide registry of scene builders, keyed by storyboard name and then by scene
 * identifier, and builds controllers from it on request. A Storyboard object holds just a name and
 * looks it up on each call. Scenes registered after the object was made are therefore found too.
 */
#include "kit/Storyboard.h"

#include <map>
#include <vector>

#include "kit/ViewController.h"
#include "sys/Log.h"

namespace kit {

namespace {

struct Scenes {
    std::vector<std::string> order;
    std::map<std::string, Storyboard::SceneBuilder> builders;
};

// Built on first use, so registrations that run during static initialization of other files find
// it ready.
std::map<std::string, Scenes>& storyboards() {
    static std::map<std::string, Scenes> all;
    return all;
}

}  // namespace

void Storyboard::registerScene(const std::string& storyboard, const std::string& identifier,
                               SceneBuilder builder) {
    auto& scenes = storyboards()[storyboard];
    // Registering an identifier again swaps its builder but keeps its place, so the initial scene
    // stays the same.
    if (!scenes.builders.count(identifier)) scenes.order.push_back(identifier);
    scenes.builders[identifier] = std::move(builder);
}

std::shared_ptr<Storyboard> Storyboard::storyboardWithName(const std::string& name) {
    if (!storyboards().count(name)) {
        sys::Log::system("kit: no storyboard named " + name);
        return nullptr;
    }
    return std::make_shared<Storyboard>(name);
}

std::shared_ptr<ViewController> Storyboard::instantiateViewControllerWithIdentifier(
    const std::string& identifier) const {
    auto& scenes = storyboards()[name_];
    auto it = scenes.builders.find(identifier);
    if (it == scenes.builders.end() || !it->second) {
        sys::Log::system("kit: storyboard " + name_ + " has no scene " + identifier);
        return nullptr;
    }
    // Runs a copy, since a builder may register scenes itself and replace the stored one while it
    // runs.
    auto builder = it->second;
    auto controller = builder();
    if (controller) controller->awakeFromNib();
    return controller;
}

std::shared_ptr<ViewController> Storyboard::instantiateInitialViewController() const {
    auto& scenes = storyboards()[name_];
    if (scenes.order.empty()) return nullptr;
    return instantiateViewControllerWithIdentifier(scenes.order.front());
}

}  // namespace kit
