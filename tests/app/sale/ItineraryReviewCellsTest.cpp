// The reference itinerary's pages and route items, the review cell's photo grid and browser,
// and the star view.
#include <limits>
#include <string>
#include <vector>

#include "CellTest.h"
#include "foundation/TextHelpers.h"
#include "gfx/Image.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Nib.h"
#include "kit/PageControl.h"
#include "kit/PhotoBrowser.h"
#include "kit/ScrollView.h"
#include "kit/TableView.h"
#include "kit/Window.h"
#include "parts/RVBaseImageView.h"
#include "sale/RVDistanceofTravelCell.h"
#include "sale/RVFlightListCell.h"
#include "sale/RVStarView.h"
#include "sale/RVUserReviewCell.h"
#include "support/UiDriver.h"

namespace ravo::test {
namespace {

using nlohmann::json;

class ItineraryReviewCellsTest : public CellTest {
protected:
    // The days share one route and one sight; only the day number differs, so tests vary nothing
    // but the count.
    static json days(int count) {
        json list = json::array();
        for (int d = 1; d <= count; ++d)
            list.push_back({{"Day", "第" + std::to_string(d) + "天"}, {"DayTitle", {"上海", "1", "东京"}},
                            {"SpotTitle", "浅草寺"}});
        return list;
    }
    static std::vector<std::shared_ptr<kit::TableView>> pages(const std::shared_ptr<RVDistanceofTravelCell>& cell) {
        return viewsOf<kit::TableView>(cell->scrollView.lock());
    }
};

TEST_F(ItineraryReviewCellsTest, DaysStandThreeToAPage) {
    struct Case {
        int days;
        double pager;
        std::vector<int> rows;
        double row;
    };
    // A page holds three days and the last takes the rest: seven make 3, 3 and 1. The pager is 110
    // high for a single day and 240 in the longer cases, whatever the last page holds. The row
    // adds 75: 110 + 75 = 185, 240 + 75 = 315.
    const std::vector<Case> cases = {
        {1, 110, {1}, 185}, {3, 240, {3}, 315}, {4, 240, {3, 1}, 315}, {7, 240, {3, 3, 1}, 315}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        const ProductDetail itinerary = product({{"LstTravelJourneryBasic", days(c.days)}});
        auto cell = RVDistanceofTravelCell::create();
        cell->setDateSource(itinerary, {});
        showRow(cell, RVDistanceofTravelCell::rowsHightWith(itinerary));
        EXPECT_EQ(RVDistanceofTravelCell::rowsHightWith(itinerary), c.row);
        EXPECT_EQ(cell->TitleList.lock()->text(), "参考行程（" + std::to_string(c.days) + "天）");
        auto pager = cell->scrollView.lock();
        EXPECT_DOUBLE_EQ(pager->frame().height(), c.pager);
        EXPECT_DOUBLE_EQ(pager->contentSize().width, pager->frame().width() * double(c.rows.size()));
        const auto tables = pages(cell);
        ASSERT_EQ(tables.size(), c.rows.size());
        for (std::size_t i = 0; i < tables.size(); ++i) {
            EXPECT_EQ(tables[i]->numberOfRowsInSection(0), c.rows[i]);
            EXPECT_DOUBLE_EQ(tables[i]->frame().x(), double(i) * pager->frame().width());
            // A table starts at its page's left edge but is 40 narrower, which leaves a strip free
            // at the right.
            EXPECT_DOUBLE_EQ(tables[i]->frame().width(), pager->frame().width() - 40);
        }
        EXPECT_EQ(cell->pageControl->numberOfPages(), int(c.rows.size()));
        // The dots stand 35 below the pager's height: y 145 for one day, 275 for the other cases.
        EXPECT_DOUBLE_EQ(cell->pageControl->frame().y(), c.pager + 35);
    }
    // Without days the height is 0 and the cell hides, so the fixed 75 falls away too.
    EXPECT_EQ(RVDistanceofTravelCell::rowsHightWith(product({})), 0);
    auto none = RVDistanceofTravelCell::create();
    none->setDateSource(product({}), {});
    EXPECT_TRUE(none->isHidden());
}

TEST_F(ItineraryReviewCellsTest, TheArrowTheDotsAndASwipeMoveThePages) {
    // Four days give two pages, the fewest that allow both a move and an end to run into.
    const ProductDetail itinerary = product({{"LstTravelJourneryBasic", days(4)}});
    auto cell = RVDistanceofTravelCell::create();
    cell->setDateSource(itinerary, {});
    showRow(cell, 315);
    auto pager = cell->scrollView.lock();
    const double width = pager->frame().width();
    cell->ClickNextPageButton();
    EXPECT_DOUBLE_EQ(pager->contentOffset().x, width);
    EXPECT_EQ(cell->pageControl->currentPage(), 1);
    cell->ClickNextPageButton();  // the last page: nothing
    EXPECT_DOUBLE_EQ(pager->contentOffset().x, width);

    // The dot is set first and then its handler is called, as a tap on the dots would do; the
    // handler moves the pager to match. The swipe below goes the other way, from offset to dot.
    cell->pageControl->setCurrentPage(0);
    cell->pageControlPageChanged();
    EXPECT_DOUBLE_EQ(pager->contentOffset().x, 0);
    pager->setContentOffset({width, 0});
    cell->scrollViewDidEndDecelerating(*pager);
    EXPECT_EQ(cell->pageControl->currentPage(), 1);
}

TEST_F(ItineraryReviewCellsTest, ARefillKeepsOneSetOfPagesAndATapRunsTheBlockOnce) {
    const ProductDetail itinerary = product({{"LstTravelJourneryBasic", days(4)}});
    auto cell = RVDistanceofTravelCell::create();
    int taps = 0;
    cell->setDateSource(itinerary, [&] { ++taps; });
    // The second fill must replace pages, dots, tap recogniser and block: with leftovers there
    // would be four pages, or one tap would count twice.
    cell->setDateSource(itinerary, [&] { ++taps; });
    showRow(cell, 315);
    EXPECT_EQ(pages(cell).size(), 2u);
    EXPECT_EQ(viewsOf<kit::PageControl>(cell).size(), 1u);
    EXPECT_EQ(cell->scrollView.lock()->gestureRecognizers().size(), 1u + 1u);  // its pan and one tap
    // The tap hits a table inside the pager, while the recogniser counted above sits on the pager
    // itself.
    ASSERT_TRUE(ui::tap(pages(cell).front()));
    EXPECT_EQ(taps, 1);
}

TEST_F(ItineraryReviewCellsTest, ADayShowsItsRouteSideBySide) {
    auto row = RVFlightListCell::create();
    // The route mixes kinds: names and 0 become labels, 1 a picture, and 5 an image view with no
    // picture and no width, which still takes its place among the items.
    const DayFlight day = DayFlight::dayFlightWithDict(
        {{"Day", "第1天"}, {"DayTitle", {"上海", "1", "东京", "0", "5"}}, {"SpotTitle", "浅草寺"}});
    row->setDataSourceWithDayList(day, kit::IndexPath::forRow(1, 0));
    const auto items = row->lineView.lock()->subviews();
    ASSERT_EQ(items.size(), 5u);
    auto first = std::dynamic_pointer_cast<kit::Label>(items[0]);
    auto plane = std::dynamic_pointer_cast<kit::ImageView>(items[1]);
    auto second = std::dynamic_pointer_cast<kit::Label>(items[2]);
    auto zero = std::dynamic_pointer_cast<kit::Label>(items[3]);
    auto unknown = std::dynamic_pointer_cast<kit::ImageView>(items[4]);
    // A cast to the wrong kind gives null, so this stops the test before the reads below.
    ASSERT_TRUE(first && plane && second && zero && unknown);
    EXPECT_EQ(first->text(), "上海");
    EXPECT_DOUBLE_EQ(first->frame().x(), 2);
    EXPECT_TRUE(plane->image());
    // Each item stands 2 points right of the running position, which grows by the item's width.
    EXPECT_DOUBLE_EQ(plane->frame().x(), first->frame().width() + 2);
    EXPECT_EQ(second->text(), "东京");
    // The gap of 2 is counted once, not per item: the second name stands at both earlier widths
    // plus 2.
    EXPECT_DOUBLE_EQ(second->frame().x(), first->frame().width() + plane->frame().width() + 2);
    EXPECT_EQ(zero->text(), "0");
    EXPECT_FALSE(unknown->image());
    EXPECT_DOUBLE_EQ(unknown->frame().width(), 0);
    EXPECT_EQ(row->LineLabel.lock()->text(), "景点:浅草寺");
    // Shown for row 1 here, and hidden for row 0 below.
    EXPECT_FALSE(row->topView.lock()->isHidden());

    // A day without sights shows none; a refill replaces the route.
    row->setDataSourceWithDayList(DayFlight::dayFlightWithDict({{"Day", "第2天"}, {"DayTitle", {"东京"}}}),
                                  kit::IndexPath::forRow(0, 0));
    EXPECT_EQ(row->LineLabel.lock()->text(), "");
    EXPECT_EQ(row->lineView.lock()->subviews().size(), 1u);
    EXPECT_TRUE(row->topView.lock()->isHidden());
    EXPECT_EQ(RVFlightListCell::getImage(4), "icon_car@2x.png");
}

json review(int photos) {
    // Starts as an array so that zero photos give an empty list, not null.
    json images = json::array();
    for (int i = 0; i < photos; ++i) images.push_back({{"Url", "http://img.example/p" + std::to_string(i) + ".png"}});
    return {{"UserName", "李先生"}, {"Satisfaction", "98"}, {"TalkBackTime", "2015-06-18"},
            {"TalkBackContent", "行程安排合理，导游很专业，下次还会选择。"}, {"CommentImages", images}};
}

TEST_F(ItineraryReviewCellsTest, ReviewPhotosStandThreeToARow) {
    const UserReviewM four = UserReviewM::productUserReviewWithDict(review(4));
    const double text =
        sizeofWithFont(four.TalkBackContent, gfx::Font::systemFont(13), {300, std::numeric_limits<double>::max()})
            .height;
    // Four photos take two rows of 85, three take one and zero take none; 50 and 5 are added in
    // all three cases, so no photos leave text + 55. The reviews share one text, so it is measured
    // once.
    EXPECT_FLOAT_EQ(RVUserReviewCell::rowOfHightForBooking(four), float(text + 50 + 170 + 5));
    EXPECT_FLOAT_EQ(RVUserReviewCell::rowOfHightForBooking(UserReviewM::productUserReviewWithDict(review(3))),
                    float(text + 50 + 85 + 5));
    EXPECT_FLOAT_EQ(RVUserReviewCell::rowOfHightForBooking(UserReviewM::productUserReviewWithDict(review(0))),
                    float(text + 55));

    auto cell = RVUserReviewCell::create();
    cell->setDataSourceForReview(four, nullptr);
    EXPECT_EQ(cell->userReviewLike.lock()->text(), "满意度：98%");
    const auto photos = viewsOf<RVBaseImageView>(cell);
    ASSERT_EQ(photos.size(), 4u);
    const double top = cell->userReviewContent.lock()->frame().maxY();
    // Photo i stands in column i % 3 and row i / 3: columns are 95 apart from x 15, rows 90 apart
    // from the lower edge of the text. The fourth, i = 3, returns to x 15, one row down.
    const std::vector<kit::Point> origins = {{15, top}, {110, top}, {205, top}, {15, top + 90}};
    for (std::size_t i = 0; i < photos.size(); ++i) {
        EXPECT_EQ(photos[i]->frame().origin, origins[i]);
        EXPECT_EQ(photos[i]->tag(), long(i) + 1);
    }
}

TEST_F(ItineraryReviewCellsTest, ATappedPhotoOpensTheBrowserOnItAndARefillKeepsOneSet) {
    auto cell = RVUserReviewCell::create();
    cell->setDataSourceForReview(UserReviewM::productUserReviewWithDict(review(3)), nullptr);
    showRow(cell, 250);
    ASSERT_TRUE(ui::tap(viewsOf<RVBaseImageView>(cell)[1]));
    const auto browsers = viewsOf<kit::PhotoBrowser>(window());
    ASSERT_EQ(browsers.size(), 1u);
    // The second photo has tag 2 but index 1. The browser gets all three photos, not just the
    // tapped one.
    EXPECT_EQ(browsers[0]->currentPhotoIndex(), 1);
    ASSERT_EQ(browsers[0]->photos().size(), 3u);
    EXPECT_EQ(browsers[0]->photos()[2]->absoluteString(), "http://img.example/p2.png");
    browsers[0]->close();

    cell->setDataSourceForReview(UserReviewM::productUserReviewWithDict(review(1)), nullptr);
    // Three photos went in before, so leftovers would raise the count above 1.
    EXPECT_EQ(viewsOf<RVBaseImageView>(cell).size(), 1u);
}

TEST_F(ItineraryReviewCellsTest, StarsFillFromTheLeftAndKeepWhatTheyShowed) {
    auto filled = [](RVStarView& stars) {
        int count = 0;
        for (long tag = 1; tag <= 5; ++tag)
            count += std::dynamic_pointer_cast<kit::ImageView>(stars.viewWithTag(tag))->image() ? 1 : 0;
        return count;
    };
    RVStarView stars;
    stars.setIndex(3);
    EXPECT_EQ(filled(stars), 3);
    EXPECT_FALSE(std::dynamic_pointer_cast<kit::ImageView>(stars.viewWithTag(4))->image());
    // An index above five lights the five stars there are. Going back to 3 puts none out: a lower
    // index doesn't clear stars, so a view that is used again keeps its higher rating.
    stars.setIndex(7);
    stars.setIndex(3);
    EXPECT_EQ(filled(stars), 5);
    EXPECT_DOUBLE_EQ(stars.viewWithTag(2)->frame().x(), 30);
    // This call moves the stars: the second goes from x 30 to 20, so positions depend on whether
    // the view was made in code or came from an interface file.
    stars.awakeFromNib();  // as an interface file delivers it
    EXPECT_DOUBLE_EQ(stars.viewWithTag(2)->frame().x(), 20);
    EXPECT_DOUBLE_EQ(stars.viewWithTag(5)->frame().y(), 5);
}

}  // namespace
}  // namespace ravo::test
