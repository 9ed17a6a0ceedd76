/*
 * Lays out the long text of an opened day in one attributed label, with the collapse button
 * directly beneath it. `appendStrings1` writes a part's content and serves two paths:
 * `setDataSource` runs it over all parts into the visible label, and `rowHeight` runs it into
 * throwaway labels to add up their heights. Both paths share `textWidth` and the height cache on
 * the service, so a change to the content or the margins has to hold for both. The button only
 * calls the stored block; the cell itself changes no expanded state.
 */
#include "detail/RVFTXCSepredCell.h"

#include <nlohmann/json.hpp>

#include "api/RVProductService.h"
#include "detail/CardDrawing.h"
#include "detail/MoreButton.h"
#include "foundation/ColorHelpers.h"
#include "foundation/Conversion.h"
#include "foundation/JsonRead.h"
#include "gfx/Image.h"
#include "kit/AttributedLabel.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "kit/ScrollView.h"
#include "parts/ItineraryText.h"
#include "parts/RVBottomCellView.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVFTXCSepredCell";
constexpr double kPhotoHeight = 123;
constexpr std::size_t kMostPhotos = 3;
constexpr double kUnbounded = 1e7;

// Leaves 10 points on each side. Measuring and showing must use the same width, or lines would
// break at other places and the cached height would no longer fit the text.
double textWidth() {
    return kit::Screen::bounds().width() - 20;
}

kit::Nib::Objects buildCell(const std::shared_ptr<kit::Object>&) {
    const double width = kit::Screen::bounds().width();
    auto cell = std::make_shared<RVFTXCSepredCell>(kit::Rect(0, 0, width, 100), RVFTXCSepredCell::kReuseIdentifier);
    cell->bottomCellView = std::make_shared<RVBottomCellView>(kit::Rect(10, 50, width - 20, 0.5));
    cell->contentView()->addSubview(cell->bottomCellView);
    cell->sreashButton = std::make_shared<MoreButton>(kit::Rect(10, 50, width - 20, 45));
    cell->sreashButton->titleLabel()->setFont(gfx::Font::systemFont(14));
    cell->sreashButton->setTitle("收起更多", kit::ControlState::Normal);
    cell->sreashButton->setImage(gfx::Image::named("icon_arrows_up.png"), kit::ControlState::Normal);
    // The cell owns the button and the button owns this closure, so a shared pointer here would
    // form a cycle and the cell would never be freed.
    cell->sreashButton->addTarget(kit::ControlEvent::TouchUpInside, [weak = std::weak_ptr(cell)] {
        if (auto self = weak.lock()) self->ClickSreashButton();
    });
    cell->contentView()->addSubview(cell->sreashButton);
    return {cell};
}

}  // namespace

void RVFTXCSepredCell::registerNib() {
    kit::Nib::registerNib(kNibName, buildCell);
}

std::shared_ptr<RVFTXCSepredCell> RVFTXCSepredCell::create() {
    return kit::Nib::loadFirst<RVFTXCSepredCell>(kNibName);
}

void RVFTXCSepredCell::appendStrings1(const nlohmann::json& part, kit::AttributedLabel& label, std::uint64_t index,
                                      bool withPhotos) {
    setItineraryDefaults(label);
    // The day's first part gets neither photos nor part lines here, since the day's first row
    // already shows them; it contributes only the texts below.
    if (index >= 1) {
        const auto photos = partPhotos(part, "imageList");
        if (!photos.empty()) {
            // The strip takes its width from the label's frame, so the label needs its final width
            // before this call. Even without photos it is added at full height, which keeps a
            // measure equal to the shown text.
            auto strip = std::make_shared<kit::ScrollView>(kit::Rect(0, 0, label.frame().width(), kPhotoHeight));
            strip->setShowsHorizontalScrollIndicator(false);
            if (withPhotos) fillPhotoStrip(*strip, photos, kMostPhotos);
            label.appendView(strip);
            label.appendText("\n");
            // A clear view 5 points high on a line of its own separates the photos from the text
            // below.
            auto gap = std::make_shared<kit::View>(kit::Rect(0, 0, label.frame().width(), 5));
            gap->setBackgroundColor(gfx::Color::clear());
            label.appendView(gap);
            label.appendText("\n");
        }
        appendPartText(label, part);
    }
    // A missing description adds no text and no line break, so it leaves no blank line.
    if (const auto description = toString(jsonField(part, "Description"))) {
        label.appendText(*description);
        label.appendText("\n");
    }
    appendCaptionedLine(label, "购物:", toString(jsonField(part, "Shopping")).value_or(""));
    appendCaptionedLine(label, "友情提示:", toString(jsonField(part, "FriendPrompt")).value_or(""));
}

