/*
 * Strips a search bar to its text field and keeps that field stretched across it. Both the
 * constructor and nib loading run the restyling, and each later layout places the field again.
 */
#include "parts/RVSearchBar.h"

#include "kit/TextField.h"
#include "sys/Device.h"

namespace ravo {

RVSearchBar::RVSearchBar(const kit::Rect& frame) : kit::SearchBar(frame) {
    setBackgroundColor(gfx::Color::clear());
    initLayout();
}

void RVSearchBar::awakeFromNib() {
    kit::SearchBar::awakeFromNib();
    setBackgroundColor(gfx::Color::clear());
    initLayout();
}

void RVSearchBar::initLayout() {
    kit::View* container = this;
    // From iOS 7 on the bar's parts sit inside one container view; before that they are its direct
    // subviews.
    if (sys::Device::majorVersion() >= 7) {
        if (subviews().empty()) return;
        container = subviews().front().get();
    }
    if (container->subviews().empty()) return;
    container->subviews().front()->removeFromSuperview();
    textField = container->subviews().empty() ? nullptr : container->subviews().front();
    auto field = std::dynamic_pointer_cast<kit::TextField>(textField);
    // A view that is no text field stays in textField but is left unstyled, and restyled_ remains
    // false.
    if (!field) return;
    field->setLeftView(nullptr);
    field->setBackground(nullptr);
    field->setBackgroundColor(gfx::Color::clear());
    restyled_ = true;
    placeField();
}

void RVSearchBar::layoutSubviews() {
    kit::SearchBar::layoutSubviews();
    // The flag also ensures that textField is set, which placeField relies on.
    if (restyled_) placeField();
}

void RVSearchBar::placeField() {
    if (auto container = textField->superview())
        textField->setFrame(kit::Rect(0, 0, container->bounds().width(), 44));
}

}  // namespace ravo
