/*
 * Shows the first row of an itinerary day: day number, traffic, photos, text and, while the day is
 * closed, a button for more. `rowHeight` measures the row and keeps the result in the service's
 * `heightNoSpredDict`, one entry per position and open state; `setDataSource` makes sure that
 * entry exists before it fills the views. Both prepare the text with the same helpers, so the
 * measured height fits what is drawn. A tap on the button goes to the block passed in with the
 * data.
 */
#include "detail/RVFTXCDetailCell.h"

#include <nlohmann/json.hpp>

#include "api/RVProductService.h"
#include "detail/CardDrawing.h"
#include "detail/MoreButton.h"
#include "foundation/ColorHelpers.h"
#include "foundation/JsonRead.h"
#include "gfx/Image.h"
#include "kit/AttributedLabel.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "kit/ScrollView.h"
#include "parts/ItineraryText.h"
#include "parts/RVBottomCellView.h"
#include "sys/Format.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVFTXCDetailCell";
constexpr double kTopMargin = 30;
constexpr double kPhotoHeight = 123;
// The text under a photo strip starts 5 points below it.
constexpr double kTextUnderPhotos = 158;
constexpr std::size_t kMostPhotos = 3;
constexpr double kUnbounded = 1e7;

double screenWidth() {
    return kit::Screen::bounds().width();
}

// Photos and text come from this first part alone, while the traffic line runs through all parts.
// The pointer leads into `day` and is null when the day has no parts.
const nlohmann::json* firstPart(const nlohmann::json& day) {
    const auto parts = jsonElements(jsonField(day, "DescriptionList"));
    return parts.empty() ? nullptr : parts.front();
}

// Only the skeleton: the frames of the text, the separator and the button are provisional, and
// `setDataSource` moves them once the text has been measured.
kit::Nib::Objects buildCell(const std::shared_ptr<kit::Object>&) {
    const double width = screenWidth();
    auto cell = std::make_shared<RVFTXCDetailCell>(kit::Rect(0, 0, width, 100), RVFTXCDetailCell::kReuseIdentifier);
    cell->dayLabel = std::make_shared<kit::Label>(kit::Rect(10, 6, 52, 18));
    cell->dayLabel->setFont(gfx::Font::systemFont(12));
    cell->dayLabel->setTextAlignment(gfx::TextAlignment::Center);
    cell->dayLabel->setBackgroundColor(ColorRGBWithString("#3ba5cc"));
    cell->dayLabel->layer().setCornerRadius(3);
    cell->dayLabel->layer().setMasksToBounds(true);
    cell->contentView()->addSubview(cell->dayLabel);
    cell->banqiLabelView = std::make_shared<kit::AttributedLabel>(kit::Rect(70, 5, width - 85, 20));
    cell->banqiLabelView->setFont(gfx::Font::systemFont(13));
    cell->banqiLabelView->setTextColor(ColorRGBWithString("#333333"));
    cell->banqiLabelView->setNumberOfLines(1);
    cell->contentView()->addSubview(cell->banqiLabelView);
    cell->bottomCellView = std::make_shared<RVBottomCellView>(kit::Rect(10, 60, width - 20, 0.5));
    cell->contentView()->addSubview(cell->bottomCellView);
    cell->searchMoreButton = std::make_shared<MoreButton>(kit::Rect(10, 60, width - 20, 35));
    cell->searchMoreButton->titleLabel()->setFont(gfx::Font::systemFont(14));
    // Weak, because the cell owns the button and a strong pointer in its handler would keep both
    // alive for good.
    cell->searchMoreButton->addTarget(kit::ControlEvent::TouchUpInside, [weak = std::weak_ptr(cell)] {
        if (auto self = weak.lock()) self->ClickSearchButton();
    });
    cell->contentView()->addSubview(cell->searchMoreButton);
    cell->scrollView = std::make_shared<kit::ScrollView>(kit::Rect(10, kTopMargin, width - 20, kPhotoHeight));
    cell->scrollView->setShowsHorizontalScrollIndicator(false);
    cell->contentView()->addSubview(cell->scrollView);
    cell->lableView = std::make_shared<kit::AttributedLabel>(kit::Rect(10, 153, width - 20, 100));
    cell->contentView()->addSubview(cell->lableView);
    return {cell};
}

}  // namespace

void RVFTXCDetailCell::registerNib() {
    kit::Nib::registerNib(kNibName, buildCell);
}

std::shared_ptr<RVFTXCDetailCell> RVFTXCDetailCell::create() {
    return kit::Nib::loadFirst<RVFTXCDetailCell>(kNibName);
}

