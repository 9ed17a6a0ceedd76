#include "kit/detail/WebFieldKeyboard.h"

#include <string>

#include "kit/WebEnginePage.h"

namespace kit::detail {

namespace {

// The focused element's input mode and type, lower case, as "mode type".
constexpr const char* kModeAndType =
    "(function(){var e=document.activeElement;if(!e)return '';"
    "return ((e.getAttribute('inputmode')||'')+' '+(e.getAttribute('type')||'')).toLowerCase();})()";

}  // namespace

KeyboardType focusedFieldKeyboardType(WebEnginePage& page) {
    const std::string answer = page.evaluate(kModeAndType);
    const auto space = answer.find(' ');
    if (space == std::string::npos) return KeyboardType::Default;
    const std::string mode = answer.substr(0, space);
    const std::string type = answer.substr(space + 1);
    if (mode == "numeric") return KeyboardType::NumberPad;
    if (mode == "decimal") return KeyboardType::DecimalPad;
    if (type == "number") return KeyboardType::NumberPad;
    if (type == "tel") return KeyboardType::PhonePad;
    return KeyboardType::Default;
}

}  // namespace kit::detail
