#pragma once

#include <string>

#include "kit/TextInputTraits.h"

// Internal to kit: the keyboard a web page's field asks for, as a phone's browser reads it.
namespace kit::detail {

// From the field's input mode and type, lower case: input mode "numeric" or type "number": the
// number pad; input mode "decimal": the decimal pad; type "tel": the phone pad; letters for
// anything else.
KeyboardType webFieldKeyboardType(const std::string& inputMode, const std::string& type);

}  // namespace kit::detail
