#pragma once

#include <memory>
#include <vector>

#include "kit/ViewController.h"

namespace kit {

class TabBar;
class TabBarControllerDelegate;

// Tabs of screens (usually navigation stacks) over a tab bar. A tab the user taps is selected
// only when its item is enabled and the delegate's shouldSelectViewController agrees; setting
// `selectedIndex` or `selectedViewController` in code never consults the delegate. A tab
// switch on a visible controller gives the appearance callbacks in the order documented on
// ViewController. The bar hides while the selected stack holds a pushed screen with
// hidesBottomBarWhenPushed, and code may show it again.
class TabBarController : public ViewController {
public:
    TabBarController();

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return tabs_; }
    void setViewControllers(const std::vector<std::shared_ptr<ViewController>>& controllers,
                            bool animated = false);
    // -1 when there are no tabs.
    int selectedIndex() const { return selected_; }
    void setSelectedIndex(int index);
    std::shared_ptr<ViewController> selectedViewController() const;
    void setSelectedViewController(const std::shared_ptr<ViewController>& controller);

    const std::shared_ptr<TabBar>& tabBar() const { return tabBar_; }
    std::shared_ptr<TabBarControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<TabBarControllerDelegate>& delegate) { delegate_ = delegate; }

    // A user's tap on tab `index`.
    void selectTabByUser(int index);
    // Hides or shows the bar for the selected stack's screens.
    void updateTabBarVisibility();

    void loadView() override;
    void layoutContainedViews() override;

protected:
    std::vector<std::shared_ptr<ViewController>> appearanceChildren() const override;

private:
    void show(int index, const std::shared_ptr<ViewController>& old);
    Rect frameForChild() const;

    std::vector<std::shared_ptr<ViewController>> tabs_;
    int selected_ = -1;
    std::shared_ptr<TabBar> tabBar_;
    std::weak_ptr<TabBarControllerDelegate> delegate_;
};

}  // namespace kit
