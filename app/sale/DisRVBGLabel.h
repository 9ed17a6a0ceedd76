#pragma once

#include <string>

#include "gfx/AttributedString.h"
#include "gfx/Color.h"
#include "kit/Label.h"

namespace ravo {

// A discount mark from one text: a bordered label (#ed6d00 at 70 %) whose first character is
// white on an orange block and the rest orange. The same look whether made in code or in an
// interface file.
class DisRVBGLabel : public kit::Label {
public:
    explicit DisRVBGLabel(const kit::Rect& frame = kit::Rect());
    void awakeFromNib() override;

    void initStateLabel();
    // Shows `text` (at least one character) and takes the size of the text in 17 points.
    void setDicLabel(const std::string& text);
    // `first` in 17 points, white on `color`, then `last` in orange.
    static gfx::AttributedString getFormatedAttTimeWithColor(const gfx::Color& color, const std::string& first,
                                                             const std::string& last);
};

}  // namespace ravo
