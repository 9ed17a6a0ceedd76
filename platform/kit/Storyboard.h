#pragma once

#include <functional>
#include <memory>
#include <string>

namespace kit {

class ViewController;

// Storyboards as code: a builder per (storyboard, scene identifier) makes the scene's
// controller without loading its view (so callers can set properties first); the storyboard
// then sends it awakeFromNib. The first scene registered is the initial one. Table prototypes
// of a scene are registrations its controller makes on its tables, so they always dequeue.
class Storyboard {
public:
    using SceneBuilder = std::function<std::shared_ptr<ViewController>()>;

    static void registerScene(const std::string& storyboard, const std::string& identifier,
                              SceneBuilder builder);
    template <class T>
    static void registerScene(const std::string& storyboard, const std::string& identifier) {
        registerScene(storyboard, identifier, [] { return std::make_shared<T>(); });
    }

    // The storyboard, or none (logged) when no scene is registered under that name.
    static std::shared_ptr<Storyboard> storyboardWithName(const std::string& name);

    const std::string& name() const { return name_; }
    // The scene's controller, or none (logged) for an unknown identifier.
    std::shared_ptr<ViewController> instantiateViewControllerWithIdentifier(
        const std::string& identifier) const;
    std::shared_ptr<ViewController> instantiateInitialViewController() const;

    explicit Storyboard(std::string name) : name_(std::move(name)) {}

private:
    std::string name_;
};

}  // namespace kit
