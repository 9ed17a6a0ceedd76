/*
 * Lays out a voucher card in code and fills it from a JSON record. registerNib() stores the
 * builder under the nib name, create() loads a cell through it, and setDataSource() then writes
 * the texts. The cell reaches its labels through weak pointers set by the builder, so a cell made
 * without it takes the same calls and shows nothing. Each fill rewrites all five text labels, so a
 * reused cell keeps no text of its former voucher.
 */
#include "account/DYJTableViewCell.h"

#include <nlohmann/json.hpp>

#include "account/AccountNibViews.h"
#include "foundation/ColorHelpers.h"
#include "foundation/Conversion.h"
#include "foundation/JsonRead.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/Screen.h"
#include "sys/Text.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "DYJTableViewCell";
constexpr double kHeight = 100;
// Counted in code points, the length of a date such as 2015-06-30.
constexpr std::size_t kDateLength = 10;

// The card: a coloured block with the amount at the left, the texts at the right.
std::shared_ptr<DYJTableViewCell> buildCell() {
    const double width = kit::Screen::bounds().width();
    auto cell = std::make_shared<DYJTableViewCell>(kit::Rect(0, 0, width, kHeight),
                                                   DYJTableViewCell::kReuseIdentifier);
    cell->setBackgroundColor(gfx::Color::clear());
    auto card = std::make_shared<kit::View>(kit::Rect(10, 0, width - 20, kHeight));
    card->setBackgroundColor(gfx::Color::whiteColor());
    card->layer().setCornerRadius(4);
    // Clips the square corners of the coloured block to the card's rounded ones.
    card->layer().setMasksToBounds(true);
    cell->contentView()->addSubview(card);
    auto block = std::make_shared<kit::View>(kit::Rect(0, 0, 100, kHeight));
    block->setBackgroundColor(ColorRGBWithString("#ff6600"));
    card->addSubview(block);
    auto amount = nibLabel(kit::Rect(0, 30, 100, 40), "", 14, "#ffffff");
    amount->setTextAlignment(gfx::TextAlignment::Center);
    block->addSubview(amount);
    // Placed in the card, which is 20 narrower than the screen: at a width of 320 the image spans
    // 240 to 290 of 300. It gets no picture here, and setDataSource() leaves it alone.
    auto state = std::make_shared<kit::ImageView>(kit::Rect(width - 80, 0, 50, 50));
    card->addSubview(state);
    // A label without text serves as a vertical rule one point wide; the background colour set
    // next is what draws it, since nibLabel() leaves it clear.
    auto line = nibLabel(kit::Rect(100, 0, 1, kHeight), "", 1, "#dddddd");
    line->setBackgroundColor(ColorRGBWithString("#dddddd"));
    card->addSubview(line);

    // The texts start at 110 in the card, so this leaves 10 at its right edge: 320 gives 180,
    // ending at 290 of 300.
    const double textWidth = width - 140;
    auto code = nibLabel(kit::Rect(110, 8, textWidth, 20), "", 14, "#333333");
    auto desc = nibLabel(kit::Rect(110, 30, textWidth, 20), "", 13, "#ff6600");
    auto area = nibLabel(kit::Rect(110, 52, textWidth, 18), "", 12, "#999999");
    auto range = nibLabel(kit::Rect(110, 72, textWidth, 18), "", 12, "#999999");
    for (const auto& label : {code, desc, area, range}) card->addSubview(label);

    // The local pointers end with this function; from then on the weak members lock only while the
    // view tree holds the views.
    cell->DisamountLbl = amount;
    cell->stateImageV = state;
    cell->labelLine = line;
    cell->DiscountLbl = code;
    cell->DiscountActiveLbl = desc;
    cell->userArea = area;
    cell->UserRangeLbl = range;
    return cell;
}

// Does nothing when the label is gone or was never set, as in the plain cell create() can fall
// back to.
void show(const std::weak_ptr<kit::Label>& label, const std::string& text) {
    if (auto shown = label.lock()) shown->setText(text);
}

// The first ten characters of the expiry date, or what there is of a shorter one; nothing for
// JSON null or a missing date.
std::string expiryDate(const nlohmann::json* value) {
    if (!value || value->is_null()) return {};
    // Cutting by code points rather than bytes keeps a multi-byte character whole.
    const std::u32string characters = sys::codePoints(description(*value));
    // Starting at 0, substr() accepts a shorter or empty text and returns what there is:
    // "2015-06-30 23:59:59" gives "2015-06-30", "2015" stays "2015".
    return sys::fromCodePoints(characters.substr(0, kDateLength));
}

}  // namespace

void DYJTableViewCell::registerNib() {
    registerCellNib(kNibName, buildCell);
}

std::shared_ptr<DYJTableViewCell> DYJTableViewCell::create() {
    return loadCell<DYJTableViewCell>(kNibName, kReuseIdentifier);
}

gfx::AttributedString DYJTableViewCell::getFormatedAmountWithColor(const gfx::Color& colour,
                                                                   const std::optional<std::string>& amount,
                                                                   const std::optional<std::string>& unit) {
    gfx::TextAttributes small;
    small.font = gfx::Font::systemFont(14);
    small.foreground = colour;
    gfx::TextAttributes large;
    large.font = gfx::Font::systemFont(24);
    large.foreground = colour;
    // The order is fixed, small text first and large text after it, whatever the two arguments
    // mean to the caller.
    gfx::AttributedString text(amount.value_or("0"), small);
    text.append(unit.value_or(""), large);
    return text;
}

void DYJTableViewCell::setDataSource(const JsonValue& voucher) {
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    // A JSON null stands in for an absent voucher, so the field reads below need no case of their
    // own; being static, it outlives the reference bound to it.
    static const nlohmann::json kNone;
    const nlohmann::json& record = voucher ? *voucher : kNone;
    show(DiscountLbl, "优惠码：" + shownField(record, "QuanCode"));
    show(userArea, "使用范围:" + shownField(record, "UseArea"));
    show(DiscountActiveLbl, shownField(record, "Desc"));
    show(UserRangeLbl, "有效期至:" + expiryDate(jsonField(record, "EnableDate")));
    if (auto amount = DisamountLbl.lock()) {
        // The word goes in as the amount and the price as the unit, so that the price gets the
        // large type: a Price of 50 reads "抵扣" in 14 points, then "￥50" in 24.
        amount->setAttributedText(getFormatedAmountWithColor(gfx::Color::whiteColor(), "抵扣",
                                                             "￥" + shownField(record, "Price")));
    }
}

}  // namespace ravo
