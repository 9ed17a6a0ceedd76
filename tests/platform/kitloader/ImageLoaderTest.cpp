/*
 * Exercises the image loader with its memory cache, disk cache and image-view helper, against a
 * local HTTP server in the first fixture and a fake fetcher that can hold its answers in the
 * second. A load reports into a shared Outcome, and the tests turn the main loop with runUntil or
 * runUntilIdle until the report arrives or can be ruled out. The cache type in the Outcome tells
 * which layer answered, and the request counts of the server or fetcher confirm it. Held fetches
 * let a test choose the order in which pictures arrive, or take away the view or loader while one
 * is in progress.
 */
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/http/PageServer.h"
#include "gfx/Canvas.h"
#include "gfx/Image.h"
#include "kit/FakeImageFetcher.h"
#include "kit/HttpImageFetcher.h"
#include "kit/ImageCache.h"
#include "kit/ImageLoader.h"
#include "kit/ImageView.h"
#include "kit/ImageViewLoading.h"
#include "support/PlatformTest.h"
#include "sys/FileManager.h"

namespace {

using kit::ImageCacheType;
using kit::ImageLoadErrorCode;

// Sent with the text answer as well as with the pictures, so the loader has to tell a picture by
// its bytes and not by the content type.
constexpr const char* kPicture = "application/octet-stream";
constexpr std::uint32_t kRed = 0xff0000ff;  // RGBA
// The lowest byte is alpha, so opaque blue ends in ff twice: once for blue, once for alpha.
constexpr std::uint32_t kBlue = 0x0000ffff;

// Gives the PNG bytes of a one-colour picture. PNG is lossless, so a decoded pixel can be compared
// with kRed or kBlue exactly. At the default 4 by 3 the pixels run from (0, 0) to (3, 2).
std::string picture(const gfx::Color& color, int width = 4, int height = 3) {
    gfx::Canvas canvas(gfx::Size{double(width), double(height)}, 1);
    canvas.fillRect(gfx::Rect(0, 0, width, height), color);
    return *canvas.makeImage()->pngData();
}

// Keeps the result optional, since both load() and the completion take an address that may be
// absent.
std::optional<net::URL> url(const std::string& text) {
    return net::URL::fromString(text);
}

// What one completion received.
struct Outcome {
    // Tells "nothing reported" apart from a report whose other fields happen to equal their
    // defaults.
    bool called = false;
    std::shared_ptr<const gfx::Image> image;
    std::optional<kit::ImageLoadError> error;
    // None is also what a load from the network reports, so it means something only once `called`
    // is true.
    ImageCacheType cacheType = ImageCacheType::None;
    std::optional<net::URL> url;
};

// The completion holds its own share of the outcome, so one that arrives after the test has let go
// still writes to live memory.
kit::ImageLoadCompletion recordInto(const std::shared_ptr<Outcome>& outcome) {
    return [outcome](std::shared_ptr<const gfx::Image> image, const std::optional<kit::ImageLoadError>& error,
                     ImageCacheType cacheType, const std::optional<net::URL>& loaded) {
        // Has to come before the assignment, which sets `called` and would make the first call
        // look like a second.
        EXPECT_FALSE(outcome->called) << "completion called twice";
        *outcome = {true, std::move(image), error, cacheType, loaded};
    };
}

class ImageLoaderTest : public ravo::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        server.serve("/red.png", {200, picture(gfx::Color::redColor()), kPicture});
        server.serve("/blue.png", {200, picture(gfx::Color(0, 0, 1)), kPicture});
        server.serve("/text", {200, "not a picture", kPicture});
        server.serve("/gone.png", {500, picture(gfx::Color::redColor()), kPicture});
        loader = makeLoader();
    }

    // Each call creates a new ImageCache, so two loaders share nothing in memory and meet only in
    // the disk folder. That is what lets a second loader stand for a restarted app.
    std::unique_ptr<kit::ImageLoader> makeLoader(kit::ImageLoader::Options options = {}) {
        return std::make_unique<kit::ImageLoader>(std::make_shared<kit::ImageCache>(),
                                                  std::make_shared<kit::HttpImageFetcher>(), options);
    }

    // Loads and waits for the completion.
    Outcome load(const std::string& path, kit::ImageLoader& with) {
        auto outcome = std::make_shared<Outcome>();
        with.load(url(server.address(path)), recordInto(outcome));
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns an Outcome. If the wait fails, the caller gets an outcome with
        // `called` still false.
        EXPECT_TRUE(runUntil([&] { return outcome->called; }));
        return *outcome;
    }
    Outcome load(const std::string& path) { return load(path, *loader); }

    ravo::test::PageServer server;
    // Declared after the server and so destroyed before it: the loader is gone by the time the
    // server it fetches from stops.
    std::unique_ptr<kit::ImageLoader> loader;
};

