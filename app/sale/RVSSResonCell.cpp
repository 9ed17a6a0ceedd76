/*
 * Shows the recommendation and works out the height its row needs. `rowOfCell` writes the cleaned
 * reason back into the product, and `setDataSource` only reads it, so the height has to be asked
 * for before the fill for the cleaned text to appear. Both measure with `reasonSize`, which keeps
 * the row and the text view in step.
 */
#include "sale/RVSSResonCell.h"

#include <limits>

#include "foundation/ColorHelpers.h"
#include "foundation/TextHelpers.h"
#include "kit/Label.h"
#include "kit/Screen.h"
#include "kit/TextView.h"
#include "model/RVTemaiProductDetail5_3.h"
#include "parts/RVBottomCellView.h"
#include "sale/CellNib.h"
#include "sale/RowParts.h"
#include "sys/RunLoop.h"
#include "sys/Text.h"

namespace ravo {

namespace {

// Font and width must match the text view's (14 points, screen width less 20), or lines would wrap
// differently from what was measured.
gfx::Size reasonSize(const std::string& reason) {
    return sizeofWithFont(reason, gfx::Font::systemFont(14),
                          {kit::Screen::bounds().width() - 20, std::numeric_limits<double>::max()});
}

std::shared_ptr<RVSSResonCell> buildCell() {
    const double width = kit::Screen::bounds().width();
    auto cell = std::make_shared<RVSSResonCell>(kit::Rect(0, 0, width, 80), RVSSResonCell::kReuseIdentifier);
    auto title = std::make_shared<kit::Label>(kit::Rect(10, 8, width - 20, 22));
    title->setFont(gfx::Font::systemFont(15));
    title->setText("推荐理由");
    cell->contentView()->addSubview(title);
    cell->titleLabel = title;
    auto text = std::make_shared<kit::TextView>(kit::Rect(10, 30, width - 20, 40));
    text->setFont(gfx::Font::systemFont(14));
    text->setEditable(false);
    text->setScrollEnabled(false);
    text->setTextContainerInset({0, 0, 0, 0});
    cell->contentView()->addSubview(text);
    cell->textView = text;
    cell->bottomCellView = addBottomRule(*cell);
    return cell;
}

}  // namespace

void RVSSResonCell::registerNib() {
    registerCellNib<RVSSResonCell>("RVSSResonCell", buildCell);
}

std::shared_ptr<RVSSResonCell> RVSSResonCell::create() {
    return loadCell<RVSSResonCell>("RVSSResonCell");
}

double RVSSResonCell::rowOfCell(RVTemaiProductDetail5_3& product) {
    // The first pass also turns a missing reason into an empty string, so the dereferences below
    // are valid. "<p>A<br />B</p>" leaves this loop as " A B ".
    for (const char* markup : {"<br />", "<p>", "</p>", "&nbsp;"})
        product.Reason = sys::replaceAll(product.Reason.value_or(""), markup, " ");
    // Whatever markup is left is never shown as such.
    product.Reason = plainTextOfMarkup(*product.Reason);
    // A text 34 points high gives a row of 78.
    return reasonSize(*product.Reason).height + 44;
}

void RVSSResonCell::setDataSource(const RVTemaiProductDetail5_3& product) {
    if (auto title = titleLabel.lock()) title->setTextColor(gfx::Color::black());
    const std::string reason = product.Reason.value_or("");
    const gfx::Size size = reasonSize(reason);
    if (auto text = textView.lock()) {
        text->setTextColor(ColorRGBWithString("#666666"));
        text->setText(reason);
        const kit::Rect frame = text->frame();
        text->setFrame(kit::Rect(frame.x(), frame.y(), kit::Screen::bounds().width() - 20, size.height + 19));
    }
    setHidden(reason.empty());
    // Placed in a later turn of the main loop, so that the rule follows the height the cell has by
    // then: at 78 points it sits at y = 77. The weak reference covers a cell that is gone before
    // that.
    sys::RunLoop::main().post([weak = kit::weakOf(this)] {
        auto self = weak.lock();
        if (!self) return;
        if (auto rule = self->bottomCellView.lock()) {
            const kit::Rect bounds = self->bounds();
            rule->setFrame(kit::Rect(0, bounds.height() - 1, bounds.width(), 1));
        }
    });
}

}  // namespace ravo
