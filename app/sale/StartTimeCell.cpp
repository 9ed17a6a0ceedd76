/*
 * Builds the departure row in code, registers that builder under the cell's name and fills the row
 * from a product. registerNib has to run before create, which asks for the cell by the same name.
 */
#include "sale/StartTimeCell.h"

#include "foundation/Conversion.h"
#include "kit/Label.h"
#include "kit/Screen.h"
#include "model/ProductDetail.h"
#include "sale/CellNib.h"
#include "sale/RowParts.h"

namespace ravo {

namespace {

std::shared_ptr<StartTimeCell> buildCell() {
    const double width = kit::Screen::bounds().width();
    auto cell = std::make_shared<StartTimeCell>(kit::Rect(0, 0, width, 44), StartTimeCell::kReuseIdentifier);
    // Starts 10 from the left and leaves 30 on the right for the disclosure arrow: on a width of
    // 320 the label is 280 wide and ends at 290.
    auto label = std::make_shared<kit::Label>(kit::Rect(10, 0, width - 40, 44));
    label->setFont(gfx::Font::systemFont(14));
    cell->contentView()->addSubview(label);
    cell->statTimeLbl = label;
    cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
    addBottomRule(*cell);
    return cell;
}

}  // namespace

void StartTimeCell::registerNib() {
    registerCellNib<StartTimeCell>("StartTimeCell", buildCell);
}

std::shared_ptr<StartTimeCell> StartTimeCell::create() {
    return loadCell<StartTimeCell>("StartTimeCell");
}

void StartTimeCell::setDataSource(const ProductDetail& product) {
    auto label = statTimeLbl.lock();
    // The outlet is weak and is empty on a cell that buildCell did not make, so such a cell is
    // left as it is.
    if (!label) return;
    label->setText("最近班期:" + shown(product.month) + "/" + shown(product.day));
    label->setTextColor(gfx::Color::orange());
}

}  // namespace ravo
