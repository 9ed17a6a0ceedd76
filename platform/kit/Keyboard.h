#pragma once

#include <memory>
#include <string>

#include "kit/Geometry.h"

namespace kit {

class Responder;
class TextInput;

// The on-screen keyboard: shown while a text input is the first responder, 216 points high at
// the bottom of the screen. Tests and the shell type through it into the first responder:
// `type` sends each character as a key press (a line break presses return), `paste` sends
// the text in one piece, and return does nothing while it is disabled (an input that enables
// it automatically and holds no text).
class Keyboard {
public:
    static bool isVisible();
    static Rect frame();
    // The text input being typed into, if any.
    static std::shared_ptr<Responder> client();
    static bool isReturnKeyEnabled();

    static bool type(const std::string& text);
    static bool paste(const std::string& text);
    static bool deleteBackward();
    static bool pressReturn();

    // Kept by the text inputs as they gain and lose the focus.
    static void show(const std::shared_ptr<Responder>& client);
    static void hide(const Responder& client);
    static void reset();

    static constexpr double kHeight = 216;
};

}  // namespace kit
