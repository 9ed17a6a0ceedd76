/*
 * Builds the included-item row in code and fills it from the server's values.
 * setDataWithOtherProduct() sets the texts and fits the description label to its text, while
 * getDescHeightWithStr() measures the same text without a cell, so the table can size the row.
 * Both rest on the same width and 14-point font, which have to change together.
 */
#include "detail/RVSTOtherProductCell.h"

#include "foundation/Conversion.h"
#include "foundation/TextHelpers.h"
#include "kit/Label.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "model/RVOtherProduct.h"
#include "parts/NibLabel.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVSTOtherProductCell";

kit::Nib::Objects buildCell(const std::shared_ptr<kit::Object>&) {
    const double width = kit::Screen::applicationFrame().width();
    auto cell = std::make_shared<RVSTOtherProductCell>(kit::Rect(0, 0, width, 110),
                                                       RVSTOtherProductCell::kReuseIdentifier);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    auto& content = *cell->contentView();
    cell->lblName = nibLabel(content, kit::Rect(25, 10, width - 50, 20), 15, "#333333");
    nibLabel(content, kit::Rect(25, 34, 40, 18), 12, "#999999", "价格");
    cell->lblPrice = nibLabel(content, kit::Rect(65, 34, 70, 18), 14, "#ff6600");
    cell->lblUnit = nibLabel(content, kit::Rect(135, 34, 80, 18), 12, "#999999");
    nibLabel(content, kit::Rect(25, 56, 60, 18), 12, "#999999", "使用时间");
    cell->lblUseDate = nibLabel(content, kit::Rect(85, 56, width - 110, 18), 12, "#666666");
    // The description starts as one 17-point line at the bottom of the 110-point row; the screen's
    // secondTabHeight() adds what a longer text needs beyond 17.
    auto description =
        nibLabel(content, kit::Rect(25, 80, RVSTOtherProductCell::kDescriptionWidth, 17), 14, "#666666");
    description->setNumberOfLines(0);
    cell->lblDesc = description;
    return {cell};
}

// A value that gives no text becomes an empty string, so a reused cell drops its old text.
std::string text(const JsonValue& value) {
    return toString(value.get()).value_or("");
}

}  // namespace

void RVSTOtherProductCell::registerNib() {
    kit::Nib::registerNib(kNibName, buildCell);
}

std::shared_ptr<RVSTOtherProductCell> RVSTOtherProductCell::create() {
    return kit::Nib::loadFirst<RVSTOtherProductCell>(kNibName);
}

void RVSTOtherProductCell::setDataWithOtherProduct(const RVOtherProduct& item) {
    if (auto name = lblName.lock()) name->setText(text(item.Name));
    if (auto price = lblPrice.lock()) price->setText(text(item.Price));
    if (auto unit = lblUnit.lock()) unit->setText(text(item.Unit));
    if (auto date = lblUseDate.lock()) date->setText(text(item.UserTime));
    if (auto description = lblDesc.lock()) {
        description->setText(text(item.Desc));
        const kit::Rect frame = description->frame();
        // sizeToFit() can leave the label narrower than before, so the full width is restored
        // first; otherwise a reused cell could wrap its next text too early.
        description->setFrame(kit::Rect(frame.x(), frame.y(), kDescriptionWidth, frame.height()));
        description->sizeToFit();
    }
}

// The huge height limit leaves the text free to wrap onto as many lines as it needs.
float RVSTOtherProductCell::getDescHeightWithStr(const std::string& text) {
    return static_cast<float>(
        sizeofWithFont(text, gfx::Font::systemFont(14), {kDescriptionWidth, 1e7}).height);
}

}  // namespace ravo
