// The comment screens' views: the mutable-font label and the review-photo viewer.
#include <memory>
#include <string>
#include <vector>

#include "gfx/Image.h"
#include "kit/ActionSheet.h"
#include "kit/BarButtonItem.h"
#include "kit/ImageView.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/Renderer.h"
#include "kit/ScrollView.h"
#include "kit/TapGestureRecognizer.h"
#include "orders/CheckReviewPhoto.h"
#include "orders/MutabelFontLabel.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"

namespace ravo::test {
namespace {

// In eight-bit channels this is 255, 102, 0, which the pixel count further down relies on.
const gfx::Color kOrange(1.0, 0.4, 0);

// Builds a grey label of 12 points. setAttributedText is what fills the stored line that restyling
// works on; setText does not.
std::shared_ptr<MutabelFontLabel> label(const std::string& text) {
    auto line = std::make_shared<MutabelFontLabel>(kit::Rect(0, 0, 300, 20));
    line->setFont(gfx::Font::systemFont(12));
    line->setTextColor(gfx::Color::gray());
    line->setAttributedText(text);
    return line;
}

// The colour of each UTF-16 unit of the label's stored line.
std::vector<std::optional<gfx::Color>> colours(const MutabelFontLabel& line) {
    // One entry for each unit makes an index here the same as an offset in the text. The colour is
    // optional, as a unit may carry none.
    std::vector<std::optional<gfx::Color>> out;
    for (long i = 0; i < line.storedText().length(); ++i)
        out.push_back(line.storedText().attributesAt(i).foreground);
    return out;
}

class CommentViewsTest : public UiTest {};

TEST_F(CommentViewsTest, TheLabelRestylesTheFirstOccurrenceOnly) {
    auto line = label("共上传1张  已奖励20Ravo币");
    line->setNewFontAndColorTextWithArray({"1", "20"}, gfx::Font::boldSystemFont(12), kOrange);
    const auto after = colours(*line);
    // "1" at 3, "20" at 10-11; the "1" inside nothing else is touched.
    for (long i = 0; i < static_cast<long>(after.size()); ++i) {
        // Each Chinese character is one UTF-16 unit, so "1" follows three units, and "20" follows
        // ten, the two spaces included.
        const bool restyled = i == 3 || i == 10 || i == 11;
        EXPECT_EQ(after[static_cast<std::size_t>(i)] == kOrange, restyled) << i;
    }
    EXPECT_EQ(line->storedText().attributesAt(3).font->pointSize(), 12);

    // A text that does not occur, or an empty one, changes nothing.
    auto plain = label("上传出游照片");
    // The colours are taken before both calls, so a change made by either would show in the
    // comparison.
    const auto before = colours(*plain);
    plain->setNewFontAndColorTextWithString("100", gfx::Font::systemFont(20), kOrange);
    plain->setNewFontAndColorTextWithString("", gfx::Font::systemFont(20), kOrange);
    EXPECT_EQ(colours(*plain), before);

    // Where parts overlap, the later wins.
    auto overlap = label("abcdef");
    // "abcd" covers 0 to 3 and "cd" covers 2 to 3, both orange. The red "cdef" then takes 2 to 5,
    // so unit 1 stays orange and unit 2 turns red.
    overlap->setNewFontAndColorTextWithArray({"abcd", "cd"}, gfx::Font::systemFont(12), kOrange);
    overlap->setNewFontAndColorTextWithString("cdef", gfx::Font::systemFont(12), gfx::Color::redColor());
    EXPECT_EQ(colours(*overlap)[1], kOrange);
    EXPECT_EQ(colours(*overlap)[2], gfx::Color::redColor());
}

TEST_F(CommentViewsTest, RestylingWithoutALineIsIgnoredAndNoTextDrawsNothing) {
    auto line = std::make_shared<MutabelFontLabel>(kit::Rect(0, 0, 200, 20));
    line->setNewFontAndColorTextWithString("x", gfx::Font::systemFont(12), kOrange);
    // The new text does contain "means", yet the stored line stays empty, so the second restyling
    // has nothing to work on either.
    line->setText("x changed by other means");
    line->setNewFontAndColorTextWithString("means", gfx::Font::systemFont(12), kOrange);
    EXPECT_EQ(line->storedText().length(), 0);
    auto empty = std::make_shared<MutabelFontLabel>(kit::Rect(0, 0, 200, 20));
    auto picture = kit::Renderer::renderView(*empty, 1);
    ASSERT_TRUE(picture);
    // Samples every seventh pixel of row 10, halfway down the label. The low byte is alpha, and 0
    // means that nothing was painted there.
    for (int x = 0; x < picture->pixelWidth(); x += 7) EXPECT_EQ(picture->rgbaAt(x, 10) & 0xff, 0u) << x;
}

TEST_F(CommentViewsTest, ARestyledRunIsDrawnInItsColour) {
    auto line = label("已奖励100Ravo币");
    line->setNewFontAndColorTextWithString("100", gfx::Font::boldSystemFont(16), kOrange);
    auto picture = kit::Renderer::renderView(*line, 1);
    ASSERT_TRUE(picture);
    int orange = 0;
    for (int y = 0; y < picture->pixelHeight(); ++y) {
        for (int x = 0; x < picture->pixelWidth(); ++x) {
            const std::uint32_t rgba = picture->rgbaAt(x, y);
            // Red is the top byte, blue the third and alpha the lowest. Solid orange is 0xFF6600FF
            // and passes, while the grey of the remaining text has equal red and blue and cannot.
            if ((rgba & 0xff) > 200 && (rgba >> 24) > 200 && ((rgba >> 8) & 0xff) < 40) ++orange;
        }
    }
    // A low threshold is enough: glyph edges blend with the background and may miss the limits
    // above.
    EXPECT_GT(orange, 10);
}

// The fixture is itself the viewer's delegate and records the reported indexes.
class ReviewPhotoTest : public UiTest, public CheckReviewPhotoDelegate {
protected:
    void deleteReviewPhotoAtIndex(long index) override { deleted.push_back(index); }

