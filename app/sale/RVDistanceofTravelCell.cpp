/*
 * Spreads a trip's days over side-by-side tables in a paging scroll view, three to a page, with
 * the cell itself as data source and delegate of them all. setDateSource rebuilds the lot on each
 * call: it clears the old views, stores the product and page count, then makes the tables, page
 * control and arrow. A table knows its page by its tag, and rows map to days through prodct and
 * pageNumer, so these two are set before the tables are made. A tap on the pager runs the block
 * given to setDateSource.
 */
#include "sale/RVDistanceofTravelCell.h"

#include "foundation/ColorHelpers.h"
#include "gfx/Image.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/PageControl.h"
#include "kit/Screen.h"
#include "kit/TableView.h"
#include "kit/TapGestureRecognizer.h"
#include "sale/CellNib.h"
#include "sale/RVFlightListCell.h"
#include "sale/RowParts.h"

namespace ravo {

namespace {

constexpr int kDaysPerPage = 3;
constexpr double kDayHeight = 80;
constexpr double kPagerTop = 35;
constexpr double kPagerWidth = 320;

std::shared_ptr<RVDistanceofTravelCell> buildCell() {
    const double width = kit::Screen::bounds().width();
    auto cell = std::make_shared<RVDistanceofTravelCell>(kit::Rect(0, 0, width, 315),
                                                         RVDistanceofTravelCell::kReuseIdentifier);
    auto title = std::make_shared<kit::Label>(kit::Rect(10, 8, 250, 22));
    title->setFont(gfx::Font::systemFont(15));
    cell->contentView()->addSubview(title);
    cell->TitleList = title;
    auto pager = std::make_shared<kit::ScrollView>(kit::Rect(0, kPagerTop, kPagerWidth, 240));
    pager->setPagingEnabled(true);
    pager->setShowsHorizontalScrollIndicator(false);
    pager->setShowsVerticalScrollIndicator(false);
    cell->contentView()->addSubview(pager);
    cell->scrollView = pager;
    addBottomRule(*cell);
    return cell;
}

std::size_t dayCount(const std::optional<ProductDetail>& product) {
    return product ? product->LstTravelJourneryBasic.size() : 0;
}

}  // namespace

void RVDistanceofTravelCell::registerNib() {
    registerCellNib<RVDistanceofTravelCell>("RVDistanceofTravelCell", buildCell);
}

std::shared_ptr<RVDistanceofTravelCell> RVDistanceofTravelCell::create() {
    return loadCell<RVDistanceofTravelCell>("RVDistanceofTravelCell");
}

// One day gives 185 points, two give 265, and three or more give 315, as further days go on
// further pages. The 105 covers the 35 above the pager, its 30 spare points and 40 below for the
// page control; setDateSource repeats these sums, so change both together.
double RVDistanceofTravelCell::rowsHightWith(const ProductDetail& product) {
    const std::size_t days = product.LstTravelJourneryBasic.size();
    if (days == 0) return 0;
    return days < kDaysPerPage ? double(days) * kDayHeight + 105 : 315;
}

// A cell can be filled more than once, so what the last call added is taken off first; otherwise
// tables would pile up and a tap would fire once for each recognizer left behind.
void RVDistanceofTravelCell::clearPages() {
    for (const auto& table : pageTables_) table->removeFromSuperview();
    pageTables_.clear();
    if (pageControl) pageControl->removeFromSuperview();
    if (nextButton_) nextButton_->removeFromSuperview();
    if (auto pager = scrollView.lock(); pager && tap_) pager->removeGestureRecognizer(tap_);
    tap_.reset();
}

void RVDistanceofTravelCell::setDateSource(const ProductDetail& product, Block block) {
    clearPages();
    const std::size_t days = product.LstTravelJourneryBasic.size();
    if (days == 0) setHidden(true);
    auto pager = scrollView.lock();
    if (!pager) return;
    const kit::Rect pagerFrame = pager->frame();
    // Short trips shrink the pager: one day makes it 110 points high, two make it 190.
    const double pagerHeight = days < kDaysPerPage ? double(days) * kDayHeight + 30 : 240;
    pager->setFrame(kit::Rect(pagerFrame.x(), pagerFrame.y(), pagerFrame.width(), pagerHeight));
    const double width = pager->frame().width();
    // Copied, because the tables may ask for rows after this call has returned, when the argument
    // can be gone.
    prodct = product;
    if (auto title = TitleList.lock()) title->setText("参考行程（" + std::to_string(days) + "天）");
    // Rounds up: 7 days give 2 full pages and 1 more, 6 days give 2, and no days give 0.
    pageNumer = days / kDaysPerPage + (days % kDaysPerPage == 0 ? 0 : 1);

    pager->setContentSize({width * double(pageNumer), pagerHeight});
    pager->setDelegate(std::weak_ptr<kit::ScrollViewDelegate>(kit::sharedOf(this)));
    pager->setUserInteractionEnabled(true);
    tap_ = std::make_shared<kit::TapGestureRecognizer>([weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->tapScrollView();
    });
    pager->addGestureRecognizer(tap_);

    for (std::uint64_t page = 0; page < pageNumer; ++page) {
        // Each table is 40 points narrower than its page: at width 320 the first ends at 280,
        // clear of the arrow, which starts at 298.
        auto table = std::make_shared<kit::TableView>(
            kit::Rect(double(page) * width, 0, width - 40, pagerHeight), kit::TableViewStyle::Plain);
        table->setDataSource(std::weak_ptr<kit::TableViewDataSource>(kit::sharedOf(this)));
        table->setDelegate(std::weak_ptr<kit::TableViewDelegate>(kit::sharedOf(this)));
        table->setBounces(false);
        // Tags count from 1, so the last table's tag equals pageNumer, which numberOfRowsInSection
        // relies on.
        table->setTag(long(page) + 1);
        table->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
        pager->addSubview(table);
        pageTables_.push_back(table);
    }

    pageControl = std::make_shared<kit::PageControl>(kit::Rect(100, pagerHeight + kPagerTop, 120, 20));
    if (pageNumer != 0) pageControl->setNumberOfPages(int(pageNumer));
    pageControl->setCurrentPageIndicatorTintColor(ColorRGBWithString("#3ba5cc"));
    pageControl->setPageIndicatorTintColor(gfx::Color::lightGray());
    pageControl->setEnabled(true);
    pageControl->setCurrentPage(0);
    pageControl->addTarget(kit::ControlEvent::ValueChanged, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->pageControlPageChanged();
    });
    // Added to the cell, not the pager, so it stays put while the pages scroll.
    addSubview(pageControl);

