/*
 * Shows a tour's days as pages of three rows that are swiped sideways inside one table row.
 * setDatasource posts buildPages to the main run loop, which stores the days in simpleList and
 * adds one table per page to the scroll view. Those tables call back into the same cell as data
 * source and delegate, and their tag, the page number from 1, tells which days to show. The cell
 * is the scroll view's delegate as well, so swiping moves the page control. simpleList must hold
 * the days before the tables ask for rows.
 */
#include "detail/RVFTBanListCell.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "detail/CardDrawing.h"
#include "detail/RVFTBanqiCell.h"
#include "foundation/ColorHelpers.h"
#include "foundation/JsonRead.h"
#include "kit/AttributedLabel.h"
#include "kit/Label.h"
#include "kit/Nib.h"
#include "kit/PageControl.h"
#include "kit/Screen.h"
#include "kit/ScrollView.h"
#include "kit/TableView.h"
#include "parts/ItineraryText.h"
#include "sys/Format.h"
#include "sys/RunLoop.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVFTBanListCell";
constexpr double kDayHeight = RVFTBanqiCell::kRowHeight;
constexpr double kPageRows = 3;

double screenWidth() {
    return kit::Screen::bounds().width();
}

// The heights add up to the cell's 260: a strip of 3 * 80 = 240 and a foot of 20. The foot and the
// page control are added after the strip, so they lie over it where it grows taller than 240.
kit::Nib::Objects buildCell(const std::shared_ptr<kit::Object>&) {
    const double width = screenWidth();
    auto cell = std::make_shared<RVFTBanListCell>(kit::Rect(0, 0, width, 260), RVFTBanListCell::kReuseIdentifier);
    cell->setClipsToBounds(true);
    cell->scrollView = std::make_shared<kit::ScrollView>(kit::Rect(5, 0, width - 10, 3 * kDayHeight));
    cell->scrollView->setPagingEnabled(true);
    cell->scrollView->setShowsHorizontalScrollIndicator(false);
    cell->contentView()->addSubview(cell->scrollView);
    cell->bottomCellView = std::make_shared<kit::View>(kit::Rect(5, 3 * kDayHeight, width - 10, 20));
    cell->bottomCellView->setBackgroundColor(gfx::Color::whiteColor());
    cell->contentView()->addSubview(cell->bottomCellView);
    cell->pageController = std::make_shared<kit::PageControl>(kit::Rect(0, 3 * kDayHeight, width, 20));
    cell->contentView()->addSubview(cell->pageController);
    return {cell};
}

}  // namespace

void RVFTBanListCell::registerNib() {
    kit::Nib::registerNib(kNibName, buildCell);
}

std::shared_ptr<RVFTBanListCell> RVFTBanListCell::create() {
    return kit::Nib::loadFirst<RVFTBanListCell>(kNibName);
}

std::string RVFTBanListCell::getImage(std::uint64_t code) {
    return trafficIconName(static_cast<std::int64_t>(code));
}

// Follows the geometry of buildPages: two days need 2 * 80 + 20 = 180. From three days on the
// height stays at one full page and the foot, as further days go to further pages.
double RVFTBanListCell::rowHight(const std::vector<RVProductSimpleTrip>& days) {
    if (days.empty()) return 0;
    if (days.size() <= 2) return static_cast<double>(days.size()) * kDayHeight + 20;
    return 260;
}

void RVFTBanListCell::setDatasource(const std::vector<RVProductSimpleTrip>& days) {
    // The list is captured by value, because the caller's vector may be gone when the block runs;
    // the weak pointer makes the block do nothing if the cell went first.
    sys::RunLoop::main().post([weak = kit::weakOf(this), days] {
        if (auto self = weak.lock()) self->buildPages(days);
    });
}

