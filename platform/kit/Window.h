#pragma once

#include <memory>
#include <vector>

#include "kit/Screen.h"
#include "kit/View.h"

namespace kit {

class ViewController;

// The window: the root of a view hierarchy, hidden until made visible. Its root view
// controller's view is an ordinary subview (added on top; views inserted at index 0 lie
// under it). Touches enter here in window coordinates: hit testing picks the view, the gesture
// recognizers of that view and its ancestors see the touches first, then the view. Changes in
// the tree post one layout-and-display pass on the main run loop while the window is visible.
class Window : public View {
public:
    explicit Window(const Rect& frame = Screen::bounds());
    ~Window() override;

    std::shared_ptr<ViewController> rootViewController() const { return root_; }
    // Installs the controller's view as a subview filling the window; on a visible window the
    // old root disappears and the new one appears.
    void setRootViewController(const std::shared_ptr<ViewController>& controller);

    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;
    double windowLevel() const { return level_; }
    void setWindowLevel(double level) { level_ = level; }
    void setHidden(bool hidden) override;
    // Where the root controller's view goes.
    Rect rootViewFrame() const;

    // All fingers go down, move and lift together; a touch-down where nothing takes touches
    // is ignored. A touch-down within 0.35 s and 20 points of the last lift counts one more tap.
    void beginTouches(const std::vector<Point>& points);
    void moveTouches(const std::vector<Point>& points);
    void endTouches(const std::vector<Point>& points);
    void cancelTouches();
    bool isTracking() const { return sequence_ != nullptr; }

    // Lays out and displays what is marked (what the posted pass does).
    void update();
    void scheduleUpdate();

    static constexpr double kLevelNormal = 0;
    static constexpr double kLevelAlert = 2000;

private:
    struct Sequence;
    void deliver(const std::shared_ptr<Sequence>& sequence, TouchPhase phase);
    void finish(const std::shared_ptr<Sequence>& sequence);

    std::shared_ptr<ViewController> root_;
    std::shared_ptr<Sequence> sequence_;
    double level_ = kLevelNormal;
    bool updatePosted_ = false;
    double lastTapTime_ = -1e9;
    Point lastTapPoint_;
    int lastTapCount_ = 0;
};

}  // namespace kit
