// The paged banner, the hotel carousel and rows, the traffic leg's dates and the cost row.
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "CellTest.h"
#include "foundation/TextHelpers.h"
#include "gfx/Image.h"
#include "kit/FakeImageFetcher.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/PageControl.h"
#include "kit/ScrollView.h"
#include "kit/Window.h"
#include "model/RVHotelList.h"
#include "model/RVTraffic5_3.h"
#include "parts/RVBaseImageView.h"
#include "sale/OlderPageMetrics.h"
#include "sale/PageImageScrollView.h"
#include "sale/RVCostCell.h"
#include "sale/RVHotelDetailMsgCell.h"
#include "sale/RVHotelImageListCell.h"
#include "sale/RVHotelListCell.h"
#include "sale/RVHotelListView.h"
#include "sale/RVRVTrafficListCell.h"
#include "sale/RVStarView.h"
#include "support/UiDriver.h"

namespace ravo::test {
namespace {

using nlohmann::json;

// Picture width is the identity mark throughout: checks read where a view stands and how wide its
// image is, not its pixels.
class BannerHotelCellsTest : public CellTest {
protected:
    // Picture i is 10 + i pixels wide, so a view tells which one it shows.
    std::vector<std::string> photos(int count) {
        std::vector<std::string> list;
        for (int i = 0; i < count; ++i) {
            list.push_back("http://img.example/b" + std::to_string(i) + ".png");
            fetcher->serve(list.back(), *gfx::Image::blank(10 + i, 10)->pngData());
        }
        return list;
    }
    std::shared_ptr<PageImageScrollView> banner(int count, PageImageScrollView::TapImage tap = {}) {
        auto view = PageImageScrollView::initWithImages(photos(count), kit::Rect(0, 0, 300, 150), std::move(tap));
        window()->addSubview(view);
        settle();
        return view;
    }
    // Which picture each page of the strip shows, from left to right.
    std::vector<int> strip(const PageImageScrollView& view) {
        auto pictures = viewsOf<RVBaseImageView>(view.scrollView);
        // Waits for the served pictures to arrive. A missing image, or one wider than 100, counts
        // as not yet delivered, so the helper suits lists of up to 91 pictures (10 + 90 = 100).
        runUntil([&] {
            settle();
            for (const auto& picture : pictures) {
                if (!picture->image() || picture->image()->size().width > 100) return false;
            }
            return true;
        });
        std::vector<std::pair<double, int>> placed;
        for (const auto& picture : pictures) {
            EXPECT_EQ(picture->tag(), PageImageScrollView::kImageTag);
            // The position comes first in the pair because the sort orders by it; the views need
            // not be found from left to right. A picture 12 wide gives 12 - 10 = 2.
            placed.emplace_back(picture->frame().x(), int(picture->image()->size().width) - 10);
        }
        std::sort(placed.begin(), placed.end());
        std::vector<int> shown;
        for (const auto& [x, picture] : placed) shown.push_back(picture);
        return shown;
    }
    static RVHotelList hotel(const json& fields) { return RVHotelList::hotellistWithDict(fields); }
};

TEST_F(BannerHotelCellsTest, TheStripWrapsACopyOfEachEndAroundTheImages) {
    // Set before the banner is built: the fixture holds pictures back by default, and strip()
    // waits for them to arrive.
    fetcher->timing = kit::FakeImageFetcher::Timing::LaterTurn;
    auto view = banner(3);
    // Three images make five pages: a copy of the last, the three real ones, a copy of the first.
    // Image i therefore stands at page i + 1, and the resting offset for image 0 is 300, not 0.
    EXPECT_EQ(strip(*view), (std::vector<int>{2, 0, 1, 2, 0}));
    EXPECT_DOUBLE_EQ(view->scrollView->contentSize().width, 5 * 300);
    EXPECT_DOUBLE_EQ(view->scrollView->contentOffset().x, 300);
    EXPECT_EQ(view->pageControll->numberOfPages(), 3);

    // A reload replaces the pages instead of adding to them: one image gives 1 + 2 = 3 views. An
    // empty list gets no copies and leaves no views, no dots, no scrolling and no running timer.
    view->reloadRavoPageScrollView(photos(1));
    EXPECT_EQ(viewsOf<RVBaseImageView>(view->scrollView).size(), 3u);
    view->reloadRavoPageScrollView({});
    EXPECT_TRUE(viewsOf<RVBaseImageView>(view->scrollView).empty());
    EXPECT_FALSE(view->scrollView->isScrollEnabled());
    EXPECT_EQ(view->pageControll->numberOfPages(), 0);
    EXPECT_FALSE(view->timer.isValid());
}

TEST_F(BannerHotelCellsTest, BannersOfThreeAndFiveWrapEachByItsOwnCount) {
    auto three = banner(3);
    auto five = banner(5);
    // A tick comes every 5, so the checks fall after ticks 1, 3 and 5. Three images give dots 1,
    // 2, 0; five give 1, 2, 3, 4, 0.
    advance(5);
    EXPECT_EQ(three->pageControll->currentPage(), 1);
    advance(10);
    // The third tick passes the last image: the dot goes back and the strip lands on the real first.
    EXPECT_EQ(three->pageControll->currentPage(), 0);
    EXPECT_DOUBLE_EQ(three->scrollView->contentOffset().x, 300);
    EXPECT_EQ(five->pageControll->currentPage(), 3);
    advance(10);
    EXPECT_EQ(five->pageControll->currentPage(), 0);
    EXPECT_DOUBLE_EQ(five->scrollView->contentOffset().x, 300);

    // With one image the next page is a copy of that same image, so after a tick the dot is still
    // 0 and the offset is the real page's 300.
    auto one = banner(1);
    advance(5);
    EXPECT_EQ(one->pageControll->currentPage(), 0);
    EXPECT_DOUBLE_EQ(one->scrollView->contentOffset().x, 300);
}

TEST_F(BannerHotelCellsTest, SwipesAndDotsSettleOnTheRealImages) {
    // -1 is no valid page, so a tap that is not reported can't pass for image 0.
    long tapped = -1;
    auto view = banner(3, [&](long page) { tapped = page; });
    auto& strip = *view->scrollView;
    // A swipe to the right from the first image shows the copy of the last one.
    strip.setContentOffset({0, 0});
    // Called by hand to play the end of the swipe. This is when the strip jumps from the copy at 0
    // to the real last image at 3 * 300 = 900.
    view->scrollViewDidEndDecelerating(strip);
    EXPECT_DOUBLE_EQ(strip.contentOffset().x, 900);
    EXPECT_EQ(view->pageControll->currentPage(), 2);
    // Setting the dot and calling its handler stands for a tap on the dots. Dot 1 is page 2 of the
    // strip, hence 600; the tap on the banner below reports image 1, not page 2.
    view->pageControll->setCurrentPage(1);
    view->pageControlPageChanged();
    EXPECT_DOUBLE_EQ(strip.contentOffset().x, 600);
    ASSERT_TRUE(ui::tap(view));
    EXPECT_EQ(tapped, 1);
}

TEST_F(BannerHotelCellsTest, ABannerOffTheWindowStopsAndIsReleased) {
    std::weak_ptr<PageImageScrollView> gone;
    {
        auto view = banner(3);
        gone = view;
        // Once the window lets go, the local pointer must be the last strong owner. A timer that
        // held the banner strongly would keep the weak pointer from expiring after the block.
        view->removeFromSuperview();
        EXPECT_FALSE(view->timer.isValid());
    }
    EXPECT_TRUE(gone.expired());
    // Runs past two tick times with the banner destroyed, so a timer still scheduled would fire
    // here.
    advance(10);

    // Made empty, it builds its strip and dots on the first reload with images.
    auto late = banner(0);
    EXPECT_FALSE(late->scrollView);
    late->reloadRavoPageScrollView(photos(2));
    ASSERT_TRUE(late->scrollView);
    EXPECT_EQ(viewsOf<RVBaseImageView>(late->scrollView).size(), 4u);
    EXPECT_EQ(late->pageControll->numberOfPages(), 2);
    EXPECT_TRUE(late->timer.isValid());
}

TEST_F(BannerHotelCellsTest, TheHotelCarouselPagesHotelsAndRunsItsActionOncePerTap) {
    const std::vector<RVHotelList> hotels = {hotel({{"Hname", "甲"}, {"Star", "4"}, {"HotelImages", {"http://x/1.png"}}}),
                                             hotel({{"Hname", "乙"}, {"Star", ""}}), hotel({{"Hname", "丙"}})};
    auto cell = RVHotelListCell::create();
    int taps = 0;
    // The second fill must replace the first: leftover pages would make six instead of three, and
    // a leftover action would count two taps for one.
    cell->setDataSource(hotels, [&] { ++taps; });
    cell->setDataSource(hotels, [&] { ++taps; });
    showRow(cell, 140);
    auto pager = cell->scrollView.lock();
    auto dots = cell->pageControl.lock();
    const double width = pager->frame().width();
    EXPECT_DOUBLE_EQ(pager->contentSize().width, 3 * width);
    EXPECT_EQ(dots->numberOfPages(), 3);
    EXPECT_EQ(dots->currentPageIndicatorTintColor(), gfx::Color::fromRGB255(0x3b, 0xa5, 0xcc));
    const auto pages = viewsOf<RVHotelListView>(pager);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_DOUBLE_EQ(pages[1]->frame().x(), width);
    EXPECT_DOUBLE_EQ(pages[1]->frame().height(), pager->frame().height() - 2);

    // A star counts as lit when its image view, found under tags 1 to 5, has an image; an unlit
    // star has none.
    auto stars = [](const RVHotelListView& page) {
        int count = 0;
        for (long tag = 1; tag <= 5; ++tag)
            count += std::dynamic_pointer_cast<kit::ImageView>(page.startView.lock()->viewWithTag(tag))->image() ? 1 : 0;
        return count;
    };
    EXPECT_EQ(stars(*pages[0]), 4);
    EXPECT_EQ(stars(*pages[1]), 0);

    // No delegate method is called here: the dot follows the offset itself. Half a page is not
    // enough to change it, a full page is.
    pager->setContentOffset({width / 2, 0});
    EXPECT_EQ(dots->currentPage(), 0);
    pager->setContentOffset({width, 0});
    EXPECT_EQ(dots->currentPage(), 1);

    ASSERT_TRUE(ui::tap(pager));
    EXPECT_EQ(taps, 1);

    auto empty = RVHotelListCell::create();
    empty->setDataSource({}, {});
    EXPECT_TRUE(empty->isHidden());
}

TEST_F(BannerHotelCellsTest, HotelRowsTakeTheirHeights) {
    std::vector<std::string> seven(7, "http://x/p.png");
    // The heights fit rows of three photos at 90 each plus 35: seven photos need three rows, 3 *
    // 90 + 35 = 305, six need two, 215, and none leaves 35.
    EXPECT_EQ(RVHotelImageListCell::rowsHeight(hotel({{"HotelImages", seven}})), 305);
    EXPECT_EQ(RVHotelImageListCell::rowsHeight(hotel({{"HotelImages", std::vector<std::string>(6, "a")}})), 215);
    EXPECT_EQ(RVHotelImageListCell::rowsHeight(hotel({{"HotelImages", json::array()}})), 35);

    const RVHotelList described = hotel({{"Address", "滨海大道"}, {"Hsynopsis", "一\n二\n三"}});
    // Address and synopsis are measured as one text, joined by a line break, at the screen's width
    // less 10.
    const double text = sizeofWithFont("地址:滨海大道\n一\n二\n三", gfx::Font::systemFont(14),
                                       {kit::Screen::bounds().width() - 10, std::numeric_limits<double>::max()})
                            .height;
    EXPECT_DOUBLE_EQ(RVHotelDetailMsgCell::rowsHeight(described), text + 20 + 60);
}

TEST_F(BannerHotelCellsTest, ALegShowsItsFlightAndDates) {
    auto leg = [](const std::string& date, const std::string& days) {
        return RVTraffic5_3::trafficeWithDict({{"SDate", date}, {"Days", days}});
    };
    struct Case {
        const char* date;
        const char* days;
        const char* departs;
        const char* arrives;
    };
    // Arrival is the departure date plus Days - 1, carried over month and year ends: 12-31 with 3
    // days gives 01-02. Days that are empty or not a number act as 0, so 06-09 gives 06-08. A date
    // that can't be read gives two empty texts.
    const std::vector<Case> cases = {{"2015-06-09", "1", "06-09", "06-09"},
                                     {"2015-06-30", "2", "06-30", "07-01"},
                                     {"2015-12-31", "3", "12-31", "01-02"},
                                     {"2015-06-09", "", "06-09", "06-08"},
                                     {"2015-06-09", "x", "06-09", "06-08"},
                                     {"下周", "1", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + c.days);
        EXPECT_EQ(RVRVTrafficListCell::getDate(leg(c.date, c.days), true), c.departs);
        EXPECT_EQ(RVRVTrafficListCell::getDate(leg(c.date, c.days), false), c.arrives);
    }
    auto cell = RVRVTrafficListCell::create();
    // Only the part of TrafficName before the markup is shown: the tag and the text inside it are
    // dropped, and Space follows directly.
    cell->setDataSource(RVTraffic5_3::trafficeWithDict({{"CompanyName", "东方航空"},
                                                        {"TrafficName", "MU5001<span>直飞</span>"},
                                                        {"Space", "经济舱"},
                                                        {"StartCity", "上海"},
                                                        {"StartPort", "浦东机场"}}));
    EXPECT_EQ(cell->portDetailLabel.lock()->text(), "东方航空   MU5001经济舱");
    EXPECT_EQ(cell->startPriceDetailLable.lock()->attributedText()->string(), "上海-浦东机场");
    cell->setDataSource(RVTraffic5_3::trafficeWithDict({{"CompanyName", "国航"}, {"TrafficName", "CA1"}}));
    EXPECT_EQ(cell->portDetailLabel.lock()->text(), "国航   CA1");
}

TEST_F(BannerHotelCellsTest, ACostRowIsItsTextPlusSixtyUpTo2000) {
    const gfx::Font font = gfx::Font::systemFont(12);
    // The title adds nothing to the height. The row height is a float, so the expected double is
    // cast before the two are compared.
    EXPECT_FLOAT_EQ(RVCostCell::rowOfHightForCost({{"Title", "费用包含"}, {"Desc", "往返机票"}}),
                    float(charWrappedSize("往返机票", font, 300, 2000).height + 60));
    // A text taller than 2000 points is measured as the lines that fit within them.
    const float capped = RVCostCell::rowOfHightForCost({{"Desc", std::string(20000, 'x')}});
    // The last line that fits may end short of 2000, so the height may fall a little under 2060;
    // the lower bound of 2048 shows that the text still fills the room.
    EXPECT_LE(capped, 2060.f);
    EXPECT_GT(capped, 2060.f - 12);
    // A null Desc counts as empty text, which leaves the fixed 60.
    EXPECT_FLOAT_EQ(RVCostCell::rowOfHightForCost({{"Desc", nullptr}}), 60.f);
}

}  // namespace
}  // namespace ravo::test