void RVFTBanListCell::buildPages(const std::vector<RVProductSimpleTrip>& days) {
    // An empty list does not stop here: the rest still empties simpleList, sets zero pages and
    // removes earlier tables.
    if (days.empty()) setHidden(true);
    simpleList = days;
    const double width = screenWidth();
    const double count = static_cast<double>(days.size());
    const kit::Rect strip = scrollView->frame();
    if (days.size() == 1 || days.size() == 2) {
        scrollView->setFrame(kit::Rect(strip.x(), strip.y(), width - 10, count * kDayHeight));
        kit::Rect bottom = bottomCellView->frame();
        bottom.origin.y = strip.y() + count * kDayHeight;
        bottomCellView->setFrame(bottom);
    } else {
        scrollView->setFrame(kit::Rect(strip.x(), strip.y(), width - 2 * strip.x(), count * kDayHeight));
    }
    // Rounds up so that a partly filled last page counts: 7 days give 3 pages.
    const int pages = static_cast<int>(std::ceil(count / kPageRows));
    pageController->setNumberOfPages(pages);
    if (!days.empty()) {
        pageController->setCurrentPageIndicatorTintColor(ColorRGBWithString("#3ba5cc"));
        pageController->setPageIndicatorTintColor(gfx::Color::lightGray());
        const kit::Rect control = pageController->frame();
        pageController->setFrame(kit::Rect(0, control.y(), width, control.height()));
    }
    pageController->setEnabled(true);
    pageController->setCurrentPage(0);
    scrollView->setDelegate(std::weak_ptr<kit::ScrollViewDelegate>(
        std::static_pointer_cast<kit::TableViewDelegate>(kit::sharedOf(this))));
    scrollView->setFrame(kit::Rect(strip.x(), strip.y(), width - 2 * strip.x(), count * kDayHeight));
    const double pageWidth = scrollView->frame().width();
    scrollView->setContentSize({pageWidth * pages, scrollView->frame().height()});
    scrollView->setBounces(false);
    // A rebuild replaces the pages of an earlier one.
    for (const auto& old : std::vector(scrollView->subviews())) {
        // The loop walks a copy of the subview list, since removing a view changes the original;
        // subviews of other kinds stay.
        if (kit::isKindOf<kit::TableView>(old.get())) old->removeFromSuperview();
    }
    for (int page = 0; page < pages; ++page) {
        auto table = std::make_shared<kit::TableView>(
            kit::Rect(page * pageWidth, 1, pageWidth, scrollView->frame().height()), kit::TableViewStyle::Plain);
        table->setDataSource(std::weak_ptr<kit::TableViewDataSource>(
            std::static_pointer_cast<kit::TableViewDataSource>(kit::sharedOf(this))));
        table->setDelegate(std::weak_ptr<kit::TableViewDelegate>(
            std::static_pointer_cast<kit::TableViewDelegate>(kit::sharedOf(this))));
        table->setBounces(false);
        // Counts from 1; the row count and the cell lookup turn it back into the page's first day.
        table->setTag(page + 1);
        table->setBackgroundColor(gfx::Color::clear());
        table->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
        scrollView->addSubview(table);
    }
}

int RVFTBanListCell::numberOfRowsInSection(kit::TableView& table, int) {
    const long page = table.tag();
    const long days = static_cast<long>(simpleList.size());
    // With 7 days page 2 gives 3, as 6 <= 7, and page 3 gives 7 - 6 = 1. The bound of 0 covers a
    // page past the end of the list.
    return static_cast<int>(3 * page <= days ? 3 : std::max(0L, days - 3 * (page - 1)));
}

std::optional<double> RVFTBanListCell::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) {
    return kDayHeight;
}

std::shared_ptr<kit::TableViewCell> RVFTBanListCell::cellForRowAtIndexPath(kit::TableView& table,
                                                                           const kit::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<RVFTBanqiCell>(
        table.dequeueReusableCellWithIdentifier(RVFTBanqiCell::kReuseIdentifier));
    if (!cell) cell = RVFTBanqiCell::create();
    if (!cell) return std::make_shared<kit::TableViewCell>();
    // Page 2, row 1 gives 3 * 1 + 1 = 4, the fifth day, and index + 1 puts 5 in its label.
    const long index = 3 * (table.tag() - 1) + indexPath.row;
    if (index < 0 || index >= static_cast<long>(simpleList.size())) return cell;
    const RVProductSimpleTrip& day = simpleList[static_cast<std::size_t>(index)];
    cell->dayLabel->setText(sys::format("第%ld天", index + 1));
    // The row within the page, not the day: the row's drawRect starts its left line lower for row
    // 0. A reused cell needs the setNeedsDisplay below to draw for its new position.
    cell->indexRow = static_cast<std::uint64_t>(indexPath.row);
    // Cleared first because the pieces are appended, and a dequeued cell may still hold another
    // day's title.
    cell->labelView->setText("");
    bool first = true;
    for (const nlohmann::json* piece : jsonElements(day.DayTitle.get())) {
        if (!first) cell->labelView->appendText("  ");
        first = false;
        appendTrafficPiece(*cell->labelView, *piece);
    }
    cell->viewPointLable->setText(day.SpotTitle.value_or(""));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(gfx::Color::clear());
    cell->setNeedsDisplay();
    return cell;
}

void RVFTBanListCell::scrollViewDidScroll(kit::ScrollView& scrolled) {
    // The page tables have this cell as their delegate too, so their own scrolling must not move
    // the page control.
    if (&scrolled != scrollView.get()) return;
    kit::Rect frame = scrollView->frame();
    frame.size.width = screenWidth() - 10;
    scrollView->setFrame(frame);
    // The cast cuts off the fraction: with pages 310 wide an offset of 309 is still page 0, and
    // 310 is page 1.
    pageController->setCurrentPage(static_cast<int>(scrolled.contentOffset().x / frame.width()));
}

void RVFTBanListCell::drawRect(const kit::Rect& rect) {
    kit::TableViewCell::drawRect(rect);
    const double w = bounds().width();
    const double h = bounds().height();
    const double screen = screenWidth();
    const double p = devicePixel();
    // The white area leaves one device pixel free at the bottom for the hairline. The last point
    // lies on the left edge and does not change the rectangle.
    fillShape({{5, 0}, {screen - 5, 0}, {screen - 5, h - p}, {5, h - p}, {5, 10}}, gfx::Color::whiteColor());
    fillRects({kit::Rect(5 - p, 0, p, h), kit::Rect(5, h - p, w - 10, p), kit::Rect(w - 5 + p, 0, p, h)},
              hairlineColour());
}

}  // namespace ravo
