#pragma once

namespace kit {

class AlertView;

class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    // The cancel button is index 0 when there is one; the other buttons follow in order.
    virtual void clickedButtonAtIndex(AlertView& alertView, int buttonIndex) {}
    virtual void didDismissWithButtonIndex(AlertView& alertView, int buttonIndex) {}
};

}  // namespace kit
