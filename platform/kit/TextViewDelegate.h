/*
 * Lets an owner allow, refuse or follow editing in a text view besides its scrolling; questions
 * default to yes and notices do nothing, so a delegate overrides just what it needs.
 */
#pragma once

#include <string>

#include "gfx/TextStyle.h"
#include "kit/ScrollViewDelegate.h"

namespace kit {

class TextView;

class TextViewDelegate : public ScrollViewDelegate {
public:
    virtual bool textViewShouldBeginEditing(TextView& textView) { return true; }
    virtual void textViewDidBeginEditing(TextView& textView) {}
    // Not asked on a forced resign, though textViewDidEndEditing still follows.
    virtual bool textViewShouldEndEditing(TextView& textView) { return true; }
    virtual void textViewDidEndEditing(TextView& textView) {}
    // `range` counts UTF-16 units; the return key arrives as "\n".
    virtual bool shouldChangeTextInRange(TextView& textView, gfx::Range range,
                                         const std::string& replacement) {
        return true;
    }
    virtual void textViewDidChange(TextView& textView) {}
};

}  // namespace kit
