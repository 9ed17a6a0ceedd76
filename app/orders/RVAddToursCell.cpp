/*
 * Builds a table row whose one button runs whatever block has been put in AddToursBlock; the
 * button's closure reaches the cell through a weak reference, and a tap without a block does
 * nothing.
 */
#include "orders/RVAddToursCell.h"

#include "foundation/ColorHelpers.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Nib.h"
#include "kit/Screen.h"

namespace ravo {

namespace {

// The interface file: one wide button in the middle of the row.
kit::Nib::Objects buildCell(const std::shared_ptr<kit::Object>&) {
    const double width = kit::Screen::applicationFrame().width();
    auto cell = std::make_shared<RVAddToursCell>(kit::Rect(0, 0, width, 44), RVAddToursCell::kNibName);
    auto button = std::make_shared<kit::Button>(kit::Rect(15, 6, width - 30, 32), kit::ButtonType::Custom);
    button->setTitle("添加", kit::ControlState::Normal);
    button->setTitleColor(gfx::Color::whiteColor(), kit::ControlState::Normal);
    button->titleLabel()->setFont(gfx::Font::systemFont(15));
    // The cell's view tree keeps the button and the button keeps this closure, so a strong
    // reference to the cell would be a cycle that is not released.
    button->addTarget(kit::ControlEvent::TouchUpInside, [weak = std::weak_ptr(cell)] {
        if (auto self = weak.lock()) self->ClickAddToursButton();
    });
    cell->contentView()->addSubview(button);
    cell->AddToursButton = button;
    return kit::Nib::Objects{cell};
}

}  // namespace

void RVAddToursCell::registerNib() {
    kit::Nib::registerNib(kNibName, buildCell);
}

std::shared_ptr<RVAddToursCell> RVAddToursCell::create(const std::shared_ptr<kit::Object>& owner) {
    // When loading yields no cell the caller still gets one, but a bare one: its AddToursButton is
    // empty and the row shows no button.
    if (auto cell = kit::Nib::loadFirst<RVAddToursCell>(kNibName, owner)) return cell;
    return std::make_shared<RVAddToursCell>(kit::TableViewCellStyle::Default, kNibName);
}

void RVAddToursCell::awakeFromNib() {
    kit::TableViewCell::awakeFromNib();
    if (auto button = AddToursButton.lock()) button->setBackgroundColor(ColorRGBWithString("#3ba5cc"));
}

void RVAddToursCell::ClickAddToursButton() {
    if (AddToursBlock) AddToursBlock();
}

}  // namespace ravo
