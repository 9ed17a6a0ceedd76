/*
 * Turns touch callbacks into control events and runs the actions registered for them. A touch
 * begins tracking in touchesBegan; the later touch methods do nothing unless tracking is on, and
 * they set the highlight before they send their event, so actions see the new state. The setters
 * return early when nothing changes, and otherwise reach stateChanged, which asks for layout and
 * display.
 */
#include "kit/Control.h"

#include <algorithm>

namespace kit {

namespace {
constexpr double kTouchSlop = 70;
}

Control::Control(const Rect& frame) : View(frame) {}

void Control::addTarget(ControlEvent events, Action action) {
    // Tested before wrapping: the lambda around an empty action would itself count as non-empty
    // and throw when called.
    if (!action) return;
    targets_.push_back({events, [action = std::move(action)](Control&) { action(); }});
}

void Control::addTarget(ControlEvent events, SenderAction action) {
    if (action) targets_.push_back({events, std::move(action)});
}

void Control::removeTargets(ControlEvent events) {
    // One shared flag is enough to drop a target: removing TouchDown also drops an action
    // registered for TouchDown | TouchUpInside.
    std::erase_if(targets_, [events](const Target& t) { return hasAny(t.events, events); });
}

bool Control::hasActionsForControlEvent(ControlEvent event) const {
    return std::any_of(targets_.begin(), targets_.end(),
                       [event](const Target& t) { return hasAny(t.events, event); });
}

void Control::sendActionsForControlEvents(ControlEvent events) {
    // Keeps the control alive to the end of the loop, even if an action drops its last other
    // owner.
    auto keep = sharedOf(this);
    auto targets = targets_;  // actions may add or remove targets
    for (auto& target : targets) {
        if (hasAny(target.events, events)) target.action(*this);
    }
}

void Control::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    stateChanged();
}

void Control::setSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    stateChanged();
}

void Control::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    stateChanged();
}

ControlState Control::state() const {
    ControlState s = ControlState::Normal;
    if (highlighted_) s |= ControlState::Highlighted;
    if (!enabled_) s |= ControlState::Disabled;
    if (selected_) s |= ControlState::Selected;
    return s;
}

void Control::setContentHorizontalAlignment(ContentHorizontalAlignment alignment) {
    horizontalAlignment_ = alignment;
    setNeedsLayout();
}

void Control::setContentVerticalAlignment(ContentVerticalAlignment alignment) {
    verticalAlignment_ = alignment;
    setNeedsLayout();
}

void Control::stateChanged() {
    setNeedsLayout();
    setNeedsDisplay();
}

std::shared_ptr<View> Control::hitTest(Point point, const Event* event) {
    if (!enabled_) return nullptr;
    return View::hitTest(point, event);
}

bool Control::touchInside(const TouchSet& touches) const {
    if (touches.empty()) return false;
    Point p = touches.front()->locationInView(this);
    // A negative inset grows the rectangle: bounds of 100 by 40 accept x from -70 to 170 and y
    // from -70 to 110. The first touch alone decides.
    return bounds().insetBy(-kTouchSlop, -kTouchSlop).contains(p);
}

void Control::touchesBegan(const TouchSet& touches, const Event&) {
    tracking_ = true;
    setHighlighted(true);
    sendActionsForControlEvents(ControlEvent::TouchDown);
}

void Control::touchesMoved(const TouchSet& touches, const Event&) {
    if (!tracking_) return;
    bool inside = touchInside(touches);
    setHighlighted(inside);
    sendActionsForControlEvents(inside ? ControlEvent::TouchDragInside : ControlEvent::TouchDragOutside);
}

void Control::touchesEnded(const TouchSet& touches, const Event&) {
    if (!tracking_) return;
    // Cleared before the event goes out, so an action that asks isTracking() gets false.
    tracking_ = false;
    bool inside = touchInside(touches);
    setHighlighted(false);
    sendActionsForControlEvents(inside ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside);
}

void Control::touchesCancelled(const TouchSet&, const Event&) {
    if (!tracking_) return;
    tracking_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(ControlEvent::TouchCancel);
}

}  // namespace kit
