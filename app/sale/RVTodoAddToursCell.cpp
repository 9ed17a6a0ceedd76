/*
 * Shows one stepper row of the order screen: row 0 counts the shares, any other row the
 * travellers. The cell keeps no count of its own. A tap only runs the block from the last fill,
 * and a changed number appears once `setDataSource` is called again with it.
 */
#include "sale/RVTodoAddToursCell.h"

#include "gfx/Image.h"
#include "kit/Button.h"
#include "kit/IndexPath.h"
#include "kit/Label.h"
#include "kit/Screen.h"
#include "model/RVSSOrder.h"
#include "sale/CellNib.h"
#include "sale/RowParts.h"
#include "sys/NumberScan.h"

namespace ravo {

namespace {

// Takes the handler as a member pointer, so both buttons share this code. The cell must already be
// owned by a shared pointer, because a weak one is taken from it here; that is why `buildCell`
// creates the cell first.
std::shared_ptr<kit::Button> stepButton(RVTodoAddToursCell& cell, double x, void (RVTodoAddToursCell::*tap)()) {
    auto button = std::make_shared<kit::Button>(kit::Rect(x, 7, 30, 30), kit::ButtonType::Custom);
    button->addTarget(kit::ControlEvent::TouchUpInside, [weak = kit::weakOf(&cell), tap] {
        if (auto self = weak.lock()) ((*self).*tap)();
    });
    cell.contentView()->addSubview(button);
    return button;
}

std::shared_ptr<RVTodoAddToursCell> buildCell() {
    const double width = kit::Screen::bounds().width();
    auto cell = std::make_shared<RVTodoAddToursCell>(kit::Rect(0, 0, width, 44), RVTodoAddToursCell::kReuseIdentifier);
    auto title = std::make_shared<kit::Label>(kit::Rect(10, 0, 70, 44));
    title->setFont(gfx::Font::systemFont(15));
    cell->contentView()->addSubview(title);
    cell->titleLable = title;
    auto note = std::make_shared<kit::Label>(kit::Rect(60, 0, 140, 44));
    note->setFont(gfx::Font::systemFont(12));
    note->setTextColor(gfx::Color::fromRGB255(0x99, 0x99, 0x99));
    cell->contentView()->addSubview(note);
    cell->titleDetailLabel = note;
    cell->diffButton = stepButton(*cell, width - 120, &RVTodoAddToursCell::diffNumButton);
    auto count = std::make_shared<kit::Label>(kit::Rect(width - 88, 7, 36, 30));
    count->setTextAlignment(gfx::TextAlignment::Center);
    count->setFont(gfx::Font::systemFont(15));
    cell->contentView()->addSubview(count);
    cell->numsLabel = count;
    cell->addButton = stepButton(*cell, width - 50, &RVTodoAddToursCell::AddNumButton);
    cell->setBackgroundColor(gfx::Color::whiteColor());
    addBottomRule(*cell);
    return cell;
}

}  // namespace

void RVTodoAddToursCell::registerNib() {
    registerCellNib<RVTodoAddToursCell>("RVTodoAddToursCell", buildCell);
}

std::shared_ptr<RVTodoAddToursCell> RVTodoAddToursCell::create() {
    return loadCell<RVTodoAddToursCell>("RVTodoAddToursCell");
}

void RVTodoAddToursCell::setDataSource(const kit::IndexPath& indexPath, Block diffBlock, Block addBlock,
                                       std::uint64_t personNum, std::uint64_t cutNum, const RVSSOrder& order) {
    diffPersonsBlock = std::move(diffBlock);
    addPersonsBlock = std::move(addBlock);
    const std::int64_t perShare = sys::integerValue(order.PersonNum.value_or(""));
    const bool shares = indexPath.row == 0;
    const std::uint64_t count = shares ? cutNum : personNum;
    // Shares are limited by the order's `CutNum`, travellers by the people per share times the
    // chosen shares. With `PersonNum` "2", `CutNum` "5" and 3 shares chosen, row 0 can grow to 5
    // and row 1 to 6.
    const std::int64_t most = shares ? sys::integerValue(order.CutNum.value_or("")) : perShare * std::int64_t(cutNum);
    if (auto note = titleDetailLabel.lock()) {
        // A reused cell may come from the other row, so the note is shown or hidden at each fill.
        note->setHidden(!shares);
        if (shares) note->setText("每份可供" + order.PersonNum.value_or("") + "人使用");
    }
    if (auto title = titleLable.lock()) title->setText(shares ? "份数" : "出行人数");
    if (auto label = numsLabel.lock()) label->setText(std::to_string(count));
    // Only the images tell that a limit is reached: minus at 1, plus once the count is no longer
    // below the most. The buttons keep working, so the blocks have to enforce the limits
    // themselves.
    if (auto minus = diffButton.lock())
        minus->setImage(gfx::Image::named(count == 1 ? "icon_NoDiff.png" : "icon_Diff.png"), kit::ControlState::Normal);
    if (auto plus = addButton.lock())
        plus->setImage(gfx::Image::named(std::int64_t(count) < most ? "icon_Add" : "icon_NoAdd"), kit::ControlState::Normal);
}

void RVTodoAddToursCell::AddNumButton() {
    if (addPersonsBlock) addPersonsBlock();
}

void RVTodoAddToursCell::diffNumButton() {
    if (diffPersonsBlock) diffPersonsBlock();
}

}  // namespace ravo
