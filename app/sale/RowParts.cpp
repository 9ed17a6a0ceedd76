/*
 * Supplies the shared pieces that rows and product screens are put together from: a bottom rule, a
 * plain label and a two-button bar. Each helper takes its position from the frame or the parent's
 * current bounds, adds the view to the parent and returns it. The parent then keeps the view
 * alive, so callers can store weak references.
 */
#include "sale/RowParts.h"

#include "foundation/ColorHelpers.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/View.h"
#include "parts/RVBottomCellView.h"

namespace ravo {

// A row 70 high gets its rule at y 69. The flexible top margin keeps it on the bottom edge when
// the table gives the row another height.
std::shared_ptr<RVBottomCellView> addBottomRule(kit::View& row) {
    const kit::Rect bounds = row.bounds();
    auto rule = std::make_shared<RVBottomCellView>(kit::Rect(0, bounds.height() - 1, bounds.width(), 1));
    rule->setAutoresizingMask(kit::AutoresizingMask::FlexibleTopMargin | kit::AutoresizingMask::FlexibleWidth);
    row.addSubview(rule);
    return rule;
}

std::shared_ptr<kit::Label> addLabel(kit::View& parent, const kit::Rect& frame, double fontSize,
                                     const gfx::Color& colour) {
    auto label = std::make_shared<kit::Label>(frame);
    label->setFont(gfx::Font::systemFont(fontSize));
    label->setTextColor(colour);
    label->setBackgroundColor(gfx::Color::clear());
    parent.addSubview(label);
    return label;
}

namespace {

// The frame is in the bar's coordinates, not the root's.
std::shared_ptr<kit::Button> addBarButton(kit::View& bar, const std::string& title, const gfx::Color& background,
                                          const kit::Rect& frame) {
    auto button = std::make_shared<kit::Button>(frame, kit::ButtonType::Custom);
    button->setTitle(title, kit::ControlState::Normal);
    button->setTitleColor(gfx::Color::whiteColor(), kit::ControlState::Normal);
    button->titleLabel()->setFont(gfx::Font::systemFont(16));
    button->setBackgroundColor(background);
    bar.addSubview(button);
    return button;
}

}  // namespace

// For a root of 320 by 480 and a height of 44, the bar starts at y 436 and the buttons meet at x
// 160. No tap action is attached here; the caller connects the returned buttons.
CallBookBar addCallBookBar(kit::View& root, double height) {
    const kit::Rect bounds = root.bounds();
    CallBookBar parts;
    parts.bar = std::make_shared<kit::View>(kit::Rect(0, bounds.height() - height, bounds.width(), height));
    parts.bar->setAutoresizingMask(kit::AutoresizingMask::FlexibleTopMargin | kit::AutoresizingMask::FlexibleWidth);
    parts.bar->setBackgroundColor(gfx::Color::whiteColor());
    const double half = bounds.width() / 2;
    parts.call = addBarButton(*parts.bar, "电话咨询", ColorRGBWithString("#3ba5cc"), kit::Rect(0, 0, half, height));
    parts.book = addBarButton(*parts.bar, "立即预订", gfx::Color::orange(), kit::Rect(half, 0, half, height));
    root.addSubview(parts.bar);
    return parts;
}

}  // namespace ravo
