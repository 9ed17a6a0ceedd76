#pragma once

#include <string>

#include "gfx/Color.h"
#include "kit/TextView.h"

namespace kit {

// A text view that shows a grey placeholder while its text is empty.
class PlaceholderTextView : public TextView {
public:
    using TextView::TextView;

    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(const std::string& placeholder);
    const gfx::Color& placeholderColor() const { return placeholderColor_; }
    void setPlaceholderColor(const gfx::Color& color);

protected:
    void drawContents(const Rect& bounds) override;

private:
    std::string placeholder_;
    gfx::Color placeholderColor_ = gfx::Color::white(0.7);
};

}  // namespace kit
