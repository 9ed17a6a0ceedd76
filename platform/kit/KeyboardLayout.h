#pragma once

#include <string>
#include <vector>

#include "kit/Geometry.h"
#include "kit/TextInputTraits.h"

namespace kit {

// The keys of the on-screen keyboard, as a phone lays them out for the keyboard type of the text
// input being typed into. Letters: three rows of letters (shift and delete beside the third) over
// a row of the page switch, space and return; the switch turns to digits and punctuation and
// back, and shift makes the next letter a capital. The number pad has digits and delete, the
// decimal pad a point besides, the phone pad "+", "*" and "#" besides. What the renderer draws
// and what a click on the keyboard presses. Main thread only.
class KeyboardLayout {
public:
    enum class Kind { Character, Shift, Delete, Switch, Space, Return };
    struct Key {
        Kind kind = Kind::Character;
        std::string label;  // what the key shows; a character key types it
        Rect frame;         // on screen
    };

    // The keys of the current page within the keyboard's frame.
    static std::vector<Key> keys(const Rect& keyboard);
    // The key under a point, if any.
    static const Key* keyAt(const std::vector<Key>& keys, Point point);
    // Presses a key: types into the keyboard's client, or changes the page or the shift.
    static void press(const Key& key);

    static bool isShifted();
    static bool showsDigits();
    // The page the keyboard comes up on for a text input of this type: the digits for numbers
    // and punctuation, else the letters, lower case.
    static void reset(KeyboardType type = KeyboardType::Default);

    static constexpr double kRowHeight = 54;
    static constexpr double kKeyHeight = 42;
};

}  // namespace kit
