/*
 * Opens a full-window photo browser on images served by a fake fetcher and checks which pages
 * load, how often, and what the index label says. The fixture serves five addresses and passes the
 * fetcher to a loader with its own cache, so fetch counts start from zero in each test. Loading is
 * asynchronous, so tests wait with runUntil before they judge images or counts.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Pixels.h"
#include "kit/FakeImageFetcher.h"
#include "kit/ImageCache.h"
#include "kit/ImageLoader.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/PhotoBrowser.h"
#include "kit/ScrollView.h"
#include "kit/Window.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"

namespace {

using kit::PhotoBrowser;
namespace ui = ravo::test::ui;

std::string address(int i) {
    return "http://img.test/review/" + std::to_string(i) + ".jpg";
}

class PhotoBrowserTest : public ravo::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Called for its effect alone: show() is given no window, so one has to exist before a
        // browser opens.
        window();
        for (int i = 0; i < 5; ++i) {
            fetcher->serve(address(i), kitviews::pngOf(gfx::Color::redColor()));
            photos.push_back(net::URL::fromString(address(i)));
        }
    }
    bool loaded(PhotoBrowser& browser, int index) {
        // The image view is dereferenced unchecked, so the index must belong to an existing page.
        return browser.imageViewAtIndex(index)->image() != nullptr;
    }

    std::shared_ptr<kit::FakeImageFetcher> fetcher = std::make_shared<kit::FakeImageFetcher>();
    // Must stay declared after the fetcher: members are initialised in order of declaration, and
    // the loader takes the pointer here.
    kit::ImageLoader loader{std::make_shared<kit::ImageCache>(), fetcher};
    std::vector<std::optional<net::URL>> photos;
};

TEST_F(PhotoBrowserTest, OpensOverTheWindowAtTheTappedPhotoAndLoadsItAndItsNeighbours) {
    auto browser = std::make_shared<PhotoBrowser>(loader);
    // With no photos yet, 2 is out of range; it has to be remembered and not clamped to 0 at this
    // point.
    browser->setCurrentPhotoIndex(2);  // before the photos, as a review cell does
    browser->setPhotos(photos);
    browser->show();
    settle();
    ASSERT_TRUE(browser->isShowing());
    EXPECT_EQ(browser->superview(), window());
    EXPECT_EQ(browser->frame(), window()->bounds());
    EXPECT_EQ(browser->currentPhotoIndex(), 2);
    EXPECT_EQ(browser->indexLabel()->text(), "3/5");
    // Page 2 loads along with 1 and 3; pages 0 and 4 are two steps away and must stay unfetched.
    ASSERT_TRUE(runUntil([&] { return loaded(*browser, 1) && loaded(*browser, 2) && loaded(*browser, 3); }));
    EXPECT_EQ(fetcher->fetchCount(address(0)), 0u);
    EXPECT_EQ(fetcher->fetchCount(address(4)), 0u);
    EXPECT_TRUE(ui::isShown(*browser->imageViewAtIndex(2)));

    // Dragging left brings in the next page, 3, whose neighbour 4 is now loaded while 2 comes from
    // what is already there.
    ui::drag({300, 300}, {-200, 0});
    advance(kit::ScrollView::kSettleDuration);
    EXPECT_EQ(browser->currentPhotoIndex(), 3);
    EXPECT_EQ(browser->indexLabel()->text(), "4/5");
    ASSERT_TRUE(runUntil([&] { return loaded(*browser, 4); }));
    EXPECT_EQ(fetcher->fetchCount(address(2)), 1u) << "each page loads once";

    EXPECT_TRUE(ui::tap(browser));
    EXPECT_FALSE(browser->isShowing()) << "a tap closes it";
}

TEST_F(PhotoBrowserTest, IndicesOutOfRangeAreClampedAndAnEmptyListShowsNothing) {
    struct Case {
        int index;
        int shown;
    };
    // Five photos allow 0 to 4, so 9 becomes 4 and -3 becomes 0.
    for (Case c : {Case{9, 4}, Case{-3, 0}}) {
        auto browser = std::make_shared<PhotoBrowser>(loader);
        browser->setPhotos(photos);
        browser->setCurrentPhotoIndex(c.index);
        browser->show();
        EXPECT_EQ(browser->currentPhotoIndex(), c.shown) << c.index;
        // Closed before the next round, so two browsers never lie over the window together.
        browser->close();
    }
    auto empty = std::make_shared<PhotoBrowser>(loader);
    empty->setCurrentPhotoIndex(1);
    empty->show();
    EXPECT_FALSE(empty->isShowing());
}

TEST_F(PhotoBrowserTest, AnAddressThatIsNoURLShowsAnEmptyPage) {
    auto browser = std::make_shared<PhotoBrowser>(loader);
    // The raw space and Chinese characters keep the first address from becoming a URL. Its page
    // stays, so the second photo keeps index 1, and only that one is fetched.
    browser->setPhotos({net::URL::fromString("http://img.test/评论 1.jpg"), photos[1]});
    browser->show();
    ASSERT_TRUE(runUntil([&] { return loaded(*browser, 1); }));
    EXPECT_FALSE(loaded(*browser, 0));
    EXPECT_EQ(fetcher->totalFetches(), 1u);
}

}  // namespace
