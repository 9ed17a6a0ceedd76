#pragma once

#include <memory>
#include <string>

#include "kit/Geometry.h"

namespace kit {
class View;
}

// A person's actions on the kit, shared by the window (mouse and keyboard) and the tours.
// Points are screen points; touches go through the application's hit testing, so a covered,
// hidden or transparent view is not reached, as on the phone. Each action lays the windows out
// first, so it meets the screen as last drawn. A finger on the on-screen keyboard (drawn over
// the windows) reaches no view: a tap on its toolbar's done button ends editing, a tap on its
// return key presses return, and the letters are typed with type().
namespace ravo::shell {

void touchDown(kit::Point point);
void touchMove(kit::Point point);
void touchUp(kit::Point point);
void tapAt(kit::Point point);
// A finger pressed at `from`, moved by `delta` in `steps` moves, then lifted.
void drag(kit::Point from, kit::Point delta, int steps = 8);

enum class TapResult { Tapped, NotShown, Covered };
// Taps the centre of the first shown label (a button's title included) with exactly this text:
// front window first, then depth-first in drawing order. Covered: the label shows, but the tap
// landed on something in front of it (which then got the touch, as a finger's would).
TapResult tapText(const std::string& text);
// The first shown label with exactly this text, as tapText finds it.
std::shared_ptr<kit::View> findShownLabel(const std::string& text);

// A mouse wheel over `at`: the innermost scroll view there that can move along the delta's
// axis moves its content by `delta` (within its edges). False when none can.
bool scrollAt(kit::Point at, kit::Point delta);

// Typing into the first responder through the on-screen keyboard: `type` presses one key per
// character, `insertText` commits the text in one piece (an input method's candidate). False
// when no text input has the focus.
bool type(const std::string& text);
bool insertText(const std::string& text);
bool deleteBackward();
bool pressReturn();

// Back, as a person goes back: taps the back control of the front navigation bar (the bar's
// own, or a screen's custom left item standing in for it above the stack's root or on the root
// of a modal stack); without one, dismisses the topmost presented screen. False when there is nothing to go
// back from, or when the back control is off the screen (the keyboard pushed the screen up).
bool goBack();

}  // namespace ravo::shell
