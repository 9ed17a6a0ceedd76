#pragma once

#include <memory>

#include "kit/ApplicationDelegate.h"
#include "shell/ServerAddresses.h"

namespace kit {
class Window;
}

namespace ravo::shell {

// The kit gallery as an application: a window whose root is a tab bar of three stacks, the
// index of kit views ("组件"), the long list ("列表") and the demo entry ("演示"). Pictures and
// web pages come from the fixture servers at `addresses`.
class GalleryAppDelegate : public kit::ApplicationDelegate {
public:
    explicit GalleryAppDelegate(ServerAddresses addresses) : addresses_(std::move(addresses)) {}

    // Launches the application with a new gallery delegate.
    static std::shared_ptr<GalleryAppDelegate> launch(const ServerAddresses& addresses);

    bool didFinishLaunchingWithOptions(kit::Application& application) override;

    std::shared_ptr<kit::Window> window;

private:
    ServerAddresses addresses_;
};

}  // namespace ravo::shell
