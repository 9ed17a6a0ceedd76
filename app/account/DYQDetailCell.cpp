/*
 * Shows a voucher's usage record in a wrapping label and computes the row height that fits it. The
 * static height method and setDataSource() share recordOf() and measure(), so a table can ask for
 * the height before a cell exists and get one that matches the label. Font size, width and
 * wrapping therefore have to stay in step between buildCell() and measure().
 */
#include "account/DYQDetailCell.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "account/AccountNibViews.h"
#include "foundation/Conversion.h"
#include "foundation/JsonRead.h"
#include "foundation/TextHelpers.h"
#include "kit/Label.h"
#include "kit/Screen.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "DYQDetailCell";
constexpr double kTextWidth = 280;
// The upper bound given to the measurement, not a height the label normally has.
constexpr double kTextHeight = 2000;
constexpr double kMinimumHeight = 44;

std::shared_ptr<DYQDetailCell> buildCell() {
    auto cell = std::make_shared<DYQDetailCell>(kit::Rect(0, 0, kit::Screen::bounds().width(), kMinimumHeight),
                                                DYQDetailCell::kReuseIdentifier);
    auto label = nibLabel(kit::Rect(20, 10, kTextWidth, 24), "", 16, "#666666");
    // Zero lifts the line limit, so the whole record can wrap.
    label->setNumberOfLines(0);
    label->setLineBreakMode(gfx::LineBreakMode::CharWrap);
    cell->contentView()->addSubview(label);
    cell->DetailLbl = label;
    return cell;
}

// An absent voucher or a field without a text value gives an empty record.
std::string recordOf(const JsonValue& voucher) {
    return voucher ? toString(jsonField(*voucher, "QuanRecode")).value_or("") : std::string();
}

gfx::Size measure(const std::string& record) {
    return sizeofWithFont(record, gfx::Font::systemFont(16), {kTextWidth, kTextHeight});
}

}  // namespace

void DYQDetailCell::registerNib() {
    registerCellNib(kNibName, buildCell);
}

std::shared_ptr<DYQDetailCell> DYQDetailCell::create() {
    return loadCell<DYQDetailCell>(kNibName, kReuseIdentifier);
}

void DYQDetailCell::setDataSource(const JsonValue& voucher) {
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    auto label = DetailLbl.lock();
    if (!label) return;
    const std::string record = recordOf(voucher);
    label->setText(record);
    const gfx::Size size = measure(record);
    // Only the size changes; the origin stays at the (20, 10) set by the builder.
    label->setFrame(kit::Rect(label->frame().origin, size));
}

double DYQDetailCell::rowForHightWithDict(const JsonValue& voucher) {
    // The 20 covers the label's top offset of 10 and as much below: a text 60 high gives 80, while
    // one 19 high gives 39 and is raised to 44.
    return std::max(measure(recordOf(voucher)).height + 20, kMinimumHeight);
}

}  // namespace ravo
