/*
 * Keeps a stack of view controllers and shows the view of the last one, inserted behind the
 * navigation bar. Pushing, popping and replacing build the wanted stack and hand it to
 * changeStack, which updates the child controllers and bar items and then swaps the top views,
 * through a transition when the stack is visible. frameForContent places a screen at the swap and
 * again at layout, where adjustScrollInsets then pads a scrolling screen for what the bars cover.
 * A stack set before the view loads gets its top view in loadView.
 */
#include "kit/NavigationController.h"

#include <algorithm>

#include "kit/NavigationBar.h"
#include "kit/NavigationControllerDelegate.h"
#include "kit/NavigationItem.h"
#include "kit/Screen.h"
#include "kit/ScrollView.h"
#include "kit/TabBar.h"
#include "kit/TabBarController.h"
#include "kit/View.h"
#include "kit/detail/Transition.h"
#include "sys/Device.h"
#include "sys/Log.h"

namespace kit {

namespace {

bool contains(const std::vector<std::shared_ptr<ViewController>>& list,
              const std::shared_ptr<ViewController>& c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

}  // namespace

NavigationController::NavigationController() : bar_(std::make_shared<NavigationBar>()) {}

// Delegating first makes bar_ exist before changeStack hands it items. No view is loaded yet, so
// changeStack returns before it needs a shared owner or calls the delegate.
NavigationController::NavigationController(std::shared_ptr<ViewController> root) : NavigationController() {
    if (root) changeStack({std::move(root)}, false);
}

std::shared_ptr<ViewController> NavigationController::topViewController() const {
    return stack_.empty() ? nullptr : stack_.back();
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
    if (auto presented = presentedViewController()) return presented;
    return topViewController();
}

// Nulls and repeats are dropped and the first occurrence keeps its place: [A, null, B, A] becomes
// [A, B].
void NavigationController::setViewControllers(const std::vector<std::shared_ptr<ViewController>>& controllers,
                                              bool animated) {
    std::vector<std::shared_ptr<ViewController>> stack;
    for (auto& c : controllers) {
        if (c && !contains(stack, c)) stack.push_back(c);
    }
    changeStack(std::move(stack), animated);
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller,
                                              bool animated) {
    if (!controller) return;
    // A controller that is still a child of this stack does not count as elsewhere.
    bool elsewhere = controller->parentViewController() && controller->parentViewController().get() != this;
    if (contains(stack_, controller) || elsewhere || controller->presentingViewController() ||
        std::dynamic_pointer_cast<NavigationController>(controller)) {
        sys::Log::system("kit: " + controller->className() + " cannot be pushed (already shown, or a stack)");
        return;
    }
    auto stack = stack_;
    stack.push_back(controller);
    changeStack(std::move(stack), animated);
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated) {
    // The root is never popped; with one screen or none the result is null and nothing changes.
    if (stack_.size() <= 1) return nullptr;
    auto popped = stack_.back();
    changeStack({stack_.begin(), stack_.end() - 1}, animated);
    return popped;
}

// Popping [A, B, C, D] to B returns [C, D] and leaves [A, B]. When the controller is already on
// top, the result is empty and the stack is untouched.
std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const std::shared_ptr<ViewController>& controller, bool animated) {
    auto it = std::find(stack_.begin(), stack_.end(), controller);
    if (it == stack_.end()) {
        sys::Log::system("kit: pop to a screen that is not in the stack ignored");
        return {};
    }
    // Copied before changeStack, which replaces stack_ and so invalidates the iterator.
    std::vector<std::shared_ptr<ViewController>> popped(it + 1, stack_.end());
    if (!popped.empty()) changeStack({stack_.begin(), it + 1}, animated);
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated) {
    if (stack_.empty()) return {};
    return popToViewController(stack_.front(), animated);
}

void NavigationController::changeStack(std::vector<std::shared_ptr<ViewController>> stack, bool animated) {
    // Comes first, so that the old top and the removed screens below are worked out after the
    // running transition was flushed.
    detail::flush(runningTransition());
    auto oldTop = topViewController();
    // Both comparisons need the old stack_, so they precede its replacement. Going from [A, B, C]
    // to [A, D] removes B and C and adds D, while A stays a child throughout.
    std::vector<std::shared_ptr<ViewController>> removed;
    for (auto& c : stack_) {
        if (!contains(stack, c)) removed.push_back(c);
    }
    for (auto& c : stack) {
        if (!contains(stack_, c)) addChildViewController(c);
    }
    stack_ = std::move(stack);
    std::vector<std::shared_ptr<NavigationItem>> items;
    for (auto& c : stack_) items.push_back(c->navigationItem());
    bar_->setItems(items, animated);

    auto newTop = topViewController();
    // Holds its own copy of the list, so the removed controllers stay alive and keep their parent
    // until the change has finished.
    auto detach = [removed] {
        for (auto& c : removed) c->removeFromParentViewController();
    };
    // Runs after stack_ is replaced and before the swap, because frameForContent depends on
    // whether the tab bar is hidden.
    if (auto tabs = tabBarController()) tabs->updateTabBarVisibility();
    // When only screens below the top changed, or no view exists yet, there is nothing to swap:
    // the removed screens are detached at once and the delegate is not called.
    if (newTop == oldTop || !isViewLoaded()) {
        detach();
        if (isViewLoaded()) view()->setNeedsLayout();
        return;
    }
    auto self = std::static_pointer_cast<NavigationController>(sharedOf(static_cast<ViewController*>(this)));
    if (auto d = delegate(); d && newTop) d->willShowViewController(*this, *newTop, animated);
    // Captures locals by reference, so it must run before this method returns.
    auto swap = [&] {
        // The old view is taken out only if it still sits directly in this stack's view, not if it
        // was moved elsewhere.
        if (oldTop && oldTop->isViewLoaded() && oldTop->view()->superviewPointer() == view().get()) {
            oldTop->view()->removeFromSuperview();
        }
        if (newTop) {
            auto v = newTop->view();
            v->setFrame(frameForContent(*newTop));
            view()->insertSubview(v, 0);
        }
        view()->setNeedsLayout();
    };
    // Captures by value and holds the stack weakly, so it can run after this method returns
    // without keeping the stack alive. Detaching happens even when the stack is gone; the delegate
    // hears only if the stack and a new top exist.
    auto finished = [weak = std::weak_ptr<NavigationController>(self), newTop, animated, detach] {
        detach();
        auto nav = weak.lock();
        if (!nav || !newTop) return;
        if (auto d = nav->delegate()) d->didShowViewController(*nav, *newTop, animated);
    };
    // Off screen there is no transition: the swap and the did-show call both happen within this
    // call.
    bool visible = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
    if (visible) {
        runningTransition() = detail::Transition::start(oldTop, newTop, animated, swap, finished);
    } else {
        swap();
        finished();
    }
}

void NavigationController::setNavigationBarHidden(bool hidden, bool) {
    if (hidden == barHidden_) return;  // a shown bar keeps its frame (a collapsed bar stays so)
    barHidden_ = hidden;
    bar_->setHidden(hidden);
    if (!hidden) bar_->setFrame(barFrame());
    if (isViewLoaded()) view()->setNeedsLayout();
}

// From version 7 with the status bar shown, the bar starts below it and ends at kStatusBarHeight +
// 44; otherwise it spans 0 to 44. Before the view loads, the screen's width stands in.
Rect NavigationController::barFrame() const {
    double width = isViewLoaded() ? const_cast<NavigationController*>(this)->view()->bounds().width()
                                  : Screen::bounds().width();
    bool underStatusBar = sys::Device::majorVersion() >= 7 && !Application::shared().isStatusBarHidden();
    return Rect(0, underStatusBar ? Screen::kStatusBarHeight : 0, width, NavigationBar::kHeight);
}

// False when another tab is selected, since the bar then covers that tab's screen and not this
// one.
bool NavigationController::tabBarCovers() const {
    auto tabs = tabBarController();
    return tabs && tabs->selectedViewController().get() == this && !tabs->tabBar()->isHidden();
}

// Uses the bar's actual frame, not barFrame(), so content follows a bar that was moved. With a
// view 568 high, an opaque bar ending at 64 and an opaque tab bar 49 high, a screen that does not
// extend under opaque bars gets y 64 and height 568 - 49 - 64 = 455.
Rect NavigationController::frameForContent(const ViewController& controller) const {
    Rect b = isViewLoaded() ? const_cast<NavigationController*>(this)->view()->bounds() : Screen::bounds();
    bool v7 = sys::Device::majorVersion() >= 7;
    bool opaqueOk = controller.extendedLayoutIncludesOpaqueBars();
    double top = 0;
    if (!barHidden_) {
        bool under = v7 && hasAny(controller.edgesForExtendedLayout(), RectEdge::Top) &&
                     (bar_->isTranslucent() || opaqueOk);
        if (!under) top = bar_->frame().maxY();
    }
    double bottom = b.height();
    if (v7 && tabBarCovers()) {  // before 7 the tab bar controller keeps its child clear of the bar
        auto tabBar = tabBarController()->tabBar();
        bool under = v7 && hasAny(controller.edgesForExtendedLayout(), RectEdge::Bottom) &&
                     (tabBar->isTranslucent() || opaqueOk);
        if (!under) bottom -= tabBar->frame().height();
    }
    return Rect(0, top, b.width(), std::max(0.0, bottom - top));
}

void NavigationController::loadView() {
    auto root = std::make_shared<View>(Screen::bounds());
    // Set before the frames are computed, so that they are measured against this root.
    setView(root);
    // Weak because the stack owns the bar and the bar owns this action; a strong pointer would
    // keep the stack alive for good.
    std::weak_ptr<ViewController> weak = sharedOf(static_cast<ViewController*>(this));
    bar_->setBackAction([weak] {
        if (auto nav = std::static_pointer_cast<NavigationController>(weak.lock()))
            nav->popViewController(true);
    });
    bar_->setFrame(barFrame());
    bar_->setHidden(barHidden_);
    root->addSubview(bar_);
    if (auto top = topViewController()) {
        auto v = top->view();
        v->setFrame(frameForContent(*top));
        root->insertSubview(v, 0);
    }
}

void NavigationController::layoutContainedViews() {
    auto top = topViewController();
    // A top view that is not directly in this view, for instance before its swap, is left alone.
    if (!top || !top->isViewLoaded() || top->view()->superviewPointer() != view().get()) return;
    Rect content = frameForContent(*top);
    top->view()->setFrame(content);
    adjustScrollInsets(*top, content);
}

// Applies only the difference from the insets given last time, so a screen's own insets survive.
// If the top inset is 74, of which 64 was applied here, and 44 is now wanted, it becomes 74 + (44
// - 64) = 54 and the screen keeps its 10.
void NavigationController::adjustScrollInsets(ViewController& controller, const Rect& content) {
    if (!controller.automaticallyAdjustsScrollViewInsets() || sys::Device::majorVersion() < 7) return;
    auto root = controller.view();
    auto* scroll = dynamic_cast<ScrollView*>(root.get());
    if (!scroll && !root->subviews().empty())
        scroll = dynamic_cast<ScrollView*>(root->subviews().front().get());
    if (!scroll) return;
    bool statusBar = !Application::shared().isStatusBarHidden();
    // With the navigation bar hidden, the status bar still covers the top.
    double coveredTop = barHidden_ ? (statusBar ? Screen::kStatusBarHeight : 0) : bar_->frame().maxY();
    double coveredBottom = view()->bounds().height();
    if (tabBarCovers()) coveredBottom -= tabBarController()->tabBar()->frame().height();
    // Only the overlap counts: content at y 0 under a bar ending at 64 wants 64, content starting
    // at 64 wants 0.
    EdgeInsets want{std::max(0.0, coveredTop - content.y()), 0, std::max(0.0, content.maxY() - coveredBottom),
                    0};
    // A reference into the controller, so the assignment at the end records what the next call
    // subtracts.
    EdgeInsets& applied = controller.adjustedScrollInsets();
    if (want == applied) return;
    EdgeInsets inset = scroll->contentInset();
    // Checked before the inset changes. A list resting at its top, at offset -74, is moved to -54
    // with the new inset; one scrolled elsewhere keeps its offset.
    bool atTop = scroll->contentOffset().y == -inset.top;
    inset.top += want.top - applied.top;
    inset.bottom += want.bottom - applied.bottom;
    EdgeInsets indicators = scroll->scrollIndicatorInsets();
    indicators.top += want.top - applied.top;
    indicators.bottom += want.bottom - applied.bottom;
    scroll->setContentInset(inset);
    scroll->setScrollIndicatorInsets(indicators);
    if (atTop) scroll->setContentOffset({scroll->contentOffset().x, -inset.top});
    applied = want;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::appearanceChildren() const {
    if (auto top = topViewController()) return {top};
    return {};
}

}  // namespace kit
