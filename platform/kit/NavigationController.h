#pragma once

#include <memory>
#include <vector>

#include "kit/ViewController.h"

namespace kit {

class NavigationBar;
class NavigationControllerDelegate;

// A stack of screens under a navigation bar. Push, pop, pop-to and replacing the stack change
// `viewControllers` at once; on a visible stack the appearance callbacks follow the order
// documented on ViewController (did-callbacks after 0.35 s when animated). The back control
// pops one screen. A controller already in a stack or shown elsewhere is not pushed (logged).
//
// Screens lie under the bar when their edges extend under it (from version 7, translucent bar
// or extendedLayoutIncludesOpaqueBars), else below it; above a visible tab bar likewise. With
// automaticallyAdjustsScrollViewInsets, a screen under the bars whose view (or first subview)
// scrolls gets top and bottom insets for them. A pushed screen with hidesBottomBarWhenPushed
// hides the tab bar until it leaves the stack.
class NavigationController : public ViewController {
public:
    NavigationController();
    explicit NavigationController(std::shared_ptr<ViewController> root);

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
    void setViewControllers(const std::vector<std::shared_ptr<ViewController>>& controllers,
                            bool animated = false);
    std::shared_ptr<ViewController> topViewController() const;
    // The top screen, or what it presents.
    std::shared_ptr<ViewController> visibleViewController() const;

    void pushViewController(const std::shared_ptr<ViewController>& controller, bool animated);
    std::shared_ptr<ViewController> popViewController(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToViewController(
        const std::shared_ptr<ViewController>& controller, bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);

    const std::shared_ptr<NavigationBar>& navigationBar() const { return bar_; }
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);

    std::shared_ptr<NavigationControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<NavigationControllerDelegate>& delegate) { delegate_ = delegate; }

    // Where a screen of this stack lies in the stack's view.
    Rect frameForContent(const ViewController& controller) const;

    void loadView() override;
    void layoutContainedViews() override;

protected:
    std::vector<std::shared_ptr<ViewController>> appearanceChildren() const override;

private:
    // Replaces the stack and shows the new top, with the appearance change when visible.
    void changeStack(std::vector<std::shared_ptr<ViewController>> stack, bool animated);
    void adjustScrollInsets(ViewController& controller, const Rect& content);
    bool tabBarCovers() const;
    Rect barFrame() const;

    std::vector<std::shared_ptr<ViewController>> stack_;
    std::shared_ptr<NavigationBar> bar_;
    bool barHidden_ = false;
    std::weak_ptr<NavigationControllerDelegate> delegate_;
};

}  // namespace kit
