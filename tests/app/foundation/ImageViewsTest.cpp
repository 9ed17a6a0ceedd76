/*
 * Follows pictures from an address to the view that shows them, through the shared image loader
 * with a fake fetcher in place of the network. A test first serves pictures at addresses, then
 * sets an address on a view and runs the main loop until the picture arrives, since loading ends
 * on a later turn unless the memory cache has it. Fetch counts tell cached or refused addresses
 * from loaded ones. The carousel tests build on the same fixture and add a window, time and taps.
 */
#include <memory>
#include <string>
#include <vector>

#include "gfx/Image.h"
#include "kit/CarouselView.h"
#include "kit/FakeImageFetcher.h"
#include "kit/ImageCache.h"
#include "kit/ImageLoader.h"
#include "kit/PageControl.h"
#include "kit/Window.h"
#include "parts/RVBaseImageView.h"
#include "parts/RVBaseScrollImage.h"
#include "parts/RVBrowingImageView.h"
#include "parts/RVTalentImageCell.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"

namespace ravo {
namespace {

constexpr const char* kPlaceholder = "defaultLoadImage.png";

class ImageViewsTest : public test::UiTest {
protected:
    // The loader is shared by all tests in the process. A picture left in either cache would be
    // shown without a fetch and spoil the fetch counts, so both are emptied before the new fetcher
    // goes in.
    void SetUp() override {
        UiTest::SetUp();
        auto& loader = kit::ImageLoader::shared();
        loader.cache().clearMemory();
        loader.cache().clearDisk();
        fetcher_ = std::make_shared<kit::FakeImageFetcher>();
        loader.setFetcher(fetcher_);
    }

    // Serves a picture of the given pixel size at `address`.
    void serve(const std::string& address, int width, int height) {
        fetcher_->serve(address, *gfx::Image::blank(width, height)->pngData());
    }

    // Waits for the view's picture to be `width` pixels wide.
    bool showsPicture(const kit::ImageView& view, int width) {
        return runUntil([&] { return view.image() && view.image()->pixelWidth() == width; });
    }