TEST_F(ImageLoaderTest, ViewShowsThePlaceholderAtOnceThenThePicture) {
    auto view = std::make_shared<kit::ImageView>(kit::Rect(0, 0, 40, 30));
    auto placeholder = gfx::Image::blank(1, 1);
    auto outcome = std::make_shared<Outcome>();

    kit::setImageWithURL(view, url(server.address("/red.png")), placeholder, recordInto(outcome), *loader);
    // The main loop has not turned since the call, so these two checks see only what
    // setImageWithURL did before it returned.
    EXPECT_EQ(view->image(), placeholder);
    EXPECT_FALSE(outcome->called);

    ASSERT_TRUE(runUntil([&] { return outcome->called; }));
    ASSERT_TRUE(view->image());
    // Compares pointers: the view shows the very image object that the completion received.
    EXPECT_EQ(view->image(), outcome->image);
    EXPECT_EQ(view->image()->rgbaAt(0, 0), kRed);
    EXPECT_EQ(outcome->cacheType, ImageCacheType::None);
    EXPECT_FALSE(outcome->error);
    EXPECT_EQ(outcome->url, url(server.address("/red.png")));
}

// Goes down through the layers with one address: network, memory, disk, then disk again from a
// second loader. The single request counted at the end covers all four loads.
TEST_F(ImageLoaderTest, CachedPicturesAreNeverFetchedAgain) {
    EXPECT_EQ(load("/red.png").cacheType, ImageCacheType::None);

    // From memory, inside the call.
    auto outcome = std::make_shared<Outcome>();
    loader->load(url(server.address("/red.png")), recordInto(outcome));
    EXPECT_TRUE(outcome->called);
    EXPECT_EQ(outcome->cacheType, ImageCacheType::Memory);

    // Clearing memory leaves the disk file in place, so the next load has to read and decode it.
    loader->cache().clearMemory();
    Outcome fromDisk = load("/red.png");
    EXPECT_EQ(fromDisk.cacheType, ImageCacheType::Disk);
    ASSERT_TRUE(fromDisk.image);
    // (3, 2) is the far corner of the 4 by 3 picture, so the whole picture came back from disk and
    // not just its start.
    EXPECT_EQ(fromDisk.image->rgbaAt(3, 2), kRed);

    // A new process on the same app home still has the disk cache.
    auto restarted = makeLoader();
    EXPECT_EQ(load("/red.png", *restarted).cacheType, ImageCacheType::Disk);

    EXPECT_EQ(server.requestCount("/red.png"), 1u);
}

TEST_F(ImageLoaderTest, OverlappingLoadsOfOneAddressShareOneFetch) {
    std::vector<std::shared_ptr<Outcome>> outcomes;
    for (int i = 0; i < 3; ++i) {
        outcomes.push_back(std::make_shared<Outcome>());
        // The loop does not turn between the three calls, so the later two start before the first
        // can report and cannot be served from a cache it filled.
        loader->load(url(server.address("/blue.png")), recordInto(outcomes.back()));
    }
    ASSERT_TRUE(runUntil([&] { return outcomes.back()->called; }));
    // The wait above watches the last outcome only; this lets the other completions arrive before
    // they are checked.
    runUntilIdle();

    for (const auto& outcome : outcomes) {
        ASSERT_TRUE(outcome->image);
        EXPECT_EQ(outcome->image->rgbaAt(0, 0), kBlue);
    }
    EXPECT_EQ(server.requestCount("/blue.png"), 1u);
}

