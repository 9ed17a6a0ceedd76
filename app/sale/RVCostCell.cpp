/*
 * Builds a cost item's cell in code, fills it and works out its row height. The height is computed
 * from the text alone and needs no cell, so the layout in buildCell and the sum in
 * rowOfHightForCost must be changed together.
 */
#include "sale/RVCostCell.h"

#include "foundation/ColorHelpers.h"
#include "foundation/JsonRead.h"
#include "kit/Label.h"
#include "kit/Screen.h"
#include "kit/TextView.h"
#include "sale/CellNib.h"
#include "sale/OlderPageMetrics.h"

namespace ravo {

namespace {

std::string itemText(const nlohmann::json& item, const char* key) {
    // Missing or empty text gives an empty string, so a reused cell loses its old words.
    const std::string* text = nonEmptyText(jsonField(item, key));
    return text ? *text : std::string();
}

std::shared_ptr<RVCostCell> buildCell() {
    const double width = kit::Screen::bounds().width();
    auto cell = std::make_shared<RVCostCell>(kit::Rect(0, 0, width, 80), RVCostCell::kReuseIdentifier);
    auto band = std::make_shared<kit::View>(kit::Rect(0, 0, width, 10));
    cell->contentView()->addSubview(band);
    cell->headerView = band;
    auto title = std::make_shared<kit::Label>(kit::Rect(10, 12, width - 20, 22));
    title->setFont(gfx::Font::systemFont(15));
    // The cell keeps weak pointers, so the content view is what owns the subviews.
    cell->contentView()->addSubview(title);
    cell->CostTitle = title;
    auto text = std::make_shared<kit::TextView>(kit::Rect(5, 36, 310, 30));
    text->setFont(gfx::Font::systemFont(12));
    text->setTextColor(gfx::Color::fromRGB255(0x66, 0x66, 0x66));
    text->setEditable(false);
    cell->contentView()->addSubview(text);
    cell->textView = text;
    return cell;
}

}  // namespace

void RVCostCell::registerNib() {
    registerCellNib<RVCostCell>("RVCostCell", buildCell);
}

std::shared_ptr<RVCostCell> RVCostCell::create() {
    return loadCell<RVCostCell>("RVCostCell");
}

void RVCostCell::setDataSourceForCost(const nlohmann::json& item) {
    if (auto band = headerView.lock()) band->setBackgroundColor(ColorRGBWithString("f5f5f5"));
    if (auto title = CostTitle.lock()) title->setText(itemText(item, "Title"));
    auto text = textView.lock();
    if (!text) return;
    // The text goes in before contentSize is read, as the new height follows from it.
    text->setText(itemText(item, "Desc"));
    const kit::Rect frame = text->frame();
    text->setFrame(kit::Rect(frame.x(), frame.y(), frame.width(), text->contentSize().height + 10));
    text->setScrollEnabled(false);
}

float RVCostCell::rowOfHightForCost(const nlohmann::json& item) {
    // A text 45 points high gives a row of 105: the text view starts at 36, which leaves 24 points
    // below the measured text.
    return float(charWrappedSize(itemText(item, "Desc"), gfx::Font::systemFont(12), 300, 2000).height + 20 + 40);
}

}  // namespace ravo