    // Shared with the loader, so a test can serve pictures, hold replies back and read counts
    // while the loader uses it.
    std::shared_ptr<kit::FakeImageFetcher> fetcher_;
};

TEST_F(ImageViewsTest, ThePlaceholderShowsUntilThePictureArrivesFillingTheFrame) {
    const std::string address = "http://127.0.0.1:9/a.png";
    serve(address, 8, 4);
    auto view = std::make_shared<RVBaseImageView>(kit::Rect(0, 0, 40, 80));
    EXPECT_EQ(view->contentMode(), kit::ContentMode::ScaleAspectFill);
    EXPECT_TRUE(view->clipsToBounds());
    // The image passed here is not used as the placeholder: the resource name checked below is
    // still the default one.
    view->setImageWithUrlStr(address, gfx::Image::blank(1, 1));
    ASSERT_NE(view->image(), nullptr);
    EXPECT_EQ(view->image()->resourceName(), kPlaceholder);
    ASSERT_TRUE(showsPicture(*view, 8));
    // A wide picture in a tall view is cropped at its sides, not stretched.
    const kit::Rect drawn =
        kit::ImageView::imageRect(view->image()->size(), view->bounds(), view->contentMode());
    // An 8 x 4 picture needs a factor of 5 for the width of 40 and 20 for the height of 80.
    // Filling takes the larger, so it is drawn 160 x 80 and clipped to the bounds.
    EXPECT_EQ(drawn.height(), 80);
    EXPECT_EQ(drawn.width(), 160);
}

TEST_F(ImageViewsTest, AddressesThatCannotBeFetchedLeaveThePlaceholder) {
    // None of these may reach the fetcher, which the count of 0 after the loop proves. The last
    // one is refused for its unescaped characters, not for its scheme.
    for (const std::string address : {"", "ftp://127.0.0.1/a.png", "file:///etc/hosts",
                                      "data:image/png;base64,AAAA", "http://127.0.0.1:9/图片.png"}) {
        auto view = std::make_shared<RVBaseImageView>(kit::Rect(0, 0, 40, 40));
        view->setImageWithUrlStr(address);
        runUntilIdle();
        ASSERT_NE(view->image(), nullptr) << address;
        EXPECT_EQ(view->image()->resourceName(), kPlaceholder) << address;
    }
    EXPECT_EQ(fetcher_->totalFetches(), 0u);

    // An address the server does not know: fetched, and the placeholder stays.
    auto view = std::make_shared<RVBaseImageView>(kit::Rect(0, 0, 40, 40));
    view->setImageWithUrlStr("http://127.0.0.1:9/missing.png");
    // The placeholder is there from the start, so the test waits for the fetch and then for idle;
    // otherwise the check could pass before the failure was handled.
    ASSERT_TRUE(runUntil([&] { return fetcher_->totalFetches() == 1; }));
    runUntilIdle();
    EXPECT_EQ(view->image()->resourceName(), kPlaceholder);
}

TEST_F(ImageViewsTest, ACachedPictureIsNotFetchedAgain) {
    const std::string address = "http://127.0.0.1:9/cached.png";
    serve(address, 6, 6);
    auto first = std::make_shared<RVBaseImageView>(kit::Rect(0, 0, 40, 40));
    first->setImageWithUrlStr(address);
    ASSERT_TRUE(showsPicture(*first, 6));
    auto second = std::make_shared<RVBaseImageView>(kit::Rect(0, 0, 40, 40));
    second->setImageWithUrlStr(address);
    // The main loop does not run between setting the address and this check, so a picture loaded
    // later would fail it.
    EXPECT_EQ(second->image()->pixelWidth(), 6);  // from memory, at once
    EXPECT_EQ(fetcher_->fetchCount(address), 1u);
}

TEST_F(ImageViewsTest, AReusedViewShowsOnlyItsLatestPicture) {
    // Held replies wait for release(), which lets the test deliver the newer picture first and the
    // older one last.
    fetcher_->timing = kit::FakeImageFetcher::Timing::Held;
    serve("http://127.0.0.1:9/old.png", 4, 4);
    serve("http://127.0.0.1:9/new.png", 10, 10);
    auto view = std::make_shared<RVBaseImageView>(kit::Rect(0, 0, 40, 40));
    view->setImageWithUrlStr("http://127.0.0.1:9/old.png");
    view->setImageWithUrlStr("http://127.0.0.1:9/new.png");
    ASSERT_TRUE(runUntil([&] { return fetcher_->heldCount() == 2; }));
    fetcher_->release("http://127.0.0.1:9/new.png");
    ASSERT_TRUE(showsPicture(*view, 10));
    fetcher_->release("http://127.0.0.1:9/old.png");
    // Decoded on the loader's worker, then handled on the main thread, which caches it.
    auto& cache = kit::ImageLoader::shared().cache();
    // The old picture reaching the cache shows that its late reply was handled. Without this wait
    // the last check could pass just because the reply was still on its way.
    ASSERT_TRUE(runUntil([&] { return cache.imageFromMemory("http://127.0.0.1:9/old.png") != nullptr; }));
    runUntilIdle();
    EXPECT_EQ(view->image()->pixelWidth(), 10);
}

TEST_F(ImageViewsTest, BrowsingImageViewIsEmptiedByAFailedLoad) {
    serve("http://127.0.0.1:9/shown.png", 5, 5);
    auto view = std::make_shared<RVBrowingImageView>(kit::Rect(0, 0, 40, 40));
    view->setImageWithUrlStr("http://127.0.0.1:9/shown.png", gfx::Image::blank(1, 1));
    ASSERT_TRUE(showsPicture(*view, 5));
    // Unlike RVBaseImageView, a failed load here leaves no image at all: neither the picture shown
    // before nor a placeholder.
    view->setImageWithUrlStr("http://127.0.0.1:9/gone.png");
    ASSERT_TRUE(runUntil([&] { return fetcher_->fetchCount("http://127.0.0.1:9/gone.png") == 1; }));
    runUntilIdle();
    EXPECT_EQ(view->image(), nullptr);
}

TEST_F(ImageViewsTest, TalentCellShowsOnePictureOverItsFrameAtCreation) {
    serve("http://127.0.0.1:9/hotel.png", 7, 7);
    RVTalentImageCell cell(kit::Rect(0, 0, 80, 60));
    // The picture view exists before any data is set, so the cell can be given an address straight
    // after construction.
    ASSERT_NE(cell.talentImageView, nullptr);
    EXPECT_EQ(cell.talentImageView->frame(), kit::Rect(0, 0, 80, 60));
    EXPECT_EQ(cell.talentImageView->superviewPointer(), &cell);
    cell.setDataSource("http://127.0.0.1:9/hotel.png");
    EXPECT_TRUE(showsPicture(*cell.talentImageView, 7));
}

class CarouselTest : public ImageViewsTest {};

TEST_F(CarouselTest, AnEmptyListShowsNothingUntilItIsFilledAndReloaded) {
    auto addresses = std::make_shared<std::vector<std::string>>();
    // The carousel shares this list with the caller. Addresses added to it later show up after
    // ReloadData, without being handed over again; the empty braces mean no tap block.
    auto carousel = RVBaseScrollImage::create(kit::Rect(0, 0, 320, 160), addresses, {});
    window()->addSubview(carousel);
    carousel->ReloadData();
    settle();
    EXPECT_EQ(carousel->carouselView->numberOfItems(), 0);
    EXPECT_EQ(carousel->carouselView->frame(), kit::Rect(0, 0, 320, 160));
    EXPECT_EQ(carousel->carouselView->autoScrollInterval(), 5);
    EXPECT_FALSE(carousel->carouselView->isPageControlHidden());

    serve("http://127.0.0.1:9/s1.png", 3, 3);
    serve("http://127.0.0.1:9/s2.png", 4, 4);
    addresses->push_back("http://127.0.0.1:9/s1.png");
    addresses->push_back("http://127.0.0.1:9/s2.png");
    carousel->ReloadData();
    settle();
    ASSERT_EQ(carousel->carouselView->numberOfItems(), 2);
    EXPECT_TRUE(showsPicture(*carousel->carouselView->imageViewAtIndex(1), 4));
    EXPECT_EQ(carousel->carouselView->currentIndex(), 0);
    // One auto-scroll interval of 5 seconds moves the carousel on by exactly one item.
    advance(5);
    EXPECT_EQ(carousel->carouselView->currentIndex(), 1);
}

TEST_F(CarouselTest, AddressesAreEscapedBeforeLoadingAndTapsReportTheItem) {
    // The picture is served only under the percent-escaped UTF-8 form of the address, so it
    // appears only if the carousel escapes the raw text. A plain RVBaseImageView refuses the same
    // kind of address.
    serve("http://127.0.0.1:9/%E5%9B%BE%E7%89%87.png", 9, 9);
    auto addresses = std::make_shared<std::vector<std::string>>(
        std::vector<std::string>{"http://127.0.0.1:9/图片.png", "file:///etc/hosts"});
    std::vector<long> taps;
    auto carousel = RVBaseScrollImage::create(kit::Rect(0, 0, 320, 160), addresses,
                                              [&](long index) { taps.push_back(index); });
    window()->addSubview(carousel);
    carousel->ReloadData();
    settle();
    EXPECT_TRUE(showsPicture(*carousel->carouselView->imageViewAtIndex(0), 9));
    EXPECT_EQ(carousel->carouselView->imageViewAtIndex(1)->image()->resourceName(), kPlaceholder);
    ASSERT_TRUE(test::ui::tap(carousel->carouselView));
    EXPECT_EQ(taps, std::vector<long>{0});

    // Without a block, or without a player, nothing happens.
    auto silent = RVBaseScrollImage::create(kit::Rect(0, 200, 320, 160), addresses, {});
    // Calls the handler directly with an empty block, which must be checked before it is called.
    silent->didSelectItemAtIndex(*silent->carouselView, 0);
    // Built by the constructor and not by create(), so it has no carousel view, and ReloadData
    // must cope with the null pointer.
    RVBaseScrollImage bare(kit::Rect(0, 0, 320, 160));
    bare.ReloadData();
    EXPECT_EQ(bare.carouselView, nullptr);
    EXPECT_TRUE(bare.subviews().empty());
}

}  // namespace
}  // namespace ravo
