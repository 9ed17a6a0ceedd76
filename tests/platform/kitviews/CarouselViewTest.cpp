/*
 * Drives a carousel in a test window with a clock that moves only as the tests advance it, and
 * checks paging, loading, taps and swipes. A Banner acts as the delegate: the carousel asks it for
 * the number of items and hands it an image view per item, which it fills through an image loader
 * over a fake fetcher. The fixture's address list is shared with the Banner by reference, so a
 * test changes the list and then calls reloadData() to make the carousel take it in.
 */
#include <memory>
#include <string>
#include <vector>

#include "Pixels.h"
#include "kit/CarouselView.h"
#include "kit/CarouselViewDelegate.h"
#include "kit/FakeImageFetcher.h"
#include "kit/ImageCache.h"
#include "kit/ImageLoader.h"
#include "kit/ImageView.h"
#include "kit/ImageViewLoading.h"
#include "kit/PageControl.h"
#include "kit/ScrollView.h"
#include "kit/Window.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"

namespace {

using kit::CarouselView;
using kit::Rect;
namespace ui = ravo::test::ui;

// A banner over a list of picture addresses it does not own, loading each into the carousel's
// image view with a placeholder.
class Banner : public kit::CarouselViewDelegate {
public:
    // Keeps references to both arguments, so the list and the loader have to outlive the banner.
    Banner(const std::vector<std::string>& images, kit::ImageLoader& loader)
        : images(images), loader(loader) {}

    int numberOfItemsInCarousel(CarouselView&) override { return int(images.size()); }
    void loadImageForItem(CarouselView&, const std::shared_ptr<kit::ImageView>& view, int index) override {
        // No completion is passed; the tests look at the view's image instead.
        kit::setImageWithURL(view, net::URL::fromString(images[std::size_t(index)]), placeholder, {}, loader);
    }
    void didSelectItemAtIndex(CarouselView&, int index) override { taps.push_back(index); }

    const std::vector<std::string>& images;
    kit::ImageLoader& loader;
    std::shared_ptr<const gfx::Image> placeholder = gfx::Image::blank(1, 1);
    std::vector<int> taps;
};

class CarouselViewTest : public ravo::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        for (const char* name : {"a", "b", "c"}) {
            fetcher->serve(std::string("http://img.test/") + name + ".png",
                           kitviews::pngOf(gfx::Color::redColor()));
        }
        carousel = std::make_shared<CarouselView>(Rect(0, 0, 375, 281));
        carousel->setDelegate(banner);
        carousel->setAutoScrollInterval(5);
        window()->addSubview(carousel);
        settle();
    }
    // Changes the list in place, which the banner sees at once but the carousel only after
    // reloadData().
    void fill() {
        images = {"http://img.test/a.png", "http://img.test/b.png", "http://img.test/c.png"};
        carousel->reloadData();
        settle();
    }
    // The image views sit in a strip that scrolls by moving its bounds, so the origin's x is the
    // scroll position: 0 for the first item, 375 for the second. There has to be an item 0.
    double stripOffset() const { return carousel->imageViewAtIndex(0)->superview()->bounds().x(); }

    std::shared_ptr<kit::FakeImageFetcher> fetcher = std::make_shared<kit::FakeImageFetcher>();
    kit::ImageLoader loader{std::make_shared<kit::ImageCache>(), fetcher};
    // Declared before the banner, whose initialiser binds a reference to it; the loader above is
    // there for the same reason.
    std::vector<std::string> images;
    std::shared_ptr<Banner> banner = std::make_shared<Banner>(images, loader);
    std::shared_ptr<CarouselView> carousel;
};

TEST_F(CarouselViewTest, ShowsNothingUntilReloadedThenMovesOnEveryFiveSecondsOfClockTime) {
    advance(12);
    EXPECT_EQ(carousel->numberOfItems(), 0);
    carousel->reloadData();  // over the still empty list
    advance(12);
    EXPECT_EQ(carousel->numberOfItems(), 0);
    EXPECT_EQ(carousel->pageControl()->numberOfPages(), 0);

    fill();
    EXPECT_EQ(carousel->numberOfItems(), 3);
    EXPECT_EQ(carousel->pageControl()->frame(),
              Rect(0, 281 - CarouselView::kPageControlHeight, 375, CarouselView::kPageControlHeight));
    // 4.9 and then 0.1 seconds close in on the interval of 5: no move just before it, one move on
    // it.
    advance(4.9);
    EXPECT_EQ(carousel->currentIndex(), 0);
    advance(0.1);
    EXPECT_EQ(carousel->currentIndex(), 1);
    EXPECT_EQ(stripOffset(), 375);
    EXPECT_EQ(carousel->pageControl()->currentPage(), 1);
    advance(5);
    EXPECT_EQ(carousel->currentIndex(), 2);
    advance(5);
    EXPECT_EQ(carousel->currentIndex(), 0) << "from the last back to the first";
    EXPECT_EQ(stripOffset(), 0);
}

TEST_F(CarouselViewTest, EachItemLoadsIntoTheCarouselsImageViewAndTapsReportTheItemShown) {
    // Held, so that the placeholder shows however fast the loader's worker is beside the main loop.
    fetcher->timing = kit::FakeImageFetcher::Timing::Held;
    fill();
    auto first = carousel->imageViewAtIndex(0);
    EXPECT_EQ(first->image(), banner->placeholder);
    EXPECT_EQ(first->frame(), Rect(0, 0, 375, 281));
    EXPECT_EQ(first->contentMode(), kit::ContentMode::ScaleAspectFill);
    // Three held fetches mean that all items load at once, not just the one on show.
    ASSERT_TRUE(runUntil([&] { return fetcher->heldCount() == 3; }));
    fetcher->releaseAll();
    ASSERT_TRUE(runUntil([&] { return carousel->imageViewAtIndex(2)->image() != banner->placeholder; }));
    EXPECT_EQ(fetcher->totalFetches(), 3u);

    ui::tap(carousel);
    // One interval moves the carousel from item 0 to item 1, so the two taps report 0 and 1.
    advance(5);
    ui::tap(carousel);
    EXPECT_EQ(banner->taps, (std::vector<int>{0, 1}));
}

TEST_F(CarouselViewTest, ASwipeShowsTheNextItemAndTheIntervalStartsAgainFromRest) {
    fill();
    // Leaves 2 seconds of the interval. Had the swipe not restarted it, the carousel would move on
    // again within the 4.9 seconds waited below.
    advance(3);
    ui::drag({300, 140}, {-200, 0});
    advance(kit::ScrollView::kSettleDuration);
    EXPECT_EQ(carousel->currentIndex(), 1);
    EXPECT_EQ(carousel->pageControl()->currentPage(), 1);
    advance(4.9);
    EXPECT_EQ(carousel->currentIndex(), 1) << "the swipe held the timer until the strip came to rest";
    advance(0.1);
    EXPECT_EQ(carousel->currentIndex(), 2);

    carousel->setPageControlHidden(true);
    EXPECT_TRUE(carousel->pageControl()->isHidden());
    // An interval of 0 turns automatic paging off; the 20 seconds that follow would otherwise hold
    // four moves.
    carousel->setAutoScrollInterval(0);
    advance(20);
    EXPECT_EQ(carousel->currentIndex(), 2);
}

}  // namespace
