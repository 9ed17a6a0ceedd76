#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/Application.h"
#include "kit/Flags.h"
#include "kit/Geometry.h"
#include "kit/Responder.h"

namespace kit {

class NavigationController;
class NavigationItem;
class TabBarController;
class TabBarItem;
class View;

namespace detail {
class Transition;
}

enum class RectEdge : unsigned { None = 0, Top = 1, Left = 2, Bottom = 4, Right = 8, All = 15 };
template <>
struct IsFlagSet<RectEdge> : std::true_type {};

// A screen: it owns a view, loaded on first use, and receives the lifecycle callbacks.
//
// Loading: `loadView` builds the view from the nib named `nibName`, or, with no name, from the
// nib named after the class when one is registered (the nib wires the view outlet or gives it
// as its first top-level view); otherwise a plain view as large as the screen. `viewDidLoad`
// follows. Properties may be set before the view loads.
//
// Appearance (Decision, the same order for push, pop, tab switch, modal presentation and
// dismissal): the arriving controller's view loads (viewDidLoad) if it has not, then the leaving
// controller's viewWillDisappear, the arriving controller's viewWillAppear, the view swap, then the leaving
// controller's viewDidDisappear and the arriving controller's viewDidAppear: at once when not animated, after
// 0.35 s on the clock when animated. A container's callbacks come before those of its visible child. A
// transition that starts while another runs finishes the running one first.
//
// Modal presentation: the presentation is made by the root of the caller's containment (the
// tab bar controller for a tab's screen, the presented stack for a screen inside one); its
// view goes on top of the window. A controller that already presents, or whose view is in no
// window, presents nothing (logged). `dismissViewController` works on the presented
// controller, on any controller inside a presented stack (the stack goes) and on the
// presenter. Decision: on a controller that neither presents nor was presented it is harmless
// (no other modal is dismissed) and its completion still runs, on a later turn. Completions
// always run on a later turn (after the animation when animated).
//
// `title` is the controller's own; setting it also sets the navigation item's title and the tab
// bar item's (and the tab item of a stack whose root this is); setting navigationItem's title
// leaves `title` alone. Before version 6, a memory warning unloads the view of a controller
// that is not in a window and calls viewDidUnload.
class ViewController : public Responder {
public:
    ViewController();
    // A nib name of none means the nib named after the class.
    explicit ViewController(std::optional<std::string> nibName);
    ~ViewController() override;
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // View
    std::shared_ptr<View> view();
    bool isViewLoaded() const { return view_ != nullptr; }
    void setView(const std::shared_ptr<View>& view);
    void loadViewIfNeeded() { view(); }
    const std::optional<std::string>& nibName() const { return nibName_; }
    virtual void loadView();

    // Lifecycle
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) {}
    virtual void viewDidAppear(bool animated) {}
    virtual void viewWillDisappear(bool animated) {}
    virtual void viewDidDisappear(bool animated) {}
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}
    virtual void viewDidUnload() {}
    virtual void didReceiveMemoryWarning();

    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
    Appearance appearance() const { return appearance_; }
    // For containers: starts or ends an appearance change (repeated calls are ignored).
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

    // Title and items
    const std::string& title() const { return title_; }
    virtual void setTitle(const std::string& title);
    std::shared_ptr<NavigationItem> navigationItem();
    std::shared_ptr<TabBarItem> tabBarItem();
    void setTabBarItem(const std::shared_ptr<TabBarItem>& item);

    // Containment
    std::shared_ptr<ViewController> parentViewController() const {
        return parent_ ? sharedOf(parent_) : nullptr;
    }
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
    void addChildViewController(const std::shared_ptr<ViewController>& child);
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(ViewController* parent) {}
    virtual void didMoveToParentViewController(ViewController* parent) {}
    // The nearest enclosing stack or tab bar controller; none outside one.
    std::shared_ptr<NavigationController> navigationController() const;
    std::shared_ptr<TabBarController> tabBarController() const;

    // Modal presentation
    void presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                               std::function<void()> completion = {});
    void dismissViewController(bool animated, std::function<void()> completion = {});
    std::shared_ptr<ViewController> presentedViewController() const;
    std::shared_ptr<ViewController> presentingViewController() const;

    // Layout under bars
    RectEdge edgesForExtendedLayout() const { return edgesForExtendedLayout_; }
    void setEdgesForExtendedLayout(RectEdge edges) { edgesForExtendedLayout_ = edges; }
    bool extendedLayoutIncludesOpaqueBars() const { return includesOpaqueBars_; }
    void setExtendedLayoutIncludesOpaqueBars(bool includes) { includesOpaqueBars_ = includes; }
    bool automaticallyAdjustsScrollViewInsets() const { return adjustsScrollViewInsets_; }
    void setAutomaticallyAdjustsScrollViewInsets(bool adjusts) { adjustsScrollViewInsets_ = adjusts; }
    bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
    void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }

    // Status bar
    virtual StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::Default; }
    virtual bool prefersStatusBarHidden() const { return false; }
    // Applies the visible controller's preferences to the application's status bar.
    void setNeedsStatusBarAppearanceUpdate();

    std::shared_ptr<Responder> nextResponder() const override;

    // Every controller alive, in creation order (memory warnings).
    static std::vector<std::shared_ptr<ViewController>> liveControllers();
    // Containers place their children's views here, before viewWillLayoutSubviews.
    virtual void layoutContainedViews() {}
    // Insets already applied to the scroll view of this screen under the bars.
    EdgeInsets& adjustedScrollInsets() { return adjustedInsets_; }

protected:
    // The children whose appearance follows this controller's (containers: the visible one).
    virtual std::vector<std::shared_ptr<ViewController>> appearanceChildren() const;
    // The outermost controller of this one's containment (itself when it has no parent).
    std::shared_ptr<ViewController> containmentRoot();
    std::shared_ptr<detail::Transition>& runningTransition() { return transition_; }

private:
    void dismissPresented(bool animated, std::function<void()> completion);

    std::optional<std::string> nibName_;
    std::shared_ptr<View> view_;
    bool loadingView_ = false;
    std::string title_;
    std::shared_ptr<NavigationItem> navigationItem_;
    std::shared_ptr<TabBarItem> tabBarItem_;
    ViewController* parent_ = nullptr;  // non-owning; cleared when the parent goes
    std::vector<std::shared_ptr<ViewController>> children_;
    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
    std::shared_ptr<detail::Transition> transition_;
    Appearance appearance_ = Appearance::Disappeared;
    bool appearanceAnimated_ = false;
    RectEdge edgesForExtendedLayout_ = RectEdge::All;
    bool includesOpaqueBars_ = false;
    bool adjustsScrollViewInsets_ = true;
    bool hidesBottomBarWhenPushed_ = false;
    EdgeInsets adjustedInsets_;
};

}  // namespace kit