TEST_F(ImageLoaderTest, DiskCacheIsReadByAddressTextAndCleared) {
    const std::string address = server.address("/red.png");
    load("/red.png");
    auto& cache = loader->cache();
    EXPECT_EQ(cache.diskFolder(), home() / "Documents" / "Cache" / "ImageCache");

    // The lookup key is the full address text. An absent or empty key is a miss, and so is the
    // blue picture, which the server offers but no load here has asked for.
    auto stored = cache.imageFromDiskCache(address);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->rgbaAt(0, 0), kRed);
    EXPECT_FALSE(cache.imageFromDiskCache(std::nullopt));
    EXPECT_FALSE(cache.imageFromDiskCache(""));
    EXPECT_FALSE(cache.imageFromDiskCache(server.address("/blue.png")));

    // Both layers have to go: with memory left filled, the load below would report Memory and make
    // no request.
    cache.clearMemory();
    cache.clearDisk();
    EXPECT_FALSE(cache.imageFromDiskCache(address));
    EXPECT_EQ(load("/red.png").cacheType, ImageCacheType::None);
    // One request from the first load and one after the clearing; the direct lookups between them
    // never reach the server.
    EXPECT_EQ(server.requestCount("/red.png"), 2u);
}

TEST_F(ImageLoaderTest, DiskFileOfAnotherAddressReadsAsAMiss) {
    // Two addresses whose file names clash must not show each other's picture.
    kit::ImageDiskCache disk(tempDir() / "pictures");
    ASSERT_TRUE(disk.store("http://a.example/1.png", "bytes of 1"));
    // The clash is made by hand: the file at the path for 2.png is written with 1.png's address on
    // its first line. A stored file is the address, a newline and then the picture's bytes.
    const std::string clashing = "http://a.example/2.png";
    ASSERT_TRUE(
        sys::FileManager::writeAtomically(disk.pathForKey(clashing), "http://a.example/1.png\nbytes of 1"));

    // The bytes come back without the address line in front of them.
    EXPECT_EQ(disk.data("http://a.example/1.png"), "bytes of 1");
    // The first line names 1.png while the key asked for is 2.png, so the file is treated as
    // absent.
    EXPECT_FALSE(disk.data(clashing));
}

TEST_F(ImageLoaderTest, FailuresLeaveThePlaceholderAndAreNotCached) {
    struct Case {
        std::string path;
        ImageLoadErrorCode code;
    };
    // The PNG signature, header and chunk framing alone take 57 bytes, and 200 by 200 pixels
    // cannot be packed into the 7 that are left, so /big.png is sure to exceed this limit.
    auto small = makeLoader({.maxBytes = 64});
    server.serve("/big.png", {200, picture(gfx::Color::redColor(), 200, 200), kPicture});
    // Each case names its loader because the size limit is an option of the loader and not of a
    // single load.
    const std::vector<std::pair<Case, kit::ImageLoader*>> cases = {
        {{"/text", ImageLoadErrorCode::NotAnImage}, loader.get()},
        {{"/missing.png", ImageLoadErrorCode::HttpStatus}, loader.get()},
        {{"/gone.png", ImageLoadErrorCode::HttpStatus}, loader.get()},  // a picture, but with status 500
        {{"/big.png", ImageLoadErrorCode::TooLarge}, small.get()},
    };
    for (const auto& [c, with] : cases) {
        SCOPED_TRACE(c.path);
        auto view = std::make_shared<kit::ImageView>();
        auto placeholder = gfx::Image::blank(1, 1);
        auto outcome = std::make_shared<Outcome>();
        kit::setImageWithURL(view, url(server.address(c.path)), placeholder, recordInto(outcome), *with);
        ASSERT_TRUE(runUntil([&] { return outcome->called; }));

        EXPECT_FALSE(outcome->image);
        ASSERT_TRUE(outcome->error);
        EXPECT_EQ(outcome->error->code, c.code);
        EXPECT_EQ(view->image(), placeholder);
        EXPECT_FALSE(with->cache().imageFromDiskCache(server.address(c.path)));
        // Asks again for an address that has just failed. The count of 2 below is the view's load
        // plus this one; a remembered failure would leave it at 1.
        load(c.path, *with);
        EXPECT_EQ(server.requestCount(c.path), 2u);
    }
}

