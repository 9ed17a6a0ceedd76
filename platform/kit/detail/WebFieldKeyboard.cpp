/*
 * Maps a web field's attributes to a keyboard; the input mode is tested first, so "decimal" on a
 * "number" field gives the decimal pad.
 */
#include "kit/detail/WebFieldKeyboard.h"

namespace kit::detail {

KeyboardType webFieldKeyboardType(const std::string& inputMode, const std::string& type) {
    if (inputMode == "numeric") return KeyboardType::NumberPad;
    if (inputMode == "decimal") return KeyboardType::DecimalPad;
    if (type == "number") return KeyboardType::NumberPad;
    if (type == "tel") return KeyboardType::PhonePad;
    return KeyboardType::Default;
}

}  // namespace kit::detail