    // The photo, its index and the delegate are set before the viewer is presented. The index 2 is
    // what a confirmed removal must report.
    std::shared_ptr<CheckReviewPhoto> present(const gfx::ImagePtr& image, bool withDelegate) {
        show(root);
        auto viewer = std::make_shared<CheckReviewPhoto>();
        viewer->picImage = image;
        viewer->photoIndex = 2;
        if (withDelegate) viewer->delegate = self;
        root->presentViewController(std::make_shared<kit::NavigationController>(viewer), false);
        settle();
        return viewer;
    }
    // Picks the button by its title, so the order of the buttons does not matter; a title that is
    // not there clicks nothing. A failed assertion here leaves only this helper, and the calling
    // test goes on.
    void answer(const std::string& title) {
        auto sheets = kit::ActionSheet::visibleSheets();
        ASSERT_EQ(sheets.size(), 1u);
        for (int i = 0; i < sheets[0]->numberOfButtons(); ++i)
            if (sheets[0]->buttonTitleAtIndex(i) == title) sheets[0]->clickButtonAtIndex(i);
        // Gives the sheet and the viewer time to go away before the caller looks.
        advance(0.5);
        settle();
    }

    std::shared_ptr<kit::ViewController> root = std::make_shared<kit::ViewController>();
    // The deleter does nothing because the test framework owns the fixture; an ordinary one would
    // delete it a second time. Keeping the pointer as a member makes it last as long as the
    // fixture.
    std::shared_ptr<ReviewPhotoTest> self{this, [](ReviewPhotoTest*) {}};
    std::vector<long> deleted;
};

TEST_F(ReviewPhotoTest, ThePhotoFitsTheWidthAndZoomsToOneAtMost) {
    auto viewer = present(gfx::Image::blank(480, 960), true);
    EXPECT_EQ(viewer->title(), "查看照片");
    // The view keeps the photo's proportions: 960 / 480 = 2, and 6400 / 3200 = 2.
    EXPECT_EQ(viewer->imageView->bounds().size, (kit::Size{3200, 6400}));
    auto scroll = viewer->imageScroll;
    // Computed in float so that the exact comparisons hold. For a width of 320 the float quotient
    // is not the same number as the double 0.1.
    const double fitted = static_cast<float>(scroll->frame().width()) / 3200.0f;
    EXPECT_EQ(scroll->minimumZoomScale(), fitted);
    EXPECT_EQ(scroll->zoomScale(), fitted);
    EXPECT_EQ(scroll->maximumZoomScale(), 1.0);
    // The rectangle is the frame divided by the scale, centred on the point. At 0.5 it is twice
    // the frame in each direction, so its origin lies one full frame width and height before the
    // point.
    EXPECT_EQ(viewer->zoomRectForScale(0.5, {100, 200}),
              kit::Rect(100 - scroll->frame().width(), 200 - scroll->frame().height(),
                        2 * scroll->frame().width(), 2 * scroll->frame().height()));
    // Double taps switch between fitted and 1.0; a two-finger tap never goes below fitted.
    kit::TapGestureRecognizer tap([] {});
    viewer->handleDoubleTap(tap);
    // The zoom is animated, so the scale is read only after time has moved on.
    advance(0.5);
    EXPECT_EQ(scroll->zoomScale(), 1.0);
    viewer->handleDoubleTap(tap);
    advance(0.5);
    EXPECT_EQ(scroll->zoomScale(), fitted);
    // The scale is already the fitted one, so zooming out further has to stop at the minimum.
    viewer->handleTwoFingerTap(tap);
    advance(0.5);
    EXPECT_EQ(scroll->zoomScale(), fitted);
}

TEST_F(ReviewPhotoTest, TheTrashAsksBeforeReportingTheRemoval) {
    struct Case {
        bool withDelegate;
        const char* answer;
        std::vector<long> deleted;
    };
    for (const Case& c : {Case{true, "取消", {}}, Case{false, "删除照片", {}}, Case{true, "删除照片", {2}}}) {
        SCOPED_TRACE(c.answer);
        // The three rounds share one fixture, and a removal left from an earlier round would spoil
        // the next.
        deleted.clear();
        auto viewer = present(gfx::Image::blank(640, 480), c.withDelegate);
        viewer->doDelete();
        settle();
        answer(c.answer);
        // Cancelling reports nothing, and neither does confirming without a delegate. Only
        // confirming with one yields index 2.
        EXPECT_EQ(deleted, c.deleted);
        // The viewer closes after each of the three answers, cancelling included, which also frees
        // the root to present the next one.
        EXPECT_FALSE(root->presentedViewController());
    }
}

}  // namespace
}  // namespace ravo::test
