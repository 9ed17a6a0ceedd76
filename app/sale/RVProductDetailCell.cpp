/*
 * Builds a row with a single text label and a disclosure arrow, and fills it from the "Value"
 * field of a JSON object. The content view holds the label; TextLabel is a weak pointer to it, set
 * by the builder, so a cell made without the builder ignores a fill.
 */
#include "sale/RVProductDetailCell.h"

#include "foundation/Conversion.h"
#include "foundation/JsonRead.h"
#include "kit/Label.h"
#include "kit/Screen.h"
#include "sale/CellNib.h"
#include "sale/RowParts.h"

namespace ravo {

namespace {

std::shared_ptr<RVProductDetailCell> buildCell() {
    const double width = kit::Screen::bounds().width();
    auto cell = std::make_shared<RVProductDetailCell>(kit::Rect(0, 0, width, 44),
                                                      RVProductDetailCell::kReuseIdentifier);
    // Ends 30 points before the right edge, which leaves room for the disclosure arrow.
    auto label = std::make_shared<kit::Label>(kit::Rect(10, 0, width - 40, 44));
    label->setFont(gfx::Font::systemFont(14));
    label->setTextColor(gfx::Color::fromRGB255(0x33, 0x33, 0x33));
    cell->contentView()->addSubview(label);
    cell->TextLabel = label;
    cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
    addBottomRule(*cell);
    return cell;
}

}  // namespace

void RVProductDetailCell::registerNib() {
    registerCellNib<RVProductDetailCell>("RVProductDetailCell", buildCell);
}

std::shared_ptr<RVProductDetailCell> RVProductDetailCell::create() {
    return loadCell<RVProductDetailCell>("RVProductDetailCell");
}

void RVProductDetailCell::setDataSource(const nlohmann::json& dictionary) {
    auto label = TextLabel.lock();
    if (!label) return;
    const nlohmann::json* value = jsonField(dictionary, "Value");
    // An absent value still sets an empty text, otherwise a reused cell would go on showing its
    // previous row.
    label->setText(isJsonNull(value) ? std::string() : toString(value).value_or(""));
}

}  // namespace ravo
