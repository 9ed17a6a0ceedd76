/*
 * Builds the root view and table for the interface files that ScreenNib.h registers.
 */
#include "sale/ScreenNib.h"

#include "kit/Screen.h"

namespace ravo {

TableRoot makeTableRoot(double barHeight, const gfx::Color& background) {
    const kit::Rect bounds = kit::Screen::bounds();
    TableRoot parts;
    parts.root = std::make_shared<kit::View>(bounds);
    parts.root->setBackgroundColor(background);
    // The table stops short of the strip: a 667 high screen with a bar of 49 gives a table 618
    // high. The flexible mask then stretches the table with the root while the strip keeps its 49.
    parts.table = std::make_shared<kit::TableView>(kit::Rect(0, 0, bounds.width(), bounds.height() - barHeight),
                                                   kit::TableViewStyle::Plain);
    parts.table->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    parts.table->setAutoresizingMask(kit::AutoresizingMask::FlexibleWidth | kit::AutoresizingMask::FlexibleHeight);
    parts.root->addSubview(parts.table);
    return parts;
}

}  // namespace ravo