TEST_F(ImageLoaderTest, OnlyHttpAndHttpsAddressesLoad) {
    auto fetcher = std::make_shared<kit::FakeImageFetcher>();
    // One fake serves the whole list, so the zero total at the end shows that the addresses were
    // refused before a fetch was tried.
    loader->setFetcher(fetcher);
    // Covers a missing address, other schemes, a bare path, and an http address with no host: with
    // a single slash after the colon, red.png belongs to the path.
    const std::vector<std::optional<net::URL>> refused = {
        std::nullopt,    url("ftp://127.0.0.1/red.png"), url("file:///etc/passwd"),
        url("/red.png"), url("javascript:alert(1)"),     url("http:/red.png"),
    };
    for (const auto& address : refused) {
        SCOPED_TRACE(address ? address->absoluteString() : "(none)");
        auto view = std::make_shared<kit::ImageView>();
        auto placeholder = gfx::Image::blank(1, 1);
        auto outcome = std::make_shared<Outcome>();
        kit::setImageWithURL(view, address, placeholder, recordInto(outcome), *loader);
        EXPECT_FALSE(outcome->called) << "reported on a later turn";
        runUntilIdle();

        ASSERT_TRUE(outcome->called);
        EXPECT_FALSE(outcome->image);
        ASSERT_TRUE(outcome->error);
        EXPECT_EQ(outcome->error->code, ImageLoadErrorCode::UnsupportedURL);
        // The address comes back as it was given, the absent one included.
        EXPECT_EQ(outcome->url, address);
        EXPECT_EQ(view->image(), placeholder);
    }
    EXPECT_EQ(fetcher->totalFetches(), 0u);
    // The scheme is matched without regard to case.
    EXPECT_TRUE(kit::ImageLoader::isLoadable(*url("HTTPS://example.com/a.png")));
}

TEST_F(ImageLoaderTest, ALoaderGoneMidLoadReportsNothing) {
    // Puts red.png on disk while the real fetcher is still in place, since the fake set below does
    // not serve it. Memory is then cleared, so that the later load of it has to read the disk.
    load("/red.png");
    loader->cache().clearMemory();
    auto fetcher = std::make_shared<kit::FakeImageFetcher>();
    fetcher->timing = kit::FakeImageFetcher::Timing::Held;
    fetcher->serve("http://pictures.example/1.png", picture(gfx::Color::redColor()));
    loader->setFetcher(fetcher);
    auto fetched = std::make_shared<Outcome>();
    loader->load(url("http://pictures.example/1.png"), recordInto(fetched));
    // Makes sure this load has reached its fetch, so that the loader goes away with one load in
    // the fetch and another at the disk.
    ASSERT_TRUE(runUntil([&] { return fetcher->heldCount() == 1; }));

    auto onDisk = std::make_shared<Outcome>();
    loader->load(url(server.address("/red.png")), recordInto(onDisk));  // its disk read is under way
    loader.reset();
    // The held answer is let go only after the loader is destroyed, so it arrives with nobody left
    // to take it.
    fetcher->releaseAll();
    runUntilIdle();
    EXPECT_FALSE(onDisk->called);
    EXPECT_FALSE(fetched->called);
}

