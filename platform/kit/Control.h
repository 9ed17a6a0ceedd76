#pragma once

#include <functional>
#include <vector>

#include "kit/ControlState.h"
#include "kit/View.h"

namespace kit {

enum class ContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ContentVerticalAlignment { Center, Top, Bottom, Fill };

// A view that turns touches into control events and calls the actions registered for them
// (target-action: an action that needs its owner captures a weak pointer). A disabled control
// takes no touches, so they reach what lies under it. A touch that lifts within 70 points of
// the bounds counts as inside, as on the platform.
class Control : public View {
public:
    using Action = std::function<void()>;
    using SenderAction = std::function<void(Control& sender)>;

    explicit Control(const Rect& frame = Rect());

    void addTarget(ControlEvent events, Action action);
    void addTarget(ControlEvent events, SenderAction action);
    // Drops the actions registered for any of `events`.
    void removeTargets(ControlEvent events);
    void sendActionsForControlEvents(ControlEvent events);
    bool hasActionsForControlEvent(ControlEvent event) const;

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    bool isTracking() const { return tracking_; }
    ControlState state() const;

    ContentHorizontalAlignment contentHorizontalAlignment() const { return horizontalAlignment_; }
    void setContentHorizontalAlignment(ContentHorizontalAlignment alignment);
    ContentVerticalAlignment contentVerticalAlignment() const { return verticalAlignment_; }
    void setContentVerticalAlignment(ContentVerticalAlignment alignment);

    std::shared_ptr<View> hitTest(Point point, const Event* event) override;
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

protected:
    // State changes redraw and re-layout by default.
    virtual void stateChanged();

private:
    bool touchInside(const TouchSet& touches) const;

    struct Target {
        ControlEvent events;
        SenderAction action;
    };
    std::vector<Target> targets_;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    ContentHorizontalAlignment horizontalAlignment_ = ContentHorizontalAlignment::Center;
    ContentVerticalAlignment verticalAlignment_ = ContentVerticalAlignment::Center;
};

}  // namespace kit
