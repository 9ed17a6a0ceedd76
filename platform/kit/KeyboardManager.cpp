/*
 * Moves the screen holding the focused field up when the keyboard would cover it, and puts it back
 * later. `keyboardWillShow` remembers the moved view and its frame, and `restore` uses them once.
 * At most one view is displaced at a time.
 */
#include "kit/KeyboardManager.h"

#include "kit/Keyboard.h"
#include "kit/Responder.h"
#include "kit/Screen.h"
#include "kit/TextInput.h"
#include "kit/View.h"
#include "kit/Window.h"

namespace kit {

KeyboardManager& KeyboardManager::shared() {
    static KeyboardManager manager;
    return manager;
}

void KeyboardManager::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Takes effect at once, even with the keyboard up.
    if (!enabled) restore();
}

double KeyboardManager::coveredHeight() const {
    return Keyboard::kHeight + (enabled_ && autoToolbar_ ? kToolbarHeight : 0);
}

void KeyboardManager::done() {
    if (auto responder = Responder::firstResponder()) responder->resignFirstResponder();
}

void KeyboardManager::keyboardWillShow(View& field) {
    // Must come first: the field is measured from the unshifted position, and the frame saved
    // below must not be an already shifted one.
    restore();
    if (!enabled_) return;
    if (const auto* input = dynamic_cast<const TextInput*>(&field); input && input->keepsFocusAboveKeyboard())
        return;
    auto window = field.window();
    if (!window) return;
    // The window's direct subview that holds the field: the screen to move.
    View* screen = &field;
    while (screen->superviewPointer() && screen->superviewPointer() != window.get())
        screen = screen->superviewPointer();
    // Also ends here when the field is the window itself, which has no screen to move.
    if (screen->superviewPointer() != window.get()) return;
    double keyboardTop = Screen::bounds().height() - coveredHeight();
    double fieldBottom = field.convertRect(Rect({0, 0}, field.bounds().size), nullptr).maxY() + distance_;
    if (fieldBottom <= keyboardTop) return;
    auto moved = sharedOf(screen);
    originalFrame_ = moved->frame();
    moved_ = moved;
    // The offset is negative, so the screen goes up. With a 480-point screen and 260 covered, the
    // top is 220; a field ending at 250 plus the gap of 10 gives 260, a move of -40.
    moved->setFrame(originalFrame_.offsetBy(0, keyboardTop - fieldBottom));
}

void KeyboardManager::keyboardWillHide() {
    restore();
}

void KeyboardManager::restore() {
    if (auto moved = moved_.lock()) moved->setFrame(originalFrame_);
    moved_.reset();
}

void KeyboardManager::reset() {
    // Forgets the moved view without putting its frame back, unlike `restore`.
    moved_.reset();
    enabled_ = true;
    autoToolbar_ = true;
    distance_ = 10;
}

}  // namespace kit
