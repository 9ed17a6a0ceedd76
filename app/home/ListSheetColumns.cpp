/*
 * Splits the part of a sheet below a given offset into two table views and adds both to it.
 */
#include "home/ListSheetColumns.h"

#include "foundation/ColorHelpers.h"
#include "kit/TableView.h"

namespace ravo {

namespace {

constexpr double kLeftWidth = 110;

}  // namespace

ListSheetColumns addListSheetColumns(kit::View& sheet, double top) {
    // Read once, so the lists fit the size at the time of the call: a 320-point sheet gives the
    // right one 210.
    const kit::Rect bounds = sheet.bounds();
    const double height = bounds.height() - top;
    ListSheetColumns columns;
    columns.left = std::make_shared<kit::TableView>(kit::Rect(0, top, kLeftWidth, height));
    columns.right =
        std::make_shared<kit::TableView>(kit::Rect(kLeftWidth, top, bounds.width() - kLeftWidth, height));
    columns.left->setBackgroundColor(ColorRGBWithString("#eeeeee"));
    sheet.addSubview(columns.left);
    sheet.addSubview(columns.right);
    return columns;
}

}  // namespace ravo
