/*
 * Builds the password input row in code under its interface file name; registerNib has to run
 * before create, which loads the row by that name.
 */
#include "account/RVChangePasswrodCel.h"

#include "kit/Label.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "kit/TextField.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVChangePasswrodCel";

kit::Nib::Objects buildCell(const std::shared_ptr<kit::Object>&) {
    const double width = kit::Screen::applicationFrame().width();
    auto cell = std::make_shared<RVChangePasswrodCel>(kit::Rect(0, 0, width, 44));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    auto caption = std::make_shared<kit::Label>(kit::Rect(15, 12, 80, 20));
    caption->setFont(gfx::Font::systemFont(15));
    cell->contentView()->addSubview(caption);
    // Starts 5 to the right of the caption, which ends at 95, and stops 15 short of the edge: a
    // width of 320 gives 205, so the field spans 100 to 305.
    auto field = std::make_shared<kit::TextField>(kit::Rect(100, 7, width - 115, 30));
    field->setFont(gfx::Font::systemFont(15));
    field->setSecureTextEntry(true);
    cell->contentView()->addSubview(field);
    // Weak references; the content view owns both.
    cell->lblLeft = caption;
    cell->txtRight = field;
    return {cell};
}

}  // namespace

std::shared_ptr<RVChangePasswrodCel> RVChangePasswrodCel::create() {
    return kit::Nib::loadFirst<RVChangePasswrodCel>(kNibName);
}

void RVChangePasswrodCel::registerNib() {
    kit::Nib::registerNib(kNibName, buildCell);
}

}  // namespace ravo
