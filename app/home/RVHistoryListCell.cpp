/*
 * Builds a reusable row that can switch between two looks. Both labels stay in the cell, so each
 * show method also undoes what the other one left behind, and a reused row has to go through one
 * of them again. The constructor gives the subviews no frames; these are worked out at layout from
 * the current size of the content view.
 */
#include "home/RVHistoryListCell.h"

#include "gfx/Image.h"
#include "kit/ImageView.h"
#include "kit/Label.h"

namespace ravo {

namespace {

constexpr double kMargin = 15;
constexpr double kIndicatorWidth = 8;
constexpr double kIndicatorHeight = 13;

}  // namespace

RVHistoryListCell::RVHistoryListCell(kit::TableViewCellStyle style, const std::string& reuseIdentifier)
    : kit::TableViewCell(style, reuseIdentifier) {
    auto name = std::make_shared<kit::Label>();
    name->setFont(gfx::Font::systemFont(15));
    name->setTextColor(gfx::Color::whiteColor());
    name->setBackgroundColor(gfx::Color::clear());
    contentView()->addSubview(name);
    auto more = std::make_shared<kit::ImageView>(gfx::Image::named("icon_search_history_more"));
    more->setContentMode(kit::ContentMode::ScaleAspectFit);
    contentView()->addSubview(more);
    historyNameLabel = name;
    moreImageView = more;
}

void RVHistoryListCell::showEntry(const std::string& text) {
    if (auto name = historyNameLabel.lock()) {
        name->setHidden(false);
        name->setText(text);
    }
    // A cell that showed the clearing row before keeps no trace of it.
    textLabel()->setText("");
}

void RVHistoryListCell::showClearing() {
    if (auto name = historyNameLabel.lock()) name->setHidden(true);
    auto title = textLabel();
    title->setText(kClearingTitle);
    title->setTextColor(gfx::Color::whiteColor());
    title->setTextAlignment(gfx::TextAlignment::Center);
}

void RVHistoryListCell::layoutSubviews() {
    kit::TableViewCell::layoutSubviews();
    const kit::Size size = contentView()->bounds().size;
    if (auto more = moreImageView.lock()) {
        // At 320 by 44 the indicator gets x = 320 - 15 - 8 = 297 and y = (44 - 13) / 2 = 15.5.
        more->setFrame(kit::Rect(size.width - kMargin - kIndicatorWidth, (size.height - kIndicatorHeight) / 2,
                                 kIndicatorWidth, kIndicatorHeight));
    }
    if (auto name = historyNameLabel.lock()) {
        // Three margins: the left edge, the gap before the indicator and the right edge. At 320
        // wide the label is 267 wide and ends at 282, 15 short of the indicator.
        name->setFrame(kit::Rect(kMargin, 0, size.width - 3 * kMargin - kIndicatorWidth, size.height));
    }
}

}  // namespace ravo
