/*
 * Swaps the selected tab's view in and out beneath the tab bar and keeps the selection, the bar
 * and the child controllers in step. Selection in code and by tap both end in show, which updates
 * the index and the bar first and then exchanges the views, through a transition if the controller
 * is visible. Before the view is loaded no views are exchanged, and loadView later places the
 * selected one. The current controller is looked up from tabs_ and selected_, so callers read the
 * old one before changing either.
 */
#include "kit/TabBarController.h"

#include <algorithm>

#include "kit/NavigationController.h"
#include "kit/Screen.h"
#include "kit/TabBar.h"
#include "kit/TabBarControllerDelegate.h"
#include "kit/TabBarItem.h"
#include "kit/View.h"
#include "kit/detail/Transition.h"
#include "sys/Device.h"

namespace kit {

TabBarController::TabBarController() : tabBar_(std::make_shared<TabBar>()) {}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
    if (selected_ < 0 || selected_ >= int(tabs_.size())) return nullptr;
    return tabs_[std::size_t(selected_)];
}

void TabBarController::setViewControllers(const std::vector<std::shared_ptr<ViewController>>& controllers,
                                          bool) {
    detail::flush(runningTransition());
    auto old = selectedViewController();
    std::vector<std::shared_ptr<ViewController>> tabs;
    for (auto& c : controllers) {
        // Null entries and repeats are dropped, so an index here can differ from the one in the
        // list passed in.
        if (c && std::find(tabs.begin(), tabs.end(), c) == tabs.end()) tabs.push_back(c);
    }
    std::vector<std::shared_ptr<ViewController>> removed;
    for (auto& c : tabs_) {
        if (std::find(tabs.begin(), tabs.end(), c) == tabs.end()) removed.push_back(c);
    }
    for (auto& c : tabs) addChildViewController(c);
    tabs_ = std::move(tabs);
    std::vector<std::shared_ptr<TabBarItem>> items;
    for (auto& c : tabs_) items.push_back(c->tabBarItem());
    tabBar_->setItems(items);

    int index = -1;
    if (auto it = std::find(tabs_.begin(), tabs_.end(), old); old && it != tabs_.end()) {
        index = int(it - tabs_.begin());
    } else if (!tabs_.empty()) {
        // With no old tab to keep, the tab now at the old index takes over, clamped to the list:
        // index 2 with two tabs left becomes 1, and -1 becomes 0.
        index = std::clamp(selected_, 0, int(tabs_.size()) - 1);
    }
    selected_ = -1;
    show(index, old);
    // Comes after show, which still has to take out the old controller's view, as that controller
    // may be one of these.
    for (auto& c : removed) c->removeFromParentViewController();
}

void TabBarController::setSelectedIndex(int index) {
    if (index < 0 || index >= int(tabs_.size()) || index == selected_) return;
    show(index, selectedViewController());
}

void TabBarController::setSelectedViewController(const std::shared_ptr<ViewController>& controller) {
    auto it = std::find(tabs_.begin(), tabs_.end(), controller);
    if (it != tabs_.end()) setSelectedIndex(int(it - tabs_.begin()));
}

void TabBarController::selectTabByUser(int index) {
    if (index < 0 || index >= int(tabs_.size())) return;
    auto controller = tabs_[std::size_t(index)];
    if (!controller->tabBarItem()->isEnabled()) return;
    if (auto d = delegate(); d && !d->shouldSelectViewController(*this, *controller)) return;
    // Does nothing for the tab already selected, yet the delegate is still told of the tap below.
    setSelectedIndex(index);
    if (auto d = delegate()) d->didSelectViewController(*this, *controller);
}

void TabBarController::show(int index, const std::shared_ptr<ViewController>& old) {
    detail::flush(runningTransition());
    selected_ = index;
    auto now = selectedViewController();
    tabBar_->setSelectedItem(now ? now->tabBarItem() : nullptr);
    // Goes before the swap, because frameForChild depends on whether the bar is hidden.
    updateTabBarVisibility();
    if (old == now || !isViewLoaded()) return;
    auto swap = [&] {
        if (old && old->isViewLoaded() && old->view()->superviewPointer() == view().get())
            old->view()->removeFromSuperview();
        if (now) {
            auto v = now->view();
            v->setFrame(frameForChild());
            // Index 0 keeps the child beneath the tab bar.
            view()->insertSubview(v, 0);
        }
    };
    bool visible = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
    if (visible) {
        runningTransition() = detail::Transition::start(old, now, false, swap);
    } else {
        swap();
    }
}

void TabBarController::updateTabBarVisibility() {
    bool hide = false;
    if (auto nav = std::dynamic_pointer_cast<NavigationController>(selectedViewController())) {
        const auto& stack = nav->viewControllers();
        // Starts at 1, as the root was not pushed. One flagged screen anywhere above it hides the
        // bar, even if the top screen is not flagged.
        for (std::size_t i = 1; i < stack.size(); ++i) hide = hide || stack[i]->hidesBottomBarWhenPushed();
    }
    if (hide == tabBar_->isHidden()) return;
    tabBar_->setHidden(hide);
    if (auto selected = selectedViewController(); selected && selected->isViewLoaded()) {
        selected->view()->setNeedsLayout();
    }
    if (isViewLoaded()) view()->setNeedsLayout();
}

Rect TabBarController::frameForChild() const {
    Rect b = isViewLoaded() ? const_cast<TabBarController*>(this)->view()->bounds() : Screen::bounds();
    double height = b.height();
    // Before version 7 the child stops above a shown bar, so a height of 480 gives 480 - 49 = 431;
    // otherwise it gets the full height and runs under the bar.
    if (sys::Device::majorVersion() < 7 && !tabBar_->isHidden()) height -= TabBar::kHeight;
    return Rect(0, 0, b.width(), height);
}

void TabBarController::loadView() {
    auto root = std::make_shared<View>(Screen::bounds());
    setView(root);
    // Weak, as this controller owns the bar and the bar owns the action.
    std::weak_ptr<ViewController> weak = sharedOf(static_cast<ViewController*>(this));
    tabBar_->setSelectAction([weak](int index) {
        if (auto tabs = std::static_pointer_cast<TabBarController>(weak.lock())) tabs->selectTabByUser(index);
    });
    Rect b = root->bounds();
    tabBar_->setFrame(Rect(0, b.height() - TabBar::kHeight, b.width(), TabBar::kHeight));
    root->addSubview(tabBar_);
    if (auto now = selectedViewController()) {
        auto v = now->view();
        v->setFrame(frameForChild());
        root->insertSubview(v, 0);
    }
}

void TabBarController::layoutContainedViews() {
    Rect b = view()->bounds();
    tabBar_->setFrame(Rect(0, b.height() - TabBar::kHeight, b.width(), TabBar::kHeight));
    auto now = selectedViewController();
    // A child view that sits in some other superview is left alone.
    if (now && now->isViewLoaded() && now->view()->superviewPointer() == view().get())
        now->view()->setFrame(frameForChild());
}

std::vector<std::shared_ptr<ViewController>> TabBarController::appearanceChildren() const {
    if (auto now = selectedViewController()) return {now};
    return {};
}

}  // namespace kit
