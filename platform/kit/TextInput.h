#pragma once

#include <string>

#include "kit/TextInputTraits.h"

namespace kit {

// What the keyboard types into: the first responder, when it takes text.
class TextInput {
public:
    virtual ~TextInput() = default;
    virtual bool hasText() const = 0;
    // Text typed or pasted at the end ("\n" is the return key).
    virtual void insertText(const std::string& text) = 0;
    virtual void deleteBackward() = 0;
    virtual const TextInputTraits& traits() const = 0;
    // Whether the input brings its own focused part above the keyboard (a web page scrolls to its
    // field), so that the keyboard manager leaves the screen where it is.
    virtual bool keepsFocusAboveKeyboard() const { return false; }
};

}  // namespace kit