// Cancel-on-reuse, with fetches held so that the first picture arrives after the second.
class ImageReuseTest : public ravo::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        fetcher->timing = kit::FakeImageFetcher::Timing::Held;
        fetcher->serve(kFirst, picture(gfx::Color::redColor()));
        fetcher->serve(kSecond, picture(gfx::Color(0, 0, 1)));
    }

    // Waits (disk lookups run on the loader's worker) until `count` fetches are held.
    void waitForHeld(std::size_t count) {
        // ASSERT leaves this helper only; the failure is recorded and the calling test goes on.
        ASSERT_TRUE(runUntil([&] { return fetcher->heldCount() == count; }));
    }

    // Waits until the main thread has handled a fetched picture: the worker writes the disk file
    // before it posts, so the disk alone says nothing about the completions.
    void waitForHandled(const std::string& address) {
        ASSERT_TRUE(runUntil([&] { return loader.cache().imageFromMemory(address) != nullptr; }));
        EXPECT_TRUE(loader.cache().imageFromDiskCache(address));
        // Gives an unwanted completion the chance to arrive before a test asserts that it did not.
        runUntilIdle();
    }

    static constexpr const char* kFirst = "http://pictures.example/1.png";
    static constexpr const char* kSecond = "http://pictures.example/2.png";
    // Has to stay above the loader: members are initialised in the order of their declaration, and
    // the loader's initialiser uses this one.
    std::shared_ptr<kit::FakeImageFetcher> fetcher = std::make_shared<kit::FakeImageFetcher>();
    kit::ImageLoader loader{std::make_shared<kit::ImageCache>(), fetcher};
};

TEST_F(ImageReuseTest, AReusedViewShowsOnlyItsLatestPicture) {
    auto view = std::make_shared<kit::ImageView>();
    auto first = std::make_shared<Outcome>();
    auto second = std::make_shared<Outcome>();
    kit::setImageWithURL(view, url(kFirst), nullptr, recordInto(first), loader);
    // Setting a second address on the same view cancels the first load's report but not its fetch,
    // which is why two fetches end up held.
    kit::setImageWithURL(view, url(kSecond), nullptr, recordInto(second), loader);
    waitForHeld(2);

    fetcher->release(kSecond);
    ASSERT_TRUE(runUntil([&] { return second->called; }));
    // The older picture arrives last, the order in which it would replace the newer one if the
    // view still listened for it.
    fetcher->release(kFirst);
    waitForHandled(kFirst);

    EXPECT_FALSE(first->called);
    ASSERT_TRUE(view->image());
    EXPECT_EQ(view->image()->rgbaAt(0, 0), kBlue);
    // The dropped download still fills the caches for the next view that wants it.
    auto later = std::make_shared<Outcome>();
    // A memory hit completes inside the call, so the outcome can be read on the next line without
    // waiting.
    loader.load(url(kFirst), recordInto(later));
    EXPECT_EQ(later->cacheType, ImageCacheType::Memory);
    EXPECT_EQ(fetcher->fetchCount(kFirst), 1u);
}

TEST_F(ImageReuseTest, ALoadOutlivesItsViewWithoutTouchingIt) {
    auto view = std::make_shared<kit::ImageView>();
    auto outcome = std::make_shared<Outcome>();
    kit::setImageWithURL(view, url(kFirst), nullptr, recordInto(outcome), loader);
    waitForHeld(1);
    // Letting go of the view is not a cancel: the completion still arrives, with the picture.
    view.reset();

    fetcher->releaseAll();
    ASSERT_TRUE(runUntil([&] { return outcome->called; }));
    EXPECT_TRUE(outcome->image);
}

TEST_F(ImageReuseTest, CancelledLoadNeverCompletes) {
    auto view = std::make_shared<kit::ImageView>();
    auto outcome = std::make_shared<Outcome>();
    kit::setImageWithURL(view, url(kFirst), nullptr, recordInto(outcome), loader);
    waitForHeld(1);

    kit::cancelCurrentImageLoad(*view);
    fetcher->releaseAll();
    // Once the picture is in memory the main thread has dealt with the fetch, so a completion
    // still missing was dropped and is not merely late.
    waitForHandled(kFirst);
    EXPECT_FALSE(outcome->called);
    EXPECT_FALSE(view->image());
}

}  // namespace
