/*
 * Builds the message row in code and registers the builder under the cell's nib name, which
 * initWithStyle later uses to load a cell.
 */
#include "account/systemMessageCell.h"

#include "account/AccountNibViews.h"
#include "kit/Label.h"
#include "kit/Screen.h"
#include "parts/RVBaseImageView.h"

namespace ravo {

namespace {

constexpr double kHeight = 56;

std::shared_ptr<systemMessageCell> buildCell() {
    const double width = kit::Screen::bounds().width();
    auto cell = std::make_shared<systemMessageCell>(kit::Rect(0, 0, width, kHeight),
                                                    systemMessageCell::kReuseIdentifier);
    // The 40 point icon is centred in the 56 point row: (56 - 40) / 2 = 8.
    auto icon = std::make_shared<RVBaseImageView>(kit::Rect(10, 8, 40, 40));
    cell->contentView()->addSubview(icon);
    // The text starts 10 points after the icon's right edge at 50 and leaves 40 points free at the
    // right: on a 320 point screen it runs from 60 to 280.
    auto title = nibLabel(kit::Rect(60, 8, width - 100, 20), "", 15, "#333333");
    auto date = nibLabel(kit::Rect(60, 32, width - 100, 16), "", 12, "#999999");
    cell->contentView()->addSubview(title);
    cell->contentView()->addSubview(date);
    // These pointers are weak. The content view keeps the three views alive.
    cell->imageLeft = icon;
    cell->lblTitle = title;
    cell->lblDate = date;
    return cell;
}

}  // namespace

void systemMessageCell::registerNib() {
    registerCellNib(kNibName, buildCell);
}

std::shared_ptr<systemMessageCell> systemMessageCell::initWithStyle(kit::TableViewCellStyle,
                                                                    const std::string&) {
    return loadCell<systemMessageCell>(kNibName, kReuseIdentifier);
}

}  // namespace ravo
