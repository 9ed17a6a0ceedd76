/*
 * Lays out a favourite's row and registers the builder under the nib name. The cell has no fill
 * method: the builder only exposes the picture and the labels as weak members, which the code that
 * fills the row must lock first.
 */
#include "account/MyAttentionCell.h"

#include "account/AccountNibViews.h"
#include "kit/Label.h"
#include "kit/Screen.h"
#include "parts/RVBaseImageView.h"

namespace ravo {

namespace {

// The picture's height of 101 with 10 above and below.
constexpr double kHeight = 121;

// The picture at the left, the name over the price and the price cut at the right.
std::shared_ptr<MyAttentionCell> buildCell() {
    const double width = kit::Screen::bounds().width();
    auto cell = std::make_shared<MyAttentionCell>(kit::Rect(0, 0, width, kHeight), MyAttentionCell::kReuseIdentifier);
    auto picture = std::make_shared<RVBaseImageView>(kit::Rect(10, 10, 134, 101));
    cell->contentView()->addSubview(picture);
    // The text column begins 10 after the picture (10 + 134 + 10 = 154) and ends 10 before the
    // right edge: a width of 320 leaves 156.
    auto title = nibLabel(kit::Rect(154, 10, width - 164, 44), "", 15, "#333333");
    title->setNumberOfLines(2);
    auto price = nibLabel(kit::Rect(154, 62, width - 164, 22), "", 17, "#ff6600");
    auto cut = nibLabel(kit::Rect(154, 88, width - 164, 18), "", 12, "#44b549");
    for (const auto& label : {title, price, cut}) cell->contentView()->addSubview(label);
    cell->imageWithProduct = picture;
    cell->lblTitle = title;
    cell->lblPrice = price;
    cell->lblCutPrice = cut;
    return cell;
}

}  // namespace

void MyAttentionCell::registerNib() {
    registerCellNib(kNibName, buildCell);
}

}  // namespace ravo