    // The arrow centres on the row's height (314 stands for the 315-point row of three days).
    const double rowHeight = days < kDaysPerPage ? double(days) * kDayHeight + 105 : 314;
    nextButton_ = std::make_shared<kit::Button>(kit::Rect(298, rowHeight / 2 - 10, 18, 30), kit::ButtonType::Custom);
    nextButton_->setImage(gfx::Image::named("btn_Left@2x.png"), kit::ControlState::Normal);
    nextButton_->setImageEdgeInsets({8, 5, 9, 4});
    nextButton_->addTarget(kit::ControlEvent::TouchUpInside, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->ClickNextPageButton();
    });
    addSubview(nextButton_);
    ClicKBlock = std::move(block);
}

void RVDistanceofTravelCell::tapScrollView() {
    if (ClicKBlock) ClicKBlock();
}

void RVDistanceofTravelCell::ClickNextPageButton() {
    auto pager = scrollView.lock();
    if (!pager || pager->frame().width() <= 0) return;
    const double width = pager->frame().width();
    // The division drops the fraction: at width 320, offset 500 counts as page 1, so the next is
    // page 2 at offset 640. On the last page the arrow does nothing.
    const auto page = static_cast<std::uint64_t>(pager->contentOffset().x / width);
    if (page + 1 >= pageNumer) return;
    pager->setContentOffset({double(page + 1) * width, 0}, true);
    pageControl->setCurrentPage(int(pager->contentOffset().x / width));
}

void RVDistanceofTravelCell::pageControlPageChanged() {
    auto pager = scrollView.lock();
    if (!pager || !pageControl) return;
    pager->setContentOffset({double(pageControl->currentPage()) * pager->frame().width(), 0}, false);
}

void RVDistanceofTravelCell::scrollViewDidEndDecelerating(kit::ScrollView& scrolled) {
    auto pager = scrollView.lock();
    // The page tables have this cell as their delegate too, so the sender is compared with the
    // pager; a table's own scrolling must not move the dots.
    if (pager.get() != &scrolled || !pageControl || scrolled.frame().width() <= 0) return;
    pageControl->setCurrentPage(int(scrolled.contentOffset().x / scrolled.frame().width()));
}

int RVDistanceofTravelCell::numberOfRowsInSection(kit::TableView& tableView, int) {
    const auto page = static_cast<std::uint64_t>(tableView.tag());
    if (page != pageNumer) return kDaysPerPage;
    // Of 7 days the third table gets 7 - 2 * 3 = 1 row. Only a tag equal to pageNumer comes this
    // far, and tags start at 1, so the subtraction of 1 cannot wrap below zero.
    return int(dayCount(prodct) - (pageNumer - 1) * kDaysPerPage);
}

std::shared_ptr<kit::TableViewCell> RVDistanceofTravelCell::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                                  const kit::IndexPath& indexPath) {
    auto cell = dequeueOrLoadCell<RVFlightListCell>(tableView, RVFlightListCell::kReuseIdentifier,
                                                    "RVFlightListCell");
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    // Tag 2, row 1 is index 1 * 3 + 1 = 4, the fifth day.
    const auto index = std::size_t(tableView.tag() - 1) * kDaysPerPage + std::size_t(indexPath.row);
    if (prodct && index < prodct->LstTravelJourneryBasic.size())
        cell->setDataSourceWithDayList(prodct->LstTravelJourneryBasic[index], indexPath);
    return cell;
}

}  // namespace ravo
