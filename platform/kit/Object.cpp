/*
 * Reads a class name from the dynamic type: "kit::Label" gives "Label", and a failed demangling
 * falls back on the mangled name.
 */
#include "kit/Object.h"

#include <cxxabi.h>

#include <cstdlib>

namespace kit {

std::string Object::className() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // The demangler allocates with malloc; freeing null is harmless.
    std::free(demangled);
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace kit
