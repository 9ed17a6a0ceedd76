#pragma once

#include <memory>

#include "kit/ApplicationDelegate.h"
#include "kit/TabBarControllerDelegate.h"

namespace gfx {
class Image;
}

namespace kit {
class TabBarController;
class Window;
}  // namespace kit

namespace ravo {

class RVAppDelegateService;
class RVHomeVC;
class RVMyHomeVC;
class RVSearchVC;

// The application delegate: opens the object store, builds the window and the five-tab bar
// (home, search, browsing history, a disabled placeholder, My), starts the automatic login and
// posts "appDidBecomeAcive" on every activation. It guards the history tab: without a user it
// presents the login first. Its `window` is where sheets and pickers place themselves.
class AppDelegate : public kit::ApplicationDelegate,
                    public kit::TabBarControllerDelegate,
                    public std::enable_shared_from_this<AppDelegate> {
public:
    std::shared_ptr<kit::Window> window;
    std::shared_ptr<RVHomeVC> homeVC;
    std::shared_ptr<RVSearchVC> searchVC;
    std::shared_ptr<RVMyHomeVC> myHomeVC;
    std::shared_ptr<kit::TabBarController> tabBar;
    std::shared_ptr<RVAppDelegateService> service;

    // Ends the process when no store can be opened; otherwise always true.
    bool didFinishLaunchingWithOptions(kit::Application& application) override;
    void applicationDidBecomeActive(kit::Application& application) override;
    std::shared_ptr<kit::Window> delegateWindow() const override { return window; }

    // Builds the tab bar and makes it the window's root.
    void toMainViewCtrl();
    // "icon_tabar<index>_selected" or "icon_tabar<index>_normal"; from system 7 drawn in its own
    // colours (the bar does not tint it).
    static std::shared_ptr<const gfx::Image> getTabbarImageWithSelected(bool selected, unsigned long index);

    bool shouldSelectViewController(kit::TabBarController& tabs, kit::ViewController& controller) override;
};

}  // namespace ravo
