#pragma once

#include <memory>

#include "kit/SearchBar.h"

namespace ravo {

// A search bar stripped to its field: the bar's background view is removed and the field loses
// its magnifier, its background image and colour and fills the bar's width, 44 points high.
class RVSearchBar : public kit::SearchBar {
public:
    explicit RVSearchBar(const kit::Rect& frame = kit::Rect());
    void awakeFromNib() override;
    // Keeps the restyled field over the bar's whole width after the bar's own layout.
    void layoutSubviews() override;
    // Draws nothing of its own: the look comes from the restyled subviews.
    void drawOwnContent(gfx::Canvas& canvas) const override {}

    // The container's first subview once the background is gone (not necessarily a field).
    std::shared_ptr<kit::View> textField;

private:
    void initLayout();
    void placeField();

    bool restyled_ = false;
};

}  // namespace ravo
