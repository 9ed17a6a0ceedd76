/*
 * Shows who recommends a product and why, with a long text cut to a few lines until the reader
 * opens it. `RowOfHight` works out the row's height from the product alone, and `setDataSource`
 * uses that same value to hang the button from the row's bottom edge. Text and photo are filled in
 * once per cell, while the frames, the button's title and its arrow follow `isSpread` at each
 * call. A tap only runs the stored block, so the owner of the product has to change `isSpread` and
 * configure the row again.
 */
#include "detail/RVRecommendCell.h"

#include <cmath>

#include "detail/CardDrawing.h"
#include "detail/DetailJson.h"
#include "detail/MoreButton.h"
#include "foundation/ColorHelpers.h"
#include "foundation/Conversion.h"
#include "foundation/TextHelpers.h"
#include "gfx/Image.h"
#include "kit/AttributedLabel.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "model/RVFTProductDetail.h"
#include "parts/RVBaseImageView.h"
#include "parts/RVBottomCellView.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVRecommendCell";
constexpr double kLabelTop = 8;
// With a width of screen - 80 the column ends 15 short of the screen's right edge. Label, line,
// button and the measures all use that width and have to change together.
constexpr double kLabelLeft = 65;
constexpr double kButtonHeight = 40;
constexpr double kUnbounded = 1e7;

double screenWidth() {
    return kit::Screen::bounds().width();
}

// L: the height of one line of the 14-point text, measured on a character of the text's own
// script (a Latin letter's line is lower than a Chinese one's in the system font).
double lineHeight() {
    return sizeofWithFont("中", gfx::Font::systemFont(14), {200, kUnbounded}).height;
}

// Whether the text folds to three lines: taller than three line heights in its 13-point font.
// One that is not is whole already and gets no "查看更多".
bool folds(const std::string& text, double line) {
    // With a `line` of 20 the limit is 60: a text of 72 folds, one of 54 or of exactly 60 does
    // not.
    return sizeofWithFont(text, gfx::Font::systemFont(13), {screenWidth() - 80, kUnbounded}).height > 3 * line;
}

std::string recommendation(const RVFTProductDetail& detail) {
    return textEntry(detail.TuiJianReason, "Desc");
}

kit::Nib::Objects buildCell(const std::shared_ptr<kit::Object>&) {
    const double width = screenWidth();
    auto cell = std::make_shared<RVRecommendCell>(kit::Rect(0, 0, width, 120), RVRecommendCell::kReuseIdentifier);
    auto photo = std::make_shared<RVBaseImageView>(kit::Rect(18, 12, 40, 40));
    cell->contentView()->addSubview(photo);
    cell->headerImageView = photo;
    // Under the photo and clear of the text column, two lines of the 11-point name.
    auto name = std::make_shared<kit::Label>(kit::Rect(15, 54, 46, 34));
    name->setFont(gfx::Font::systemFont(11));
    name->setNumberOfLines(2);
    name->setTextColor(ColorRGBWithString("#999999"));
    name->setTextAlignment(gfx::TextAlignment::Center);
    cell->contentView()->addSubview(name);
    cell->nameLabel = name;
    cell->labelViews1 = std::make_shared<kit::AttributedLabel>(kit::Rect(kLabelLeft, kLabelTop, width - 80, 60));
    cell->labelViews1->setTextColor(ColorRGBWithString("#333333"));
    // A collapsed label still holds the whole text in a frame too low for it; without clipping the
    // rest would run over the button.
    cell->labelViews1->setClipsToBounds(true);
    cell->contentView()->addSubview(cell->labelViews1);
    cell->bottomCellView = std::make_shared<RVBottomCellView>(kit::Rect(kLabelLeft, 80, width - 80, 0.5));
    cell->contentView()->addSubview(cell->bottomCellView);
    cell->moreButtonView = std::make_shared<MoreButton>(kit::Rect(kLabelLeft, 80, width - 80, kButtonHeight));
    // The closure holds the cell weakly, because the cell owns the button and a strong pointer
    // back would keep both alive forever.
    cell->moreButtonView->addTarget(kit::ControlEvent::TouchUpInside, [weak = std::weak_ptr(cell)] {
        if (auto self = weak.lock()) self->moreButton();
    });
    cell->contentView()->addSubview(cell->moreButtonView);
    return {cell};
}

}  // namespace

void RVRecommendCell::registerNib() {
    kit::Nib::registerNib(kNibName, buildCell);
}

std::shared_ptr<RVRecommendCell> RVRecommendCell::create() {
    return kit::Nib::loadFirst<RVRecommendCell>(kNibName);
}

void RVRecommendCell::awakeFromNib() {
    kit::TableViewCell::awakeFromNib();
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
}

gfx::AttributedString RVRecommendCell::AttbuiString(const std::string& text) const {
    if (text.empty()) return {};
    gfx::TextAttributes attributes;
    attributes.font = gfx::Font::systemFont(13);
    attributes.foreground = ColorRGBWithString("#666666");
    return gfx::AttributedString(text, attributes);
}

