#pragma once

#include <memory>

#include "kit/Geometry.h"

namespace kit {

class View;

// Keeps the focused field above the keyboard: while it is enabled (the default) and the
// keyboard would cover the field, the window's screen that holds the field moves up just enough
// (plus a 10-point gap) and moves back when the keyboard goes. An input that brings its focused
// part above the keyboard itself (a web view) leaves the screen where it is. With the auto toolbar (default
// on) a 44-point toolbar with a done button rides on the keyboard, and the field must clear it
// too.
class KeyboardManager {
public:
    static KeyboardManager& shared();

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isAutoToolbarEnabled() const { return autoToolbar_; }
    void setEnableAutoToolbar(bool enabled) { autoToolbar_ = enabled; }
    double keyboardDistanceFromTextField() const { return distance_; }
    void setKeyboardDistanceFromTextField(double distance) { distance_ = distance; }

    // The height the keyboard (with the toolbar when shown) takes at the bottom of the screen.
    double coveredHeight() const;
    // The toolbar's done button: ends editing.
    void done();

    // Told by the keyboard.
    void keyboardWillShow(View& field);
    void keyboardWillHide();
    void reset();

    static constexpr double kToolbarHeight = 44;

private:
    void restore();

    bool enabled_ = true;
    bool autoToolbar_ = true;
    double distance_ = 10;
    std::weak_ptr<View> moved_;
    Rect originalFrame_;
};

}  // namespace kit
