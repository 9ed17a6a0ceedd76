/*
 * Lets an object steer a text field's editing: the methods that return a bool can refuse a step
 * before it happens, and the others tell of one already taken. The defaults agree to everything,
 * so an implementer overrides only what it needs.
 */
#pragma once

#include <string>

#include "gfx/TextStyle.h"

namespace kit {

class TextField;

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField& field) { return true; }
    virtual void textFieldDidBeginEditing(TextField& field) {}
    virtual bool textFieldShouldEndEditing(TextField& field) { return true; }
    virtual void textFieldDidEndEditing(TextField& field) {}
    // `range` counts UTF-16 units; a paste arrives as one replacement.
    virtual bool shouldChangeCharactersInRange(TextField& field, gfx::Range range,
                                               const std::string& replacement) {
        return true;
    }
    virtual bool textFieldShouldReturn(TextField& field) { return true; }
};

}  // namespace kit
