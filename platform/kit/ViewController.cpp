/*
 * Runs the life of a screen: its view is made on first demand, appearance notices follow a stored
 * state, and controllers nest as children or cover one another modally. Modal links are kept on
 * the containment root, so a controller deep inside a stack presents and dismisses through that
 * root. Presenting and dismissing flush a stored transition before changing the links and starting
 * another. Completions given by callers are posted to the main run loop instead of being called
 * directly. Parent and registry pointers do not own, so the destructor clears them.
 */
#include "kit/ViewController.h"

#include <algorithm>

#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "kit/TabBarController.h"
#include "kit/TabBarItem.h"
#include "kit/View.h"
#include "kit/Window.h"
#include "kit/detail/Transition.h"
#include "sys/Device.h"
#include "sys/Log.h"
#include "sys/RunLoop.h"

namespace kit {

namespace {

// Holds raw pointers, so being listed keeps no controller alive. As a function-local static it is
// built on first use, even by a controller created during static initialisation.
std::vector<ViewController*>& registry() {
    static std::vector<ViewController*> live;
    return live;
}

void postCompletion(std::function<void()> completion) {
    if (completion) sys::RunLoop::main().post(std::move(completion));
}

}  // namespace

ViewController::ViewController() : ViewController(std::nullopt) {}

ViewController::ViewController(std::optional<std::string> nibName) : nibName_(std::move(nibName)) {
    registry().push_back(this);
}

ViewController::~ViewController() {
    std::erase(registry(), this);
    // Children are shared and may outlive this controller, so their raw parent pointers must not
    // be left behind.
    for (auto& child : children_) child->parent_ = nullptr;
    if (view_) view_->setViewController({});
}

std::vector<std::shared_ptr<ViewController>> ViewController::liveControllers() {
    std::vector<std::shared_ptr<ViewController>> result;
    for (auto* controller : registry()) {
        // Entries that yield no shared pointer are left out of the result.
        if (auto shared = sharedOf(controller)) result.push_back(std::move(shared));
    }
    return result;
}

// View

std::shared_ptr<View> ViewController::view() {
    // The flag stops recursion: if loadView() itself calls view() before setting one, it gets null
    // back.
    if (!view_ && !loadingView_) {
        loadingView_ = true;
        loadView();
        // An overridden loadView() may set nothing, and so may a nib without a view; a plain view
        // fills in, so callers get one.
        if (!view_) setView(std::make_shared<View>(Screen::bounds()));
        loadingView_ = false;
        // Runs after view_ is set and the flag is cleared, so the override can call view() freely.
        viewDidLoad();
    }
    return view_;
}

void ViewController::setView(const std::shared_ptr<View>& view) {
    // The old view's link is cleared only if it still names this controller, as the view may have
    // been given to another one since.
    if (view_ && view_->viewController().get() == this) view_->setViewController({});
    view_ = view;
    if (view_) view_->setViewController(weakOf(this));
}

void ViewController::loadView() {
    std::string name = nibName_ ? *nibName_ : className();
    if (Nib::exists(name)) {
        auto objects = Nib::loadNibNamed(name, sharedOf(this));
        // Loading with this controller as owner may already have set the view; otherwise the first
        // view among the loaded objects is taken.
        if (view_) return;
        for (auto& object : objects) {
            if (auto view = std::dynamic_pointer_cast<View>(object)) {
                setView(view);
                return;
            }
        }
        return;
    }
    Rect frame = sys::Device::majorVersion() >= 7 ? Screen::bounds() : Screen::applicationFrame();
    setView(std::make_shared<View>(frame));
}

void ViewController::didReceiveMemoryWarning() {
    // Only systems before 6 drop the view, and only while it is outside a window. The next view()
    // call loads it again and repeats viewDidLoad(), so that method must cope with running more
    // than once.
    if (sys::Device::majorVersion() >= 6 || !view_ || view_->window()) return;
    setView(nullptr);
    viewDidUnload();
}

// Appearance

std::vector<std::shared_ptr<ViewController>> ViewController::appearanceChildren() const {
    std::vector<std::shared_ptr<ViewController>> result;
    for (auto& child : children_) {
        // Children whose view is not loaded or lies outside this view's tree get no notices.
        // Asking isViewLoaded() first avoids loading a view just to check it.
        if (view_ && child->isViewLoaded() && child->view_->isDescendantOfView(view_.get()))
            result.push_back(child);
    }
    return result;
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    if (appearing) {
        // A repeated call is ignored, but a controller that is still disappearing may turn back to
        // appearing without finishing first.
        if (appearance_ == Appearance::Appeared || appearance_ == Appearance::Appearing) return;
        // Loads the view before the state changes, so viewDidLoad() comes before viewWillAppear().
        view();
        appearance_ = Appearance::Appearing;
        // Kept so that endAppearanceTransition() can pass the same value to the matching did
        // notice.
        appearanceAnimated_ = animated;
        viewWillAppear(animated);
    } else {
        if (appearance_ == Appearance::Disappeared || appearance_ == Appearance::Disappearing) return;
        appearance_ = Appearance::Disappearing;
        appearanceAnimated_ = animated;
        viewWillDisappear(animated);
    }
    // The children are gathered after this controller's own notice, so one added during
    // viewWillAppear() is included.
    for (auto& child : appearanceChildren()) child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition() {
    if (appearance_ == Appearance::Appearing) {
        appearance_ = Appearance::Appeared;
        viewDidAppear(appearanceAnimated_);
    } else if (appearance_ == Appearance::Disappearing) {
        appearance_ = Appearance::Disappeared;
        viewDidDisappear(appearanceAnimated_);
    } else {
        // Without a begun transition nothing is sent, to the children either.
        return;
    }
    for (auto& child : appearanceChildren()) child->endAppearanceTransition();
}

// Title and items

void ViewController::setTitle(const std::string& title) {
    title_ = title;
    navigationItem()->setTitle(title);
    tabBarItem()->setTitle(title);
    if (auto nav = std::dynamic_pointer_cast<NavigationController>(parentViewController())) {
        const auto& stack = nav->viewControllers();
        // Only the bottom controller of a stack names the stack's tab; a title set on a pushed one
        // leaves the tab alone.
        if (!stack.empty() && stack.front().get() == this) nav->tabBarItem()->setTitle(title);
    }
}

std::shared_ptr<NavigationItem> ViewController::navigationItem() {
    if (!navigationItem_) navigationItem_ = std::make_shared<NavigationItem>(title_);
    return navigationItem_;
}

std::shared_ptr<TabBarItem> ViewController::tabBarItem() {
    if (!tabBarItem_) tabBarItem_ = std::make_shared<TabBarItem>(title_);
    return tabBarItem_;
}

void ViewController::setTabBarItem(const std::shared_ptr<TabBarItem>& item) {
    tabBarItem_ = item;
}

// Containment

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child) {
    if (!child || child.get() == this) return;
    if (child->parent_ == this) return;
    child->removeFromParentViewController();
    // Adding sends only the will notice and removing only the did notice; the other halves are up
    // to the container making the move.
    child->willMoveToParentViewController(this);
    children_.push_back(child);
    child->parent_ = this;
}

void ViewController::removeFromParentViewController() {
    ViewController* parent = parent_;
    if (!parent) return;
    auto& siblings = parent->children_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    if (it == siblings.end()) return;
    auto keep = *it;  // this controller may lose its last owner here
    siblings.erase(it);
    // Unlinked before the notice, so the override already sees no parent.
    parent_ = nullptr;
    didMoveToParentViewController(nullptr);
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
    // Starts at the parent, so a navigation controller asked for its own finds an outer one or
    // none.
    for (auto p = parentViewController(); p; p = p->parentViewController()) {
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(p)) return nav;
    }
    return nullptr;
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const {
    for (auto p = parentViewController(); p; p = p->parentViewController()) {
        if (auto tabs = std::dynamic_pointer_cast<TabBarController>(p)) return tabs;
    }
    return nullptr;
}

std::shared_ptr<ViewController> ViewController::containmentRoot() {
    ViewController* root = this;
    while (root->parent_) root = root->parent_;
    return sharedOf(root);
}

// Modal presentation

std::shared_ptr<ViewController> ViewController::presentedViewController() const {
    auto root = const_cast<ViewController*>(this)->containmentRoot();
    return root ? root->presented_ : nullptr;
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const {
    auto root = const_cast<ViewController*>(this)->containmentRoot();
    return root ? root->presenting_.lock() : nullptr;
}

void ViewController::presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                                           std::function<void()> completion) {
    auto host = containmentRoot();
    if (!controller || !host) return;
    // Refuses the host itself, a controller contained in another and one already presented, each
    // of which would give it two places at once.
    if (controller == host || controller->parentViewController() || controller->presenting_.lock()) {
        sys::Log::system("kit: " + controller->className() + " is already shown; not presented again");
        return;
    }
    if (host->presented_) {
        sys::Log::system("kit: " + host->className() + " is already presenting; " + controller->className() +
                         " not presented");
        return;
    }
    auto window = host->isViewLoaded() ? host->view_->window() : nullptr;
    if (!window) {
        sys::Log::system("kit: " + host->className() + " is not in a window; " + controller->className() +
                         " not presented");
        return;
    }
    detail::flush(host->transition_);
    host->presented_ = controller;
    // The host owns the presented controller, while the link back is weak, so the pair forms no
    // ownership cycle.
    controller->presenting_ = host;
    // A host that has already disappeared is passed as null below, so it is not told to disappear
    // again.
    bool hostVisible = host->appearance_ != Appearance::Disappeared;
    // The block that adds the view captures locals by reference, so it is valid only while this
    // call is running.
    host->transition_ = detail::Transition::start(
        hostVisible ? host : nullptr, controller, animated,
        [&] {
            auto view = controller->view();
            // Nothing of the screen it covers shows through (a stack's root under its bar);
            // a tab's stack stays clear, so what the window holds under it shows.
            if (!view->backgroundColor()) view->setBackgroundColor(gfx::Color::whiteColor());
            view->setFrame(window->rootViewFrame());
            window->addSubview(view);
        },
        [completion = std::move(completion)]() mutable { postCompletion(std::move(completion)); });
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion) {
    auto root = containmentRoot();
    if (!root) return;
    // What is presented goes first. If A shows B and B shows C, a call on B closes C and leaves B;
    // a call on C finds nothing above it and asks B, which also closes C.
    if (root->presented_) {
        root->dismissPresented(animated, std::move(completion));
    } else if (auto presenter = root->presenting_.lock()) {
        presenter->dismissPresented(animated, std::move(completion));
    } else {
        // With nothing to dismiss, the completion is still posted, so a caller waiting for it is
        // not left hanging.
        postCompletion(std::move(completion));
    }
}

void ViewController::dismissPresented(bool animated, std::function<void()> completion) {
    std::vector<std::shared_ptr<ViewController>> chain;
    // Collects everything stacked above, bottom first: for A showing B showing C, a call on A
    // gives [B, C] and closes both. These shared pointers keep the controllers alive once the
    // links are reset.
    for (auto c = presented_; c; c = c->presented_) chain.push_back(c);
    if (chain.empty()) return;
    detail::flush(transition_);
    for (auto& c : chain) detail::flush(c->transition_);
    for (auto& c : chain) {
        c->presenting_.reset();
        c->presented_.reset();
    }
    presented_.reset();
    // Only the topmost controller can be the leaving side; those between it and this one are
    // removed without being handed to the transition.
    auto top = chain.back();
    bool windowShown = isViewLoaded() && view_->window() && !view_->window()->isHidden();
    auto self = sharedOf(this);
    // The completion lambda holds its own copy of the chain, so the dismissed controllers live at
    // least as long as it does.
    transition_ = detail::Transition::start(
        top->appearance_ != Appearance::Disappeared ? top : nullptr, windowShown ? self : nullptr, animated,
        [&] {
            for (auto& c : chain) {
                if (c->isViewLoaded()) c->view_->removeFromSuperview();
            }
        },
        [chain, completion = std::move(completion)]() mutable { postCompletion(std::move(completion)); });
}

// Status bar

void ViewController::setNeedsStatusBarAppearanceUpdate() {
    auto& app = Application::shared();
    app.setStatusBarStyle(preferredStatusBarStyle());
    app.setStatusBarHidden(prefersStatusBarHidden());
}

std::shared_ptr<Responder> ViewController::nextResponder() const {
    // Reads view_ directly, since calling view() would load a view merely to walk the responder
    // chain.
    if (view_) {
        if (auto superview = view_->superview()) return superview;
    }
    return parentViewController();
}

}  // namespace kit
