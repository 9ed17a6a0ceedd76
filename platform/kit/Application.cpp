/*
 * Holds the application's state and passes lifecycle events, touches and layout to the delegate
 * and the windows. Lifecycle calls step through Inactive between Active and Background, and each
 * sets the new state before telling the delegate; calls that would change nothing return early.
 * Windows report their own visibility, and the list that results feeds drawing and touch routing.
 * A touch sequence picks its window at the start and stays with it until it ends or is cancelled.
 */
#include "kit/Application.h"

#include <algorithm>

#include "kit/AddressBook.h"
#include "kit/Animation.h"
#include "kit/ApplicationDelegate.h"
#include "kit/BarButtonItem.h"
#include "kit/Keyboard.h"
#include "kit/KeyboardManager.h"
#include "kit/NavigationBar.h"
#include "kit/PhotoLibrary.h"
#include "kit/Screen.h"
#include "kit/TabBar.h"
#include "kit/TabBarItem.h"
#include "kit/Toast.h"
#include "kit/URLOpener.h"
#include "kit/ViewController.h"
#include "kit/Window.h"

namespace kit {

Application& Application::shared() {
    static Application application;
    return application;
}

bool Application::launch(std::shared_ptr<ApplicationDelegate> delegate) {
    delegate_ = std::move(delegate);
    state_ = ApplicationState::Inactive;
    bool ok = true;
    // The delegate sees the Inactive state here. A false result is handed back to the caller but
    // does not stop the activation that follows.
    if (auto d = delegate_) ok = d->didFinishLaunchingWithOptions(*this);
    becomeActive();
    return ok;
}

void Application::resignActive() {
    if (state_ != ApplicationState::Active) return;
    state_ = ApplicationState::Inactive;
    if (auto d = delegate_) d->applicationWillResignActive(*this);
}

void Application::enterBackground() {
    if (state_ == ApplicationState::Background) return;
    // An active application first goes through Inactive and its callback; an inactive one passes
    // straight on.
    resignActive();
    state_ = ApplicationState::Background;
    // The cut completions are posted to the main run loop, so they run after the delegate call
    // below and not during it.
    Animation::cutShortAll();
    if (auto d = delegate_) d->applicationDidEnterBackground(*this);
}

void Application::enterForeground() {
    if (state_ != ApplicationState::Background) return;
    state_ = ApplicationState::Inactive;
    if (auto d = delegate_) d->applicationWillEnterForeground(*this);
}

void Application::becomeActive() {
    if (state_ == ApplicationState::Active) return;
    // Coming from the background, the delegate gets applicationWillEnterForeground before
    // applicationDidBecomeActive.
    if (state_ == ApplicationState::Background) enterForeground();
    state_ = ApplicationState::Active;
    if (auto d = delegate_) d->applicationDidBecomeActive(*this);
}

void Application::terminate() {
    if (auto d = delegate_) d->applicationWillTerminate(*this);
}

void Application::receiveMemoryWarning() {
    if (auto d = delegate_) d->applicationDidReceiveMemoryWarning(*this);
    for (auto& controller : ViewController::liveControllers()) controller->didReceiveMemoryWarning();
}

std::vector<std::shared_ptr<Window>> Application::windows() const {
    std::vector<std::shared_ptr<Window>> result;
    for (auto& weak : windows_) {
        if (auto window = weak.lock(); window && !window->isHidden()) result.push_back(window);
    }
    // Stability matters: windows of equal level must keep the order they were shown in. A at level
    // 0, B at level 1 and C at level 0 come out as A, C, B.
    std::stable_sort(result.begin(), result.end(),
                     [](const auto& a, const auto& b) { return a->windowLevel() < b->windowLevel(); });
    return result;
}

std::shared_ptr<Window> Application::overlayWindow() {
    // The overlay is owned here, unlike the windows in the list, which are held weakly and live as
    // long as their owners keep them.
    if (!overlay_) {
        overlay_ = std::make_shared<Window>(Screen::bounds());
        overlay_->setWindowLevel(Window::kLevelAlert);
    }
    return overlay_;
}

Rect Application::statusBarFrame() const {
    if (statusBarHidden_) return Rect();
    return Rect(0, 0, Screen::bounds().width(), Screen::kStatusBarHeight);
}

void Application::setKeyWindow(const std::shared_ptr<Window>& window) {
    keyWindow_ = window;
}

void Application::windowVisibilityChanged(const std::shared_ptr<Window>& window) {
    // Removing the window before adding it again avoids duplicates and moves a window that is
    // shown again to the top of its level. Expired entries go in the same pass.
    std::erase_if(windows_, [&](const auto& weak) {
        auto w = weak.lock();
        return !w || w == window;
    });
    if (!window->isHidden()) windows_.push_back(window);
}

std::shared_ptr<Window> Application::windowAt(Point point) const {
    auto visible = windows();
    // Walks from the topmost window down; one whose hitTest finds nothing lets the touch through
    // to the window below.
    for (auto it = visible.rbegin(); it != visible.rend(); ++it) {
        Point local = (*it)->convertPointFrom(point, nullptr);
        if ((*it)->hitTest(local, nullptr)) return *it;
    }
    return nullptr;
}

void Application::beginTouches(const std::vector<Point>& points) {
    if (points.empty()) return;
    // A sequence still under way is cancelled first, so its window is not left waiting for an end
    // that would go elsewhere.
    cancelTouches();
    // The first point chooses the window for all of them, even if other fingers lie over another
    // window.
    auto window = windowAt(points.front());
    touchWindow_ = window;
    if (window) window->beginTouches(points);
}

void Application::moveTouches(const std::vector<Point>& points) {
    if (auto window = touchWindow_.lock()) window->moveTouches(points);
}

void Application::endTouches(const std::vector<Point>& points) {
    // Moves and ends are dropped when no window took the start or that window has since been
    // destroyed.
    if (auto window = touchWindow_.lock()) window->endTouches(points);
    touchWindow_.reset();
}

void Application::cancelTouches() {
    if (auto window = touchWindow_.lock()) window->cancelTouches();
    touchWindow_.reset();
}

void Application::tap(Point point) {
    beginTouches({point});
    endTouches({point});
}

void Application::updateWindows() {
    // The loop runs over a separate list of strong pointers, so an update may show, hide or
    // release windows without upsetting it.
    for (auto& window : windows()) window->update();
}

void Application::reset() {
    // Touches and focus are let go first, while the windows are still registered and the delegate
    // is still set.
    cancelTouches();
    Responder::clearFirstResponder();
    Keyboard::reset();
    KeyboardManager::shared().reset();
    Animation::reset();
    Toast::dismissAll();
    NavigationBar::resetAppearance();
    BarButtonItem::resetAppearance();
    TabBar::resetAppearance();
    TabBarItem::resetAppearance();
    URLOpener::shared().reset();
    PhotoLibrary::reset();
    AddressBook::reset();
    // Clears the registrations; windows that others own live on and return to the list when they
    // next report being visible.
    windows_.clear();
    overlay_.reset();
    keyWindow_.reset();
    delegate_.reset();
    // Matches the initial value, so the application counts as active even before launch is called.
    state_ = ApplicationState::Active;
    statusBarStyle_ = StatusBarStyle::Default;
    statusBarHidden_ = false;
}

}  // namespace kit