void RVFTXCSepredCell::setDataSource(const nlohmann::json& day, RVProductService& service,
                                     const kit::IndexPath& indexPath, Block clickMoreButton, bool isSpread) {
    ClickMoreButton = std::move(clickMoreButton);
    if (lableView) lableView->removeFromSuperview();
    const double width = textWidth();
    // Appending only ever adds, so a reused cell gets a fresh label instead of piling a new day
    // onto the old one. The height of 1 lasts until the text is in and can be measured.
    lableView = std::make_shared<kit::AttributedLabel>(kit::Rect(10, 5, width, 1));
    contentView()->addSubview(lableView);
    // Called only to fill the cache; the returned height is not needed here.
    if (!cachedDayHeight(service.heightDict, dayHeightKey(indexPath, isSpread)))
        rowHeight(day, isSpread, service, indexPath);
    const auto parts = jsonElements(jsonField(day, "DescriptionList"));
    for (std::size_t i = 0; i < parts.size(); ++i) appendStrings1(*parts[i], *lableView, i, true);
    lableView->setFrame(kit::Rect(10, 5, width, lableView->sizeThatFits({width, kUnbounded}).height));
    const kit::Rect text = lableView->frame();
    // The line and the button share the text's lower edge as their top, so both have to be placed
    // after the label has its fitted height.
    bottomCellView->setFrame(kit::Rect(bottomCellView->frame().x(), text.maxY(), text.width(), 0.5));
    sreashButton->setFrame(
        kit::Rect(sreashButton->frame().x(), text.maxY(), text.width(), sreashButton->frame().height()));
    const double b = sreashButton->frame().width();
    // Left and right insets add up to `b` - 10, leaving the arrow a slot 10 wide that starts 15
    // right of the middle: with `b` at 300 it runs from 165 to 175. From the button's 45 points of
    // height, 17 and 18 leave 10 as well.
    sreashButton->setImageEdgeInsets({17, b / 2 + 15, 18, b / 2 - 25});
    sreashButton->setTitleColor(ColorRGBWithString("#666666"), kit::ControlState::Normal);
}

void RVFTXCSepredCell::setIsLastCell(bool last) {
    isLastCell = last;
    setNeedsDisplay();
}

double RVFTXCSepredCell::rowHeight(const nlohmann::json& day, bool isSpread, RVProductService& service,
                                   const kit::IndexPath& indexPath) {
    // The key comes from position and state alone, not from the day's content, so a cached height
    // holds only while the same day stays at that position.
    const std::string key = dayHeightKey(indexPath, isSpread);
    if (auto cached = cachedDayHeight(service.heightDict, key)) return *cached;
    const double width = textWidth();
    double height = 5;
    const auto parts = jsonElements(jsonField(day, "DescriptionList"));
    for (std::size_t i = 0; i < parts.size(); ++i) {
        kit::AttributedLabel measure(kit::Rect(10, 0, width, 1));
        measure.setFont(gfx::Font::systemFont(12));
        appendStrings1(*parts[i], measure, i, false);
        height += measure.sizeThatFits({width, kUnbounded}).height;
    }
    // These 45 points are the button's height, and the 5 at the start is the label's top margin.
    // Two parts of 100 and 200 give 5 + 300 + 45 = 350.
    height += 40 + 5;
    storeDayHeight(service.heightDict, key, height);
    return height;
}

void RVFTXCSepredCell::ClickSreashButton() {
    if (ClickMoreButton) ClickMoreButton();
}

void RVFTXCSepredCell::drawRect(const kit::Rect& rect) {
    kit::TableViewCell::drawRect(rect);
    drawDayCard(bounds(), isLastCell);
}

}  // namespace ravo
