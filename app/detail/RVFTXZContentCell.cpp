/*
 * Turns a notice's HTML into grey and red text and shows it in a text view that can be neither
 * edited nor scrolled. `setData` passes the HTML through `formatToAttributeWithString` and then
 * fits the view to the result. The box around the text is painted in `drawRect`, where
 * `isLastCell` decides whether the row closes the box at the bottom or draws a line at its top.
 */
#include "detail/RVFTXZContentCell.h"

#include "detail/CardDrawing.h"
#include "foundation/ColorHelpers.h"
#include "kit/HtmlDocument.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "kit/TextView.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVFTXZContentCell";

// Looks at direct children only and does not descend, so text nested deeper is skipped.
void appendTexts(gfx::AttributedString& out, const kit::HtmlNode& element, const gfx::Color& colour) {
    gfx::TextAttributes attributes;
    attributes.foreground = colour;
    for (const auto& child : element.children()) {
        if (child.isText()) out.append(child.content(), attributes);
    }
}

kit::Nib::Objects buildCell(const std::shared_ptr<kit::Object>&) {
    const double width = kit::Screen::bounds().width();
    auto cell = std::make_shared<RVFTXZContentCell>(kit::Rect(0, 0, width, 40), RVFTXZContentCell::kReuseIdentifier);
    // The content view keeps the text view alive; the cell holds only a weak pointer to it, which
    // is why `setData` has to lock it first.
    auto text = std::make_shared<kit::TextView>(kit::Rect(8, 0, width - 16, 40));
    text->setEditable(false);
    text->setScrollEnabled(false);
    text->setBackgroundColor(gfx::Color::clear());
    text->setFont(gfx::Font::systemFont(13));
    text->setTextContainerInset({8, 10, 8, 10});
    cell->contentView()->addSubview(text);
    cell->txtContent = text;
    return {cell};
}

}  // namespace

void RVFTXZContentCell::registerNib() {
    kit::Nib::registerNib(kNibName, buildCell);
}

std::shared_ptr<RVFTXZContentCell> RVFTXZContentCell::create() {
    return kit::Nib::loadFirst<RVFTXZContentCell>(kNibName);
}

void RVFTXZContentCell::awakeFromNib() {
    kit::TableViewCell::awakeFromNib();
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
}

gfx::AttributedString RVFTXZContentCell::formatToAttributeWithString(const std::optional<std::string>& html) {
    gfx::AttributedString out;
    if (!html) return out;
    const auto document = kit::HtmlDocument::parse(*html);
    if (!document) return out;
    const auto bodies = document->query("//body");
    if (bodies.empty()) return out;
    const gfx::Color grey = ColorRGBWithString("#666666");
    // Only the first body counts, and its children are taken in document order. Text "A", a bold
    // element holding "B" and a font element holding "C" give "ABC" with only the "C" in red.
    for (const auto& node : bodies.front().children()) {
        if (node.isText()) {
            gfx::TextAttributes attributes;
            attributes.foreground = grey;
            out.append(node.content(), attributes);
        } else if (node.name() == "font") {
            appendTexts(out, node, gfx::Color::redColor());
        } else {
            appendTexts(out, node, grey);
        }
    }
    return out;
}

void RVFTXZContentCell::setData(const std::optional<std::string>& html) {
    auto text = txtContent.lock();
    if (!text) return;
    kit::Rect frame = text->frame();
    // Position and width are set anew at each call because `sizeToFit` may have changed the size
    // for an earlier text. The width has to stand before the fit, as the line breaks and so the
    // height depend on it.
    frame.origin.x = 8;
    frame.size.width = kit::Screen::applicationFrame().width() - 16;
    text->setFrame(frame);
    text->setAttributedText(formatToAttributeWithString(html));
    text->sizeToFit();
}

void RVFTXZContentCell::setIsLastCell(bool last) {
    isLastCell = last;
    setNeedsDisplay();
}

void RVFTXZContentCell::drawRect(const kit::Rect& rect) {
    kit::TableViewCell::drawRect(rect);
    const double w = bounds().width();
    const double h = bounds().height();
    const double p = devicePixel();
    fillRects({kit::Rect(5 + p, 0, w - 10, h)}, gfx::Color::whiteColor());
    // A row gets one horizontal line: at its top, or for the last row at its bottom. The bottom
    // one starts at h - p to stay inside the row, for example at 39.5 in a row 40 high with `p` at
    // 0.5.
    if (!isLastCell) fillRects({kit::Rect(5 + p, 0, w - 10, p)}, hairlineColour());
    fillRects({kit::Rect(5 + p, 0, p, h), kit::Rect(w - 5 - p, 0, p, h)}, hairlineColour());
    if (isLastCell) fillRects({kit::Rect(5 + p, h - p, w - 10, p)}, hairlineColour());
}

}  // namespace ravo
