/*
 * Shows a product's offers as a run of small tags built anew at each fill, after a fixed title.
 * setDataSource() places the mobile-price badge first and then the tips, carrying one x/y position
 * from tag to tag and measuring each text to find the next place. The row's height is computed
 * separately by rowHigths(), from the product alone, so changes to the line step or the wrapping
 * must be checked against it.
 */
#include "sale/RVProductActiveCell.h"

#include <limits>

#include "foundation/ColorHelpers.h"
#include "foundation/Conversion.h"
#include "foundation/JsonRead.h"
#include "foundation/TextHelpers.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/Screen.h"
#include "model/ProductDetail.h"
#include "parts/DisRVLabel.h"
#include "parts/RVBottomCellView.h"
#include "sale/CellNib.h"
#include "sale/OlderPageMetrics.h"
#include "sale/RowParts.h"
#include "sys/NumberScan.h"

namespace ravo {

namespace {

constexpr double kTagHeight = 21;
constexpr double kFirstX = 80;
constexpr double kLineX = 70;
constexpr double kWrapX = 320;

// The price arrives as text and counts when its integer part is above zero.
bool hasMobilePrice(const ProductDetail& product) {
    return sys::integerValue(product.MobilePrice) > 0;
}

std::shared_ptr<RVProductActiveCell> buildCell() {
    const double width = kit::Screen::bounds().width();
    auto cell =
        std::make_shared<RVProductActiveCell>(kit::Rect(0, 0, width, 44), RVProductActiveCell::kReuseIdentifier);
    auto title = std::make_shared<kit::Label>(kit::Rect(10, 12, 60, 21));
    title->setFont(gfx::Font::systemFont(14));
    title->setTextColor(gfx::Color::fromRGB255(0x99, 0x99, 0x99));
    title->setText("优惠活动");
    cell->contentView()->addSubview(title);
    cell->bottomCellView = addBottomRule(*cell);
    return cell;
}

}  // namespace

void RVProductActiveCell::registerNib() {
    registerCellNib<RVProductActiveCell>("RVProductActiveCell", buildCell);
}

std::shared_ptr<RVProductActiveCell> RVProductActiveCell::create() {
    return loadCell<RVProductActiveCell>("RVProductActiveCell");
}

// Goes by the number of tips and measures no text, so it needs no cell. The first line of tags
// ends at 14 + 21 = 35, inside 44; a second one ends at 14 + 24 + 21 = 59, inside 75.
double RVProductActiveCell::rowHigths(const ProductDetail& product) {
    return hasMobilePrice(product) && jsonElements(product.CheapTips.get()).size() > 2 ? 75 : 44;
}

void RVProductActiveCell::setDataSource(const ProductDetail& product) {
    // A reused cell still carries the tags of its previous product. tags_ remembers them so that
    // they can be taken out without touching the title or the bottom rule.
    for (const auto& tag : tags_) tag->removeFromSuperview();
    tags_.clear();
    const gfx::Font font = gfx::Font::systemFont(14);
    double x = kFirstX;
    double y = 14;
    if (hasMobilePrice(product)) {
        auto tag = std::make_shared<DisRVLabel>();
        tag->setText("手机特惠");
        tag->setBackgroundColor(UIColorFromRGB(0x00BBDD, 1));
        // The badge's orange does not read on its blue: white, as on the other filled badges.
        tag->setTextColor(gfx::Color::whiteColor());
        tag->layer().setBorderColor(UIColorFromRGB(0x00BBDD, 1));
        tag->setFont(font);
        const double width = sizeofWithFont("手机特惠", font, {200, std::numeric_limits<double>::max()}).width;
        tag->setFrame(kit::Rect(x, y, width + 5, kTagHeight));
        contentView()->addSubview(tag);
        tags_.push_back(tag);
        // The frame is 5 wider than the text and the step 10 wider, which leaves a gap of 5: a
        // text 56 wide fills 80 to 141 and the next tag starts at 146.
        x += width + 10;
    }
    for (const nlohmann::json* tip : jsonElements(product.CheapTips.get())) {
        const std::string text = toString(tip).value_or("");
        auto tag = std::make_shared<DisRVLabel>();
        tag->setText(text);
        // Measured within 200 points, so one long tip cannot push the following tags further than
        // that plus the gap.
        const double width = charWrappedSize(text, font, 200, 10000000).width;
        tag->setFrame(kit::Rect(x, y, width + 5, kTagHeight));
        contentView()->addSubview(tag);
        tags_.push_back(tag);
        // The tag that passes x 320 stays on its line; the next one starts the new line.
        if (x > kWrapX) {
            // x is still the left edge of the tag just placed. A tag starting at 325 stays where
            // it is and the next goes to x 70, y 38; one starting at 318 does not wrap, even if it
            // ends past 320.
            x = kLineX;
            y += 24;
        } else {
            x += width + 10;
        }
    }
    // The cell is built 44 high but its row may be 75, so the rule is put back on the last point
    // of the current bounds.
    if (auto rule = bottomCellView.lock()) {
        const kit::Rect bounds = this->bounds();
        rule->setFrame(kit::Rect(0, bounds.height() - 1, bounds.width(), 1));
    }
}

}  // namespace ravo
