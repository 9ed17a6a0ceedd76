/*
 * Shows a product's recommendation text under a title, cut to eight lines until the service's
 * ClickMoreCell flag is set. The fill and the row height both go through measure() and
 * shownHeight(), which keeps label and row in step. The flag lives in the service, not in the
 * cell, so after it changes the table has to ask for heights again and refill the cell.
 */
#include "sale/RVProductTJResonCell.h"

#include "api/RVProductDetailService.h"
#include "foundation/JsonRead.h"
#include "kit/Label.h"
#include "kit/Screen.h"
#include "model/ProductDetail.h"
#include "parts/RVBottomCellView.h"
#include "sale/CellNib.h"
#include "sale/OlderPageMetrics.h"
#include "sale/RowParts.h"

namespace ravo {

namespace {

constexpr double kTextWidth = 300;
constexpr double kTextTop = 42;
// Lines a long text keeps while collapsed; it is also the threshold for being long.
constexpr int kCollapsedLines = 8;

// One measurement of a text: its full size, the height of one line in the same font, and whether
// it reaches the collapse limit.
struct Measures {
    gfx::Size text;
    double line = 0;
    bool isLong = false;
};

Measures measure(const std::string& text) {
    const gfx::Font font = gfx::Font::systemFont(14);
    Measures m;
    m.text = charWrappedSize(text, font, kTextWidth, 1000000);
    m.line = oneLineHeight(font);
    // With a line of 17 the limit is 136: a ten-line text of 170 is long, one of 119 is not. A
    // text of exactly 136 counts as long too, but looks the same collapsed or open.
    m.isLong = m.text.height >= kCollapsedLines * m.line;
    return m;
}

// The height the text is given: eight lines while a long text is collapsed.
double shownHeight(const Measures& m, const RVProductDetailService& service) {
    // Collapsing needs both an unset flag and a long text; a short one keeps its own height, so it
    // is not padded to eight lines.
    return !service.ClickMoreCell && m.isLong ? kCollapsedLines * m.line : m.text.height;
}

std::shared_ptr<RVProductTJResonCell> buildCell() {
    const double width = kit::Screen::bounds().width();
    auto cell = std::make_shared<RVProductTJResonCell>(kit::Rect(0, 0, width, 100),
                                                       RVProductTJResonCell::kReuseIdentifier);
    auto title = std::make_shared<kit::Label>(kit::Rect(10, 12, 200, 20));
    title->setFont(gfx::Font::systemFont(15));
    title->setText("推荐理由");
    cell->contentView()->addSubview(title);
    cell->TJResultLabel = title;
    auto reason = std::make_shared<kit::Label>(kit::Rect(10, kTextTop, kTextWidth, 40));
    reason->setFont(gfx::Font::systemFont(14));
    reason->setTextColor(gfx::Color::fromRGB255(0x66, 0x66, 0x66));
    reason->setNumberOfLines(0);
    // Has to match charWrappedSize() in measure(); wrapping by words could need more lines than
    // were measured.
    reason->setLineBreakMode(gfx::LineBreakMode::CharWrap);
    cell->contentView()->addSubview(reason);
    cell->TjResonLabel = reason;
    cell->bottomCellView = addBottomRule(*cell);
    return cell;
}

}  // namespace

void RVProductTJResonCell::registerNib() {
    registerCellNib<RVProductTJResonCell>("RVProductTJResonCell", buildCell);
}

std::shared_ptr<RVProductTJResonCell> RVProductTJResonCell::create() {
    return loadCell<RVProductTJResonCell>("RVProductTJResonCell");
}

// Reads the "Value" of the first entry and ignores later ones. No entries, a missing value and an
// empty text all give an empty string, which both callers take as having no reason.
std::string RVProductTJResonCell::reasonText(const ProductDetail& product) {
    const auto entries = jsonElements(product.TuiJianReasonDesc.get());
    if (entries.empty()) return {};
    const std::string* text = nonEmptyText(jsonField(*entries.front(), "Value"));
    return text ? *text : std::string();
}

void RVProductTJResonCell::setDataSource(const ProductDetail& product, const RVProductDetailService& service) {
    const std::string text = reasonText(product);
    // Hidden for good once a product without a reason filled it, as the screens expect.
    if (text.empty()) setHidden(true);
    const Measures m = measure(text);
    if (auto label = TjResonLabel.lock()) {
        const kit::Rect frame = label->frame();
        // The width shrinks to the measured text, and the height gets 20 more than the shown
        // lines: 136 becomes 156.
        label->setFrame(kit::Rect(frame.x(), kTextTop, m.text.width, shownHeight(m, service) + 20));
        label->setText(text);
    }
    if (auto rule = bottomCellView.lock()) {
        const kit::Rect frame = rule->frame();
        // Follows the row's height, which differs between collapsed and open.
        rule->setFrame(kit::Rect(frame.x(), this->frame().height() - 1, frame.width(), 1));
    }
}

double RVProductTJResonCell::rowOfHight(const ProductDetail& product, const RVProductDetailService& service) {
    const std::string text = reasonText(product);
    // A row of no height, matching the cell that setDataSource() hides for the same product.
    if (text.empty()) return 0;
    // The 60 covers the title area above the text and the margin below: a collapsed text of 136
    // gives a row of 196, and the same text of 170 opened gives 230.
    return shownHeight(measure(text), service) + 60;
}

}  // namespace ravo
