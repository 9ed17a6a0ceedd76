/*
 * Builds the shared pieces of the area's screens in code: a root view with its table, and labels
 * for cells. Both leave their own background clear, so the colour behind them shows.
 */
#include "orders/OrderNibs.h"

#include "kit/Label.h"
#include "kit/Screen.h"

namespace ravo {

TableScreen makeTableScreen(const gfx::Color& background) {
    const kit::Rect frame = kit::Screen::applicationFrame();
    auto root = std::make_shared<kit::View>(kit::Rect(0, 0, frame.width(), frame.height() - 44));
    root->setBackgroundColor(background);
    auto table = std::make_shared<kit::TableView>(root->bounds(), kit::TableViewStyle::Plain);
    // The table starts at the root's bounds and stretches with it, so it still fills the root
    // after a resize.
    table->setAutoresizingMask(kit::AutoresizingMask::FlexibleWidth | kit::AutoresizingMask::FlexibleHeight);
    table->setBackgroundColor(gfx::Color::clear());
    root->addSubview(table);
    return {root, table};
}

std::shared_ptr<kit::Label> addCellLabel(kit::TableViewCell& cell, const kit::Rect& frame,
                                         const gfx::Font& font, const gfx::Color& colour) {
    auto label = std::make_shared<kit::Label>(frame);
    label->setFont(font);
    label->setTextColor(colour);
    label->setBackgroundColor(gfx::Color::clear());
    cell.contentView()->addSubview(label);
    return label;
}

}  // namespace ravo
