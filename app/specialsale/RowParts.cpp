/*
 * Adds the line at the bottom of a row as a subview of that row.
 */
#include "specialsale/RowParts.h"

#include "foundation/RVBottomCellView.h"
#include "kit/View.h"

namespace ravo {

std::shared_ptr<RVBottomCellView> addBottomRule(kit::View& row) {
    const kit::Rect bounds = row.bounds();
    // A row 44 high gets its rule at y 43; the flexible top margin below keeps it on the bottom
    // edge when the row grows.
    auto rule = std::make_shared<RVBottomCellView>(kit::Rect(0, bounds.height() - 1, bounds.width(), 1));
    rule->setAutoresizingMask(kit::AutoresizingMask::FlexibleTopMargin | kit::AutoresizingMask::FlexibleWidth);
    row.addSubview(rule);
    return rule;
}

}  // namespace ravo
