/*
 * Builds one view for each block of a parsed page and stacks the views in a single column for a
 * given width. The constructor walks the document's blocks in order, so blockViews_[i] belongs to
 * blocks()[i], and layOutForWidth relies on that pairing. Text fields are also kept in fields_ by
 * form and field position, which lets formValues read back edited text without searching the
 * views. Layout computes each frame from the blocks and the width alone, so it can run again
 * whenever the width changes.
 */
#include "kit/WebContentView.h"

#include <algorithm>
#include <cmath>

#include "gfx/TextLayout.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/TextField.h"
#include "kit/WebDocument.h"

namespace kit {

namespace {

// With a 20-point line, a link takes 20 + 2 * 4 = 28 points of the column and a field or button
// takes 20 + 2 * 6 + 2 * 4 = 40.
constexpr double kLinkPadding = 4;
constexpr double kControlInset = 6;
constexpr double kControlGap = 4;
constexpr double kButtonSidePadding = 12;

gfx::Color linkColor() {
    return gfx::Color::fromRGB255(0, 102, 204);
}

// Shared by the constructor and the layout so that text is measured in the font it is shown in. A
// 16-point page with a block scale of 1.5 gives 24 points.
gfx::Font fontFor(const WebDocument& document, const WebBlock& block) {
    const double size = document.fontSize() * block.scale;
    return block.bold ? gfx::Font::boldSystemFont(size) : gfx::Font::systemFont(size);
}

// Word wrap has to match the mode set on the labels, or the measured height would not fit their
// lines.
gfx::TextStyle textStyle(const gfx::Font& font) {
    return {font, gfx::TextAlignment::Left, gfx::LineBreakMode::WordWrap, 0};
}

}  // namespace

WebContentView::WebContentView(std::shared_ptr<const WebDocument> document, Actions actions)
    : document_(std::move(document)) {
    // Every form field gets a slot up front, null until a visible field fills it, so block.form
    // and block.index can be used as subscripts directly.
    fields_.resize(document_->forms().size());
    for (std::size_t form = 0; form < fields_.size(); ++form)
        fields_[form].resize(document_->forms()[form].fields.size());

    for (const auto& block : document_->blocks()) {
        const gfx::Font font = fontFor(*document_, block);
        std::shared_ptr<View> view;
        switch (block.kind) {
            case WebBlock::Kind::Text: {
                auto label = std::make_shared<Label>();
                label->setFont(font);
                label->setNumberOfLines(0);
                label->setLineBreakMode(gfx::LineBreakMode::WordWrap);
                label->setText(block.text);
                view = label;
                break;
            }
            case WebBlock::Kind::Link: {
                auto button = std::make_shared<Button>(ButtonType::Custom);
                button->setTitle(block.text, ControlState::Normal);
                button->setTitleColor(linkColor(), ControlState::Normal);
                button->titleLabel()->setFont(font);
                button->setContentHorizontalAlignment(ContentHorizontalAlignment::Left);
                // The handler holds copies of the callback and the link's index, so it depends on
                // neither this loop nor the block. The callback must be set, since calling an
                // empty std::function throws.
                button->addTarget(ControlEvent::TouchUpInside,
                                  [open = actions.openLink, link = block.index] { open(link); });
                view = button;
                break;
            }
            case WebBlock::Kind::Field: {
                auto field = std::make_shared<TextField>();
                field->setFont(font);
                field->setBorderStyle(TextBorderStyle::RoundedRect);
                field->setText(document_->forms()[block.form].fields[block.index].value);
                // The index counts hidden fields too, so their slots stay null instead of shifting
                // later ones.
                fields_[block.form][block.index] = field;
                view = field;
                break;
            }
            case WebBlock::Kind::Button: {
                auto button = std::make_shared<Button>(ButtonType::System);
                button->setTitle(document_->forms()[block.form].buttons[block.index].title,
                                 ControlState::Normal);
                button->titleLabel()->setFont(font);
                button->layer().setBorderWidth(1);
                button->layer().setBorderColor(gfx::Color::lightGray());
                button->layer().setCornerRadius(4);
                button->addTarget(ControlEvent::TouchUpInside,
                                  [press = actions.pressButton, form = block.form, button = block.index] {
                                      press(form, button);
                                  });
                view = button;
                break;
            }
        }
        addSubview(view);
        blockViews_.push_back(view);
    }
}

double WebContentView::layOutForWidth(double width) {
    const auto& margins = document_->margins();
    // A 320-point page with side margins of 8 leaves 304. Margins wider than the page would give a
    // negative width, so 1 is the least.
    const double inner = std::max(1.0, width - margins.left - margins.right);
    double y = margins.top;
    const auto& blocks = document_->blocks();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const WebBlock& block = blocks[i];
        const gfx::Font font = fontFor(*document_, block);
        const double line = std::ceil(font.lineHeight());
        View& view = *blockViews_[i];
        switch (block.kind) {
            case WebBlock::Kind::Text: {
                const double height =
                    std::ceil(gfx::TextLayout::measure(block.text, textStyle(font), {inner, 0}).height);
                view.setFrame(Rect(margins.left, y, inner, height));
                y += height;
                break;
            }
            case WebBlock::Kind::Link:
                // With y at 8 and a 20-point line, the frame runs from 12 to 32 and the next block
                // starts at 36.
                view.setFrame(Rect(margins.left, y + kLinkPadding, inner, line));
                y += line + 2 * kLinkPadding;
                break;
            case WebBlock::Kind::Field:
            case WebBlock::Kind::Button: {
                // A field fills the column, while a button fits its title: a title 40.3 points
                // wide gives 41 + 24 = 65, capped at the column's width.
                double controlWidth = inner;
                if (block.kind == WebBlock::Kind::Button) {
                    const auto& title = document_->forms()[block.form].buttons[block.index].title;
                    controlWidth = std::min(
                        inner, std::ceil(gfx::TextLayout::width(title, font)) + 2 * kButtonSidePadding);
                }
                const double height = line + 2 * kControlInset;
                view.setFrame(Rect(margins.left, y + kControlGap, controlWidth, height));
                y += height + 2 * kControlGap;
                break;
            }
        }
    }
    // A page without blocks is still as high as its two vertical margins.
    y += margins.bottom;
    setFrame(Rect(0, 0, width, y));
    return y;
}

// Entry i belongs to field i of the form, the order WebForm::submission expects. An unknown form
// index gives an empty list.
std::vector<std::string> WebContentView::formValues(std::size_t form) const {
    std::vector<std::string> values;
    if (form >= fields_.size()) return values;
    const auto& fields = document_->forms()[form].fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        values.push_back(fields_[form][i] ? fields_[form][i]->text() : fields[i].value);
    }
    return values;
}

}  // namespace kit
