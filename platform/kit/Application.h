#pragma once

#include <memory>
#include <vector>

#include "kit/Geometry.h"

namespace kit {

class ApplicationDelegate;
class Window;

enum class ApplicationState { Active, Inactive, Background };
enum class StatusBarStyle { Default, LightContent };

// The one application: its delegate, its windows and the key window, the status bar, the
// lifecycle (launch, resign, background, foreground, activate, terminate, memory warning) and
// the entry of touches, which go to the topmost visible window that takes them (alerts and
// sheets live in an overlay window above the app's windows).
//
// Leaving the foreground cuts running animations short (their completions get false).
// A memory warning goes to the delegate, then to every live view controller in creation order.
class Application {
public:
    static Application& shared();

    // Keeps the delegate, calls didFinishLaunchingWithOptions, then becomes active.
    bool launch(std::shared_ptr<ApplicationDelegate> delegate);
    std::shared_ptr<ApplicationDelegate> delegate() const { return delegate_; }
    ApplicationState applicationState() const { return state_; }

    void resignActive();
    void enterBackground();
    void enterForeground();
    void becomeActive();
    void terminate();
    void receiveMemoryWarning();

    std::shared_ptr<Window> keyWindow() const { return keyWindow_.lock(); }
    // Visible windows, lowest level first (then in the order they were shown).
    std::vector<std::shared_ptr<Window>> windows() const;
    // The window alerts, action sheets and the keyboard's views are shown in (made on demand).
    std::shared_ptr<Window> overlayWindow();

    StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(StatusBarStyle style, bool animated = false) { statusBarStyle_ = style; }
    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool hidden, bool animated = false) { statusBarHidden_ = hidden; }
    Rect statusBarFrame() const;

    // Touches in screen coordinates, routed to one window per sequence.
    std::shared_ptr<Window> windowAt(Point point) const;
    void beginTouches(const std::vector<Point>& points);
    void moveTouches(const std::vector<Point>& points);
    void endTouches(const std::vector<Point>& points);
    void cancelTouches();
    // A touch down and up at one point.
    void tap(Point point);

    // Lays out and displays every visible window now.
    void updateWindows();

    // Kept by the windows.
    void setKeyWindow(const std::shared_ptr<Window>& window);
    void windowVisibilityChanged(const std::shared_ptr<Window>& window);

    // Back to a fresh process (test isolation): no delegate, no windows, no alerts, toasts,
    // focus, keyboard, animations or appearance settings; no opened addresses or scheme answers,
    // an empty photo library and address book.
    void reset();

private:
    Application() = default;

    std::shared_ptr<ApplicationDelegate> delegate_;
    std::vector<std::weak_ptr<Window>> windows_;
    std::weak_ptr<Window> keyWindow_;
    std::shared_ptr<Window> overlay_;
    std::weak_ptr<Window> touchWindow_;
    ApplicationState state_ = ApplicationState::Active;
    StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
    bool statusBarHidden_ = false;
};

}  // namespace kit
