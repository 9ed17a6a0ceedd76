#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "kit/Geometry.h"
#include "kit/Object.h"
#include "kit/Touch.h"

namespace kit {

class GestureRecognizer;
class View;

namespace detail {
class GestureArena;
}

enum class GestureRecognizerState { Possible, Began, Changed, Ended, Cancelled, Failed, Recognized = Ended };

class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) { return true; }
    virtual bool shouldRecognizeSimultaneouslyWithGestureRecognizer(GestureRecognizer& recognizer,
                                                                    GestureRecognizer& other) {
        return false;
    }
};

// Base of the gesture recognizers. A recognizer attached to a view sees the touches that
// start on that view or inside it; when it recognizes it calls its actions (target-action)
// and, with cancelsTouchesInView, the touched view gets touchesCancelled instead of the rest
// of the sequence. Of several recognizers on one touch only one recognizes unless a delegate
// allows simultaneous recognition; a tap recognizer on an ancestor of a tapped control yields
// to the control, as on the platform.
class GestureRecognizer : public Object {
public:
    using Action = std::function<void(GestureRecognizer&)>;

    GestureRecognizer() = default;
    explicit GestureRecognizer(Action action);
    explicit GestureRecognizer(std::function<void()> action);

    void addTarget(Action action);
    void addTarget(std::function<void()> action);
    void removeAllTargets() { actions_.clear(); }

    std::shared_ptr<View> view() const;
    GestureRecognizerState state() const { return state_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }
    std::shared_ptr<GestureRecognizerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<GestureRecognizerDelegate>& delegate) { delegate_ = delegate; }

    // Centroid of the current touches.
    Point locationInView(const View* view) const;
    int numberOfTouches() const { return static_cast<int>(touches_.size()); }

    // Driven by the window.
    void attach(View* view) { view_ = view; }
    void beginSequence(detail::GestureArena* arena);
    void endSequence();
    virtual void touchesBegan(const TouchSet& touches, const Event& event);
    virtual void touchesMoved(const TouchSet& touches, const Event& event) {}
    virtual void touchesEnded(const TouchSet& touches, const Event& event) {}
    virtual void touchesCancelled(const TouchSet& touches, const Event& event);
    // A single-finger single tap, which yields to a control under the finger.
    virtual bool isSingleTap() const { return false; }
    bool hasRecognized() const;
    // Gives up an undecided recognition (another recognizer won).
    void fail();
    bool canRecognizeWith(GestureRecognizer& other);

protected:
    // Moves to `state`; leaving Possible asks the delegate and the other recognizers first.
    void setState(GestureRecognizerState state);
    virtual void reset() {}
    const TouchSet& touches() const { return touches_; }

private:
    std::vector<Action> actions_;
    View* view_ = nullptr;
    std::weak_ptr<GestureRecognizerDelegate> delegate_;
    detail::GestureArena* arena_ = nullptr;
    TouchSet touches_;
    GestureRecognizerState state_ = GestureRecognizerState::Possible;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
};

}  // namespace kit