void RVRecommendCell::setDataSource(const RVFTProductDetail& detail, Block clickMoreButton) {
    const std::string text = recommendation(detail);
    if (text.empty()) setHidden(true);
    ClickMoreButton = std::move(clickMoreButton);
    const double rowHeight = RowOfHight(detail);
    const double width = screenWidth();
    const double line = lineHeight();
    // Appending adds to what the label holds, so filling it again would show heading and text
    // twice. A cell therefore keeps the product it was first given.
    if (!isAddDatas) {
        isAddDatas = true;
        labelViews1->setFont(gfx::Font::systemFont(14));
        labelViews1->appendText("推荐理由");
        labelViews1->appendAttributedText(AttbuiString("(产品编号" + detail.ProductCode.value_or("") + ")"));
        labelViews1->setBackgroundColor(gfx::Color::clear());
        if (auto photo = headerImageView.lock()) {
            photo->setImageWithUrlStr(textEntry(detail.TuiJianReason, "PicUrl"));
            // Half the height as radius, 20 for the photo's 40, makes the square a circle; the
            // mask is what cuts the image to it.
            photo->layer().setCornerRadius(photo->frame().height() / 2);
            photo->layer().setMasksToBounds(true);
        }
        if (auto name = nameLabel.lock()) name->setText(textEntry(detail.TuiJianReason, "Name"));
        labelViews1->appendText("\n");
        labelViews1->appendAttributedText(AttbuiString(text));
    }
    // The layout follows the product's state at every call: the row may come back to this cell
    // after the text was expanded or collapsed.
    const bool foldable = folds(text, line);
    // Measures the heading line together with the text, unlike `folds`, which looks at the text
    // alone.
    const double fitted = labelViews1->sizeThatFits({width - 80, kUnbounded}).height;
    // A text that does not fold is shown whole even while `isSpread` is false.
    const bool collapsed = !detail.isSpread && foldable;
    const kit::Point origin = labelViews1->frame().origin;
    labelViews1->setFrame(kit::Rect(origin.x, origin.y, width - 80, collapsed ? 3 * line + 25 : fitted));
    // Does not depend on `isSpread`: a text that folds keeps its button when expanded, so it can
    // be collapsed again.
    const bool shortText = fitted < 3 * line || !foldable;
    moreButtonView->setHidden(shortText);
    bottomCellView->setHidden(shortText);
    const double buttonHeight = moreButtonView->frame().height();
    // Placed from the computed row height, not from the cell's bounds, which may still be those of
    // an earlier layout. For a collapsed row with a `line` of 20 the top is 138 - 40 = 98, 5 below
    // the label's end at 8 + 85 = 93.
    bottomCellView->setFrame(kit::Rect(origin.x, rowHeight - buttonHeight, width - 80, 0.5));
    moreButtonView->setFrame(kit::Rect(origin.x, rowHeight - buttonHeight, width - 80, buttonHeight));
    moreButtonView->setTitleColor(ColorRGBWithString("#666666"), kit::ControlState::Normal);
    moreButtonView->setTitle(detail.isSpread ? "收起更多" : "查看更多", kit::ControlState::Normal);
    moreButtonView->setImage(gfx::Image::named(detail.isSpread ? "icon_arrows_up.png" : "icon_arrows_down.png"),
                             kit::ControlState::Normal);
    moreButtonView->titleLabel()->setFont(gfx::Font::systemFont(14));
    const double w = width - 80;
    // The side insets leave the arrow a slot 10 wide, starting 15 right of the middle: with `w` at
    // 240 it runs from 135 to 145.
    moreButtonView->setImageEdgeInsets({17, w / 2 + 15, 18, w / 2 - 25});
    // The right inset holds the title to the left part of the button; with `w` at 240 it is 110
    // and leaves 0 to 130.
    moreButtonView->setTitleEdgeInsets({0, 0, 0, w / 3 + 30});
}

double RVRecommendCell::RowOfHight(const RVFTProductDetail& detail) {
    const std::string text = recommendation(detail);
    // Without a recommendation the row takes no space at all.
    if (text.empty()) return 0;
    const double width = screenWidth();
    kit::AttributedLabel measure(kit::Rect(0, 0, width - 80, 1));
    measure.setFont(gfx::Font::systemFont(14));
    // Only the text is measured; the heading, the margins and the button come in through the
    // amounts added below.
    measure.setText(text);
    const double d14 = measure.sizeThatFits({width - 80, kUnbounded}).height;
    const double line = lineHeight();
    // With a `line` of 20 and a text of 100, the collapsed row is 60 + 20 + 58 = 138. A text of
    // exactly 60 is not over the limit and gets 60 + 63 = 123 below.
    if (!detail.isSpread && d14 > 3 * line) return 3 * std::ceil(line) + line + 58;
    // Rounding up keeps a fractional text height from making the row too low.
    return std::ceil(d14) + 63;
}

void RVRecommendCell::moreButton() {
    // An empty block would throw when called, so a cell configured without one ignores the tap.
    if (ClickMoreButton) ClickMoreButton();
}

void RVRecommendCell::drawRect(const kit::Rect& rect) {
    kit::TableViewCell::drawRect(rect);
    const double w = bounds().width();
    const double h = bounds().height();
    const double p = devicePixel();
    // The ground has to be painted before the hairlines, which lie on top of its edges.
    fillRects({kit::Rect(5, 0, screenWidth() - 10, h)}, gfx::Color::whiteColor());
    fillRects({kit::Rect(5, 0, w - 10, p), kit::Rect(5, 0, p, h), kit::Rect(w - 5, 0, p, h)}, hairlineColour());
}

}  // namespace ravo
