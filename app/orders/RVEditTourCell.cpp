/*
 * Shows one member of a traveller record in a form row and styles the row for it. Two constant
 * tables, one per form, give for each row the record member, the placeholder, the keyboard and
 * which parts show; setDataSource and setDataSourceTwo pick the table, setUp picks the line and
 * apply writes it to the views. Entries left out of a line keep what the cell had, so a reused
 * cell needs restoreLoadedLook before it is set up again.
 */
#include "orders/RVEditTourCell.h"

#include <optional>
#include <span>

#include "foundation/ColorHelpers.h"
#include "gfx/Image.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "kit/TextField.h"
#include "model/RVTouristList5_3.h"

namespace ravo {

namespace {

constexpr double kRowHeight = 44;

using Field = std::optional<std::string> RVTouristList5_3::*;

// One row's line of a set-up table; an absent entry leaves that attribute as the cell has it.
struct RowLook {
    Field field;
    std::optional<const char*> placeholder;
    // Only true acts: false leaves the keyboard as it is and does not bring back the default one.
    bool numberPad;
    bool typing;
    bool button;
    std::optional<bool> iconHidden;
};

// The position in the array is the row number, so an inserted line moves the rows after it, and
// the form's labels must move with them. Row 7, for example, is the phone with the number pad.
constexpr RowLook kOutbound[] = {
    {&RVTouristList5_3::UserName, "输入姓名", false, true, true, true},
    {&RVTouristList5_3::PersonType, std::nullopt, false, false, false, false},
    {&RVTouristList5_3::UserSex, std::nullopt, false, false, false, std::nullopt},
    {&RVTouristList5_3::UserNational, std::nullopt, false, true, false, true},
    {&RVTouristList5_3::Type, std::nullopt, false, false, false, std::nullopt},
    {&RVTouristList5_3::UserPaperID, "可稍候再填写", false, true, false, true},
    {&RVTouristList5_3::UserPaperUseTime, std::nullopt, false, false, false, std::nullopt},
    {&RVTouristList5_3::UserPhone, "必填", true, true, false, true},
    {&RVTouristList5_3::UserBirthTime, "请输入生日", false, false, false, std::nullopt},
};

// Without nationality and validity the later rows move up: the phone is row 5 here and row 7 in
// kOutbound.
constexpr RowLook kDomestic[] = {
    {&RVTouristList5_3::UserName, "输入姓名", false, true, true, true},
    {&RVTouristList5_3::PersonType, std::nullopt, false, false, false, false},
    {&RVTouristList5_3::UserSex, std::nullopt, false, false, false, std::nullopt},
    {&RVTouristList5_3::Type, std::nullopt, false, false, false, false},
    {&RVTouristList5_3::UserPaperID, "必填", false, true, false, true},
    {&RVTouristList5_3::UserPhone, "联系电话", true, true, false, true},
    {&RVTouristList5_3::UserBirthTime, "请输入生日", false, false, false, false},
};

// The interface file: the label on the left, the field across the row, the name-rules button
// and the arrow icon on the right.
kit::Nib::Objects buildCell(const std::shared_ptr<kit::Object>&) {
    const double width = kit::Screen::applicationFrame().width();
    // The reuse identifier differs from kNibName, so a table finds this cell again under
    // CellIdentity; create gives its fallback the same one.
    auto cell = std::make_shared<RVEditTourCell>(kit::Rect(0, 0, width, kRowHeight), "CellIdentity");
    cell->setBackgroundColor(gfx::Color::whiteColor());
    auto label = std::make_shared<kit::Label>(kit::Rect(15, 0, 80, kRowHeight));
    label->setFont(gfx::Font::systemFont(15));
    label->setTextColor(ColorRGBWithString("#666666"));
    label->setBackgroundColor(gfx::Color::clear());
    cell->contentView()->addSubview(label);
    cell->userNameLabel = label;
    auto field = std::make_shared<kit::TextField>(kit::Rect(100, 0, width - 150, kRowHeight));
    field->setFont(gfx::Font::systemFont(15));
    field->setTextColor(ColorRGBWithString("#333333"));
    cell->contentView()->addSubview(field);
    cell->textFiledText = field;
    auto icon = std::make_shared<kit::ImageView>(kit::Rect(width - 22, 16, 8, 13));
    icon->setImage(gfx::Image::named("icon_tour_more"));
    cell->contentView()->addSubview(icon);
    cell->iconImageView = icon;
    // On a width of 320 this button spans 272 to 302 and the arrow 298 to 306, so they overlap;
    // the tables show the button on the name row alone and hide the arrow there.
    auto info = std::make_shared<kit::Button>(kit::Rect(width - 48, 7, 30, 30), kit::ButtonType::Custom);
    info->setTitle("?", kit::ControlState::Normal);
    info->setTitleColor(ColorRGBWithString("#3ba5cc"), kit::ControlState::Normal);
    info->titleLabel()->setFont(gfx::Font::boldSystemFont(18));
    info->addTarget(kit::ControlEvent::TouchUpInside, [weak = std::weak_ptr(cell)] {
        if (auto self = weak.lock()) self->ClickDetailInfoButtonAction();
    });
    cell->contentView()->addSubview(info);
    cell->nameInfoButton = info;
    return kit::Nib::Objects{cell};
}

void apply(RVEditTourCell& cell, const RVTouristList5_3& tours, const RowLook& look) {
    if (auto field = cell.textFiledText.lock()) {
        // A missing value is written as empty text, which also clears what a reused cell showed
        // before.
        field->setText((tours.*look.field).value_or(""));
        if (look.placeholder) field->setPlaceholder(*look.placeholder);
        if (look.numberPad) field->setKeyboardType(kit::KeyboardType::NumberPad);
        field->setUserInteractionEnabled(look.typing);
    }
    if (auto button = cell.nameInfoButton.lock()) button->setHidden(!look.button);
    if (auto icon = cell.iconImageView.lock(); icon && look.iconHidden) icon->setHidden(*look.iconHidden);
}

void setUp(RVEditTourCell& cell, const RVTouristList5_3& tours, std::span<const RowLook> rows, int row,
           bool lastRowRepeats) {
    // Has to come before the cast: a row of -1 would become a huge index and, with lastRowRepeats,
    // end up as the last row.
    if (row < 0) return;
    auto index = static_cast<std::size_t>(row);
    if (index >= rows.size()) {
        if (!lastRowRepeats) return;
        // With nine outbound lines, row 12 uses index 8, the birthday; a domestic row 7 has
        // returned above and left the cell untouched.
        index = rows.size() - 1;
    }
    apply(cell, tours, rows[index]);
}

}  // namespace

void RVEditTourCell::registerNib() {
    kit::Nib::registerNib(kNibName, buildCell);
}

std::shared_ptr<RVEditTourCell> RVEditTourCell::create(const std::shared_ptr<kit::Object>& owner) {
    if (auto cell = kit::Nib::loadFirst<RVEditTourCell>(kNibName, owner)) return cell;
    return std::make_shared<RVEditTourCell>(kit::TableViewCellStyle::Default, "CellIdentity");
}

void RVEditTourCell::setDataSource(const RVTouristList5_3& tours, const kit::IndexPath& indexPath) {
    setUp(*this, tours, kOutbound, indexPath.row, true);
}

void RVEditTourCell::setDataSourceTwo(const RVTouristList5_3& tours, const kit::IndexPath& indexPath) {
    setUp(*this, tours, kDomestic, indexPath.row, false);
}

void RVEditTourCell::ClickDetailInfoButtonAction() {
    if (ClickDetailInfoButton) ClickDetailInfoButton();
}

// Resets just what apply may skip; text, typing and the button are written every time. Without it
// a cell last used for the outbound phone row would keep 必填, the number pad and a hidden arrow
// when it becomes the sex row.
void RVEditTourCell::restoreLoadedLook() {
    if (auto field = textFiledText.lock()) {
        field->setPlaceholder("");
        field->setKeyboardType(kit::KeyboardType::Default);
    }
    if (auto icon = iconImageView.lock()) icon->setHidden(false);
}

}  // namespace ravo