void RVFTXCDetailCell::setDataSource(const nlohmann::json& day, RVProductService& service,
                                     const kit::IndexPath& indexPath, Block clickMoreButton, bool isSpread) {
    ClickMoreButton = std::move(clickMoreButton);
    // Called for the entry it stores; the returned height is not needed here.
    if (!cachedDayHeight(service.heightNoSpredDict, dayHeightKey(indexPath, isSpread)))
        rowHeight(day, isSpread, service, indexPath);
    // Day sections start at 4, so section 4 reads 第1天.
    dayLabel->setText(sys::format("第%ld天\t", static_cast<long>(indexPath.section) - 3));
    dayLabel->setTextColor(gfx::Color::whiteColor());

    // Emptied first because the pieces below are appended; otherwise filling the cell again would
    // repeat them.
    banqiLabelView->setText("");
    const auto parts = jsonElements(jsonField(day, "DescriptionList"));
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Separates the parts from each other, with nothing before the first.
        if (i > 0) banqiLabelView->appendText("  ");
        for (const nlohmann::json* piece : jsonElements(jsonField(*parts[i], "Traffic")))
            appendTrafficPiece(*banqiLabelView, *piece);
    }

    const nlohmann::json* first = firstPart(day);
    const auto photos = first ? partPhotos(*first, "TripPicList") : std::vector<std::string>{};
    fillPhotoStrip(*scrollView, photos, kMostPhotos);
    scrollView->setHidden(photos.empty());
    // With photos the text starts at 30 + 123 + 5 = 158, without them at 30, where the strip would
    // have been.
    const double textTop = photos.empty() ? kTopMargin : kTextUnderPhotos;

    lableView->setText("");
    setItineraryDefaults(*lableView);
    if (first) appendPartText(*lableView, *first);
    const double width = screenWidth();
    const double fitted = lableView->sizeThatFits({width - 20, kUnbounded}).height;
    lableView->setFrame(kit::Rect(10, textTop, width - 20, fitted));

    // An open day has no button here; collapsing is left to the day's second row. The separator
    // goes too, so there is nothing more to place.
    searchMoreButton->setHidden(isSpread);
    bottomCellView->setHidden(isSpread);
    if (isSpread) return;
    const kit::Rect text = lableView->frame();
    searchMoreButton->setTitleColor(ColorRGBWithString("#666666"), kit::ControlState::Normal);
    // Separator and button both start where the text ends, which is why they are placed only after
    // the text has its final frame.
    bottomCellView->setFrame(kit::Rect(bottomCellView->frame().x(), text.maxY(), text.width(), 0.5));
    searchMoreButton->setFrame(
        kit::Rect(searchMoreButton->frame().x(), text.maxY(), text.width(), searchMoreButton->frame().height()));
    const double b = searchMoreButton->frame().width();
    // Leaves a slot 10 points wide to the right of the centre, beside the title: for a width of
    // 300 the side insets are 165 and 125.
    searchMoreButton->setImageEdgeInsets({17, b / 2 + 15, 18, b / 2 - 25});
    searchMoreButton->setTitle("查看更多", kit::ControlState::Normal);
    searchMoreButton->setImage(gfx::Image::named("icon_arrows_down.png"), kit::ControlState::Normal);
}

void RVFTXCDetailCell::setIsLastCell(bool last) {
    isLastCell = last;
    setNeedsDisplay();
}

// For 100 points of text a closed row is 170 high without photos and 293 with them, an open one
// 130 and 258. The 70 of a closed row holds the top margin of 30, the button's 35 and 5 more,
// which photos use up as the gap above the text.
double RVFTXCDetailCell::rowHeight(const nlohmann::json& day, bool isSpread, RVProductService& service,
                                   const kit::IndexPath& indexPath) {
    const std::string key = dayHeightKey(indexPath, isSpread);
    // The key is made from position and open state, not from the variant, so the screen has to
    // clear this dictionary when the variant changes.
    if (auto cached = cachedDayHeight(service.heightNoSpredDict, key)) return *cached;
    double text = 0;
    double photos = 0;
    // A day without parts keeps just the fixed room: 70 points closed, 30 open.
    if (const nlohmann::json* first = firstPart(day)) {
        const double width = screenWidth();
        kit::AttributedLabel measure(kit::Rect(10, 0, width - 20, 1));
        measure.setFont(gfx::Font::systemFont(12));
        setItineraryDefaults(measure);
        appendPartText(measure, *first);
        text = measure.sizeThatFits({width - 20, kUnbounded}).height;
        if (!partPhotos(*first, "TripPicList").empty()) photos = kPhotoHeight;
    }
    // The text sits 5 points below a strip; an expanded row keeps room for that gap too.
    const double height = isSpread ? text + photos + kTopMargin + (photos > 0 ? 5 : 0) : text + photos + 70;
    storeDayHeight(service.heightNoSpredDict, key, height);
    return height;
}

void RVFTXCDetailCell::ClickSearchButton() {
    // The block is empty until `setDataSource` has run; a tap before that does nothing.
    if (ClickMoreButton) ClickMoreButton();
}

void RVFTXCDetailCell::drawRect(const kit::Rect& rect) {
    kit::TableViewCell::drawRect(rect);
    // Reads `isLastCell`, so a change of that flag needs the redraw that `setIsLastCell` asks for.
    drawDayCard(bounds(), isLastCell);
}

}  // namespace ravo
