#pragma once

#include "kit/TextInputTraits.h"

namespace kit {
class WebEnginePage;
}

// Internal to kit: the keyboard a web page's focused field asks for, as a phone's browser reads it.
namespace kit::detail {

// Input mode "numeric" or type "number": the number pad; input mode "decimal": the decimal pad;
// type "tel": the phone pad; letters for anything else.
KeyboardType focusedFieldKeyboardType(WebEnginePage& page);

}  // namespace kit::detail
