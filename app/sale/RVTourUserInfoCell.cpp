/*
 * Builds a row with a title and a text field, and fills it with the contact name or mobile of the
 * signed-in user. The builder is filed under the name that create() loads, so registerNib() has to
 * run first. setDataSource() picks the contents by row number and reaches both views through weak
 * references set by the builder.
 */
#include "sale/RVTourUserInfoCell.h"

#include "api/RVClient.h"
#include "kit/IndexPath.h"
#include "kit/Label.h"
#include "kit/Screen.h"
#include "kit/TextField.h"
#include "sale/CellNib.h"
#include "sale/ContactName.h"
#include "sale/RowParts.h"

namespace ravo {

namespace {

// The field is 30 high from y 7, so it sits centred in the 44-point row. At a width of 320 it is
// 224 wide and ends at 310.
std::shared_ptr<RVTourUserInfoCell> buildCell() {
    const double width = kit::Screen::bounds().width();
    auto cell = std::make_shared<RVTourUserInfoCell>(kit::Rect(0, 0, width, 44), RVTourUserInfoCell::kReuseIdentifier);
    auto title = std::make_shared<kit::Label>(kit::Rect(10, 0, 72, 44));
    title->setFont(gfx::Font::systemFont(15));
    cell->contentView()->addSubview(title);
    cell->userTitleLabel = title;
    auto field = std::make_shared<kit::TextField>(kit::Rect(86, 7, width - 96, 30));
    field->setFont(gfx::Font::systemFont(15));
    cell->contentView()->addSubview(field);
    cell->usesInfoTextFiled = field;
    cell->setBackgroundColor(gfx::Color::whiteColor());
    addBottomRule(*cell);
    return cell;
}

}  // namespace

void RVTourUserInfoCell::registerNib() {
    registerCellNib<RVTourUserInfoCell>("RVTourUserInfoCell", buildCell);
}

std::shared_ptr<RVTourUserInfoCell> RVTourUserInfoCell::create() {
    return loadCell<RVTourUserInfoCell>("RVTourUserInfoCell");
}

// Row 2 is the name; every other row is treated as the mobile. A fill replaces whatever text the
// field held, and a session without a mobile leaves it empty.
void RVTourUserInfoCell::setDataSource(const kit::IndexPath& indexPath) {
    auto field = usesInfoTextFiled.lock();
    auto title = userTitleLabel.lock();
    if (!field || !title) return;
    if (indexPath.row == 2) {
        field->setText(sessionContactName());
        title->setText("联系人");
        field->setPlaceholder("请输入联系人的名称");
    } else {
        title->setText("联系方式");
        field->setPlaceholder("请求输入联系方式");
        field->setText(RVClient::shareInstance()->Mobile.value_or(""));
    }
}

}  // namespace ravo
