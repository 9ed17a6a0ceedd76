/*
 * Renders the screen into an image and checks single pixels or counts of pixels against the
 * expected colours. The fixture lays a white view under everything and hides the status bar, so a
 * pixel that no tested view has painted reads as white. Tests add views to the window, render, and
 * sample through `at`, which takes points rather than pixels and so works the same at scale 1 and
 * 2. Each image is a snapshot: after a view changes, the test must render again to see it.
 */
#include <cstdint>
#include <memory>

#include "gfx/Canvas.h"
#include "gfx/Image.h"
#include "kit/AlertView.h"
#include "kit/Button.h"
#include "kit/GraphicsContext.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/NavigationController.h"
#include "kit/Renderer.h"
#include "kit/ScrollView.h"
#include "kit/TabBarController.h"
#include "kit/TableView.h"
#include "kit/TableViewDataSource.h"
#include "kit/ViewController.h"
#include "kit/Window.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"

namespace {

using kit::Rect;

// A colour with channels from 0 to 255.
struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
    // True when the channels average below 128, that is, sum to less than 384. Pure red, at 255,
    // therefore counts as dark too. A fully transparent pixel does not, although its channels may
    // all be zero.
    bool dark() const { return a > 0 && r + g + b < 3 * 128; }
};

Rgba at(const gfx::Image& image, double x, double y) {
    // Points become pixels by multiplying and cutting off the fraction: at scale 2, y = 80.5 reads
    // pixel row 161. Red sits in the top byte of the packed value and alpha in the lowest.
    std::uint32_t p = image.rgbaAt(int(x * image.scale()), int(y * image.scale()));
    return {int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
}

// Drawn at scale 1, so the size in points is also the size in pixels.
std::shared_ptr<gfx::Image> solid(gfx::Size size, const gfx::Color& color) {
    gfx::Canvas canvas(size, 1);
    canvas.fillRect(Rect({0, 0}, size), color);
    return canvas.makeImage();
}

const Rgba kWhite{255, 255, 255, 255};
const Rgba kRed{255, 0, 0, 255};

class RendererTest : public ravo::test::UiTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, because the lines below use the window. The
        // background goes in at index 0 so that whatever else is in the window stays above it.
        UiTest::SetUp();
        auto background = std::make_shared<kit::View>(window()->bounds());
        background->setBackgroundColor(gfx::Color::whiteColor());
        window()->insertSubview(background, 0);
        kit::Application::shared().setStatusBarHidden(true);
    }
    // One pixel per point, which is enough for flat colours. Tests that look at text or thin lines
    // render at scale 2 instead.
    std::shared_ptr<gfx::Image> screen() { return kit::Renderer::renderScreen(1); }
};

TEST_F(RendererTest, TextIsDrawnInsideTheBoxItsLabelMeasured) {
    auto label = std::make_shared<kit::Label>();
    label->setText("特卖会 Cruise 邮轮");
    label->setFont(gfx::Font::systemFont(20));
    label->sizeToFit();
    label->setCenter({187.5, 300});
    window()->addSubview(label);
    auto image = kit::Renderer::renderScreen(2);
    Rect box = label->frame();
    int inside = 0, outside = 0;
    // Scans the label's frame and 20 points around it. Steps of half a point match one pixel at
    // scale 2, so no pixel in the range is skipped and stray ink beyond the box is found.
    for (double y = box.y() - 20; y < box.maxY() + 20; y += 0.5) {
        for (double x = box.x() - 20; x < box.maxX() + 20; x += 0.5) {
            if (!at(*image, x, y).dark()) continue;
            (box.contains({x, y}) ? inside : outside)++;
        }
    }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
}

TEST_F(RendererTest, ALineTallerThanItsLabelIsCentredSoItsMiddleShows) {
    // A dash in a label two points high: the middle of the line, where the dash is, lands inside.
    auto dash = std::make_shared<kit::Label>(Rect(100, 300, 8, 2));
    dash->setText("-");
    dash->setFont(gfx::Font::systemFont(16));
    window()->addSubview(dash);
    auto image = kit::Renderer::renderScreen(2);
    int dark = 0;
    // The label's 8 by 2 points give 16 times 4 samples at scale 2. If the line were aligned to
    // its top instead, the dash could fall below the label and none would be dark.
    for (double x = 100; x < 108; x += 0.5) {
        for (double y = 300; y < 302; y += 0.5) dark += at(*image, x, y).dark() ? 1 : 0;
    }
    EXPECT_GT(dark, 2);
}

TEST_F(RendererTest, TheStatusBarTimeReadsOnWhatLiesUnderIt) {
    auto& app = kit::Application::shared();
    app.setStatusBarHidden(false);
    // Covers the area behind the status bar, so the colour of each case is what the time is drawn
    // on.
    auto strip = std::make_shared<kit::View>(Rect(0, 0, 375, 20));
    window()->addSubview(strip);
    struct Case {
        gfx::Color under;
        kit::StatusBarStyle style;
        bool darkTime;
    };
    const Case cases[] = {
        {gfx::Color::whiteColor(), kit::StatusBarStyle::LightContent, true},  // white would not show
        {gfx::Color::whiteColor(), kit::StatusBarStyle::Default, true},
        {gfx::Color::black(), kit::StatusBarStyle::Default, false},
        {gfx::Color::fromRGB255(59, 165, 204), kit::StatusBarStyle::LightContent, false},
    };
    for (const Case& c : cases) {
        strip->setBackgroundColor(c.under);
        app.setStatusBarStyle(c.style);
        auto image = screen();
        // Taken near the left edge, away from the time, so it gives the bar's own colour as drawn.
        const Rgba back = at(*image, 2, 10);
        const int backSum = back.r + back.g + back.b;
        int time = 0;  // pixels of "9:41", darker or lighter than the bar as the case wants
        for (double x = 170; x < 205; x += 0.5) {
            for (double y = 4; y < 16; y += 0.5) {
                const Rgba p = at(*image, x, y);
                const int sum = p.r + p.g + p.b;
                // A difference of 200 in the channel sum keeps faint edge pixels from counting.
                // For the blue case the sum is 59 + 165 + 204 = 428, so a light pixel needs more
                // than 628; on white, 765, a dark one needs less than 565.
                time += (c.darkTime ? sum < backSum - 200 : sum > backSum + 200) ? 1 : 0;
            }
        }
        EXPECT_GT(time, 10);
    }
}

TEST_F(RendererTest, BackgroundsCornersBordersAlphaAndHiddenViews) {
    auto card = std::make_shared<kit::View>(Rect(20, 20, 100, 100));
    card->setBackgroundColor(gfx::Color::redColor());
    card->layer().setCornerRadius(20);
    card->layer().setBorderWidth(4);
    card->layer().setBorderColor(gfx::Color::blueColor());
    auto faded = std::make_shared<kit::View>(Rect(200, 20, 50, 50));
    faded->setBackgroundColor(gfx::Color::black());
    faded->setAlpha(0.5);
    auto hidden = std::make_shared<kit::View>(Rect(300, 20, 50, 50));
    hidden->setBackgroundColor(gfx::Color::black());
    hidden->setHidden(true);
    for (auto& v : {card, faded, hidden}) window()->addSubview(v);
    auto image = screen();
    EXPECT_EQ(at(*image, 70, 70), kRed);
    // The corner's circle has its centre at (40, 40) and a radius of 20. The point (21, 21) is
    // about 27 away from it, so the white background shows.
    EXPECT_EQ(at(*image, 21, 21), kWhite);  // outside the rounded corner
    // The border takes the outer 4 points, here y from 20 to 24, so blue covers the red fill.
    EXPECT_EQ(at(*image, 70, 21), (Rgba{0, 0, 255, 255}));
    Rgba grey = at(*image, 225, 45);
    // Black at half alpha over white gives 127.5; the tolerance allows for rounding.
    EXPECT_NEAR(grey.r, 128, 2);
    EXPECT_EQ(at(*image, 325, 45), kWhite);
}

// A disabled button looks it: faded, unless it was given a disabled look of its own.
TEST_F(RendererTest, ADisabledButtonIsDrawnFaded) {
    // Makes a red button with a title at the given x. The samples below are taken 2 points in from
    // the top left corner, where the title does not reach.
    auto button = [this](double x, bool enabled, bool ownLook) {
        auto made = std::make_shared<kit::Button>(Rect(x, 200, 80, 40), kit::ButtonType::Custom);
        made->setBackgroundColor(gfx::Color::redColor());
        made->setTitle("提交订单", kit::ControlState::Normal);
        if (ownLook) made->setTitleColor(gfx::Color::black(), kit::ControlState::Disabled);
        made->setEnabled(enabled);
        window()->addSubview(made);
    };
    button(20, true, false);
    button(120, false, false);
    button(220, false, true);
    auto image = screen();
    EXPECT_EQ(at(*image, 22, 202), kRed);
    const Rgba faded = at(*image, 122, 202);
    EXPECT_EQ(faded.r, 255);
    // Red at half strength over white keeps red at 255 and raises green to about 128, so green is
    // the channel that shows the fading.
    EXPECT_NEAR(faded.g, 128, 2);
    // A title colour for the disabled state counts as a look of its own, so the background stays
    // fully red.
    EXPECT_EQ(at(*image, 222, 202), kRed);
}

TEST_F(RendererTest, ScrollContentIsDrawnAtTheOffsetAndClipped) {
    auto scroll = std::make_shared<kit::ScrollView>(Rect(0, 100, 375, 200));
    scroll->setContentSize({375, 2000});
    auto marker = std::make_shared<kit::View>(Rect(0, 500, 375, 50));
    marker->setBackgroundColor(gfx::Color::redColor());
    scroll->addSubview(marker);
    window()->addSubview(scroll);
    EXPECT_EQ(at(*screen(), 100, 110), kWhite);
    // Window y = 110 is 10 points below the top of the scroll view, so it now shows content y =
    // 510, inside the marker's 500 to 550. At offset zero it showed content y = 10, which is
    // empty.
    scroll->setContentOffset({0, 500});
    auto image = screen();
    EXPECT_EQ(at(*image, 100, 110), kRed);
    scroll->setContentOffset({0, 330});  // the marker now hangs below the scroll view
    // At offset 330 the marker would span window y 270 to 320, but the scroll view ends at 300.
    // The sample at 310 is white only if the overhang is clipped.
    EXPECT_EQ(at(*screen(), 100, 310), kWhite);
}

// A faded view is drawn through a group the size of what it draws: what its subviews and an
// overflowing picture draw beyond its bounds still shows, faded once.
TEST_F(RendererTest, AFadedViewShowsWhatItDrawsBeyondItsBounds) {
    auto faded = std::make_shared<kit::View>(Rect(100, 100, 40, 40));
    faded->setBackgroundColor(gfx::Color::black());
    faded->setAlpha(0.5);
    auto outside = std::make_shared<kit::View>(Rect(60, -30, 30, 20));  // beyond the right and top
    outside->setBackgroundColor(gfx::Color::black());
    auto overflowing = std::make_shared<kit::ImageView>(Rect(0, 50, 20, 20));  // below, spilling left
    // Filling a 20 by 20 view with an 80 by 20 picture needs no scaling, so the picture stays 80
    // wide. Centred on x = 110 in the window, it reaches from 70 to 150.
    overflowing->setImage(solid({80, 20}, gfx::Color::black()));
    overflowing->setContentMode(kit::ContentMode::ScaleAspectFill);
    faded->addSubview(outside);
    faded->addSubview(overflowing);
    window()->addSubview(faded);
    auto image = screen();
    // In order: the view itself, the subview beyond its top right, the part of the picture that
    // spills left, and the part inside the image view. Each must be faded once; fading twice would
    // give about 191 instead of 128.
    for (const auto& [x, y] : {std::pair{120.0, 120.0}, {175.0, 80.0}, {75.0, 160.0}, {110.0, 160.0}}) {
        const Rgba grey = at(*image, x, y);
        EXPECT_NEAR(grey.r, 128, 2) << x << ", " << y;
    }
    // Right of the view, where nothing is drawn: the larger group must not leave a tint.
    EXPECT_EQ(at(*image, 150, 120), kWhite);
}

TEST_F(RendererTest, ImagesFollowTheirContentMode) {
    auto view = std::make_shared<kit::ImageView>(Rect(0, 100, 200, 100));
    view->setImage(solid({50, 50}, gfx::Color::redColor()));
    // Fitting scales the 50 by 50 picture by 2 to 100 by 100, centred from x = 50 to 150. So x =
    // 20 stays white until `ScaleToFill` stretches the picture over the full width.
    view->setContentMode(kit::ContentMode::ScaleAspectFit);
    window()->addSubview(view);
    auto image = screen();
    EXPECT_EQ(at(*image, 100, 150), kRed);
    EXPECT_EQ(at(*image, 20, 150), kWhite);
    view->setContentMode(kit::ContentMode::ScaleToFill);
    EXPECT_EQ(at(*screen(), 20, 150), kRed);
}

// The screen's surface lives on: ten frames at one size draw into one surface, and a frame shows
// nothing of the one before it.
TEST_F(RendererTest, FramesAreRedrawnInPlaceOnOneSurface) {
    // Takes away everything that would paint the whole screen, the fixture's white view included.
    // With such a layer in place, leftovers of an earlier frame would be covered and go unnoticed.
    window()->setBackgroundColor(std::nullopt);
    // A copy of the list, because removing views changes the window's own list during the loop.
    const auto views = window()->subviews();
    for (const auto& view : views) view->removeFromSuperview();
    auto marker = std::make_shared<kit::View>(Rect(20, 20, 100, 30));
    marker->setBackgroundColor(gfx::Color::redColor());
    window()->addSubview(marker);
    // Draws at scale 1 before counting, so that the switch to scale 2 in the loop must make
    // exactly one new surface, whatever earlier tests have drawn.
    kit::Renderer::drawScreen(1);
    const int made = kit::Renderer::screenSurfacesMade();
    for (int frame = 0; frame < 10; ++frame) {
        marker->setFrame(Rect(20, 20 + 40 * frame, 100, 30));
        kit::Renderer::drawScreen(2);
    }
    EXPECT_EQ(kit::Renderer::screenSurfacesMade(), made + 1);  // the scale changed once
    const auto last = kit::Renderer::renderScreen(2);
    // In the last frame, number 9, the marker starts at 20 + 360 = 380 and is 30 high, so y = 395
    // is its middle. The point at y = 35 lay inside it in frame 0.
    EXPECT_EQ(at(*last, 70, 20 + 40 * 9 + 15), kRed);
    EXPECT_EQ(at(*last, 70, 35), kWhite);  // where the marker was
    marker->removeFromSuperview();
    EXPECT_EQ(at(*kit::Renderer::renderScreen(2), 70, 20 + 40 * 9 + 15), kWhite);
    EXPECT_EQ(kit::Renderer::screenSurfacesMade(), made + 1);
}

// A row that draws a rule along its bottom and a dot above it.
class RuledRow : public kit::View {
public:
    using kit::View::View;
    // The rule's place is worked out from the height passed in, so it moves when the view grows;
    // the dot has fixed coordinates and stays put.
    void drawRect(const Rect& rect) override {
        auto* context = kit::GraphicsContext::current();
        context->setFillColor(gfx::Color::redColor());
        context->fillRect(Rect(0, rect.height() - 2, rect.width(), 2));
        context->fillRect(Rect(100, 40, 4, 4));
    }
};

// A view keeps only the inked part of its drawing, and the screen shows it where it was drawn.
TEST_F(RendererTest, ADrawingKeptTrimmedToItsInkShowsWhereItWasDrawn) {
    auto row = std::make_shared<RuledRow>(Rect(10, 300, 200, 60));
    window()->addSubview(row);
    auto image = kit::Renderer::renderScreen(2);
    // The row starts at (10, 300), so the 2-point rule covers y 358 to 360 and the dot covers x
    // 110 to 114 and y 340 to 344. The white samples lie just outside these edges.
    EXPECT_EQ(at(*image, 110, 359), kRed);  // the rule
    EXPECT_EQ(at(*image, 110, 357), kWhite);
    EXPECT_EQ(at(*image, 9, 359), kWhite);
    EXPECT_EQ(at(*image, 112, 342), kRed);  // the dot
    EXPECT_EQ(at(*image, 115, 342), kWhite);
    EXPECT_EQ(at(*image, 112, 312), kWhite);
    const auto& contents = row->layer().contents();
    // Ink runs from the dot's top at 40 to the row's bottom at 60, which is 20 points or 40 pixels
    // at scale 2, instead of 120 for the full height. The rule spans the whole width, so all 400
    // pixels across are kept.
    ASSERT_TRUE(contents);
    EXPECT_LT(contents->pixelHeight(), 60);  // not the row's 60 points at scale 2
    EXPECT_EQ(contents->pixelWidth(), 400);

    // Grown, it draws again: the rule follows the bottom, the dot stays.
    row->setFrame(Rect(10, 300, 200, 120));
    image = kit::Renderer::renderScreen(2);
    // The rule is now at 300 + 118 = 418. Its old place at 359 must be white, which shows that the
    // kept drawing was made anew and not stretched or reused.
    EXPECT_EQ(at(*image, 110, 419), kRed);
    EXPECT_EQ(at(*image, 110, 359), kWhite);
    EXPECT_EQ(at(*image, 112, 342), kRed);
}

// Two rows of plain cells, far too few to fill the 400-point table, so empty rows follow.
class Lines : public kit::TableViewDataSource {
public:
    int numberOfRowsInSection(kit::TableView&, int) override { return 2; }
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView&,
                                                              const kit::IndexPath&) override {
        return std::make_shared<kit::TableViewCell>();
    }
};

TEST_F(RendererTest, EmptyRowsShowSeparatorsUnlessAFooterViewHidesThem) {
    auto lines = std::make_shared<Lines>();
    auto table = std::make_shared<kit::TableView>(Rect(0, 0, 375, 400));
    table->setDataSource(lines);
    window()->addSubview(table);
    table->reloadData();
    // The first empty row's separator lies one row below the last row.
    double y = 3 * 44;
    EXPECT_NE(at(*kit::Renderer::renderScreen(2), 200, y), kWhite);
    // An empty view is enough; that a footer is set at all is what stops the empty rows'
    // separators.
    table->setTableFooterView(std::make_shared<kit::View>());
    EXPECT_EQ(at(*kit::Renderer::renderScreen(2), 200, y), kWhite);
}

TEST_F(RendererTest, BarsAlertsAndTheirTextsAreDrawn) {
    auto root = std::make_shared<kit::ViewController>();
    root->setTitle("邮轮");
    auto nav = std::make_shared<kit::NavigationController>(root);
    auto tabs = std::make_shared<kit::TabBarController>();
    tabs->setViewControllers({nav});
    show(tabs);
    auto image = screen();
    EXPECT_NE(at(*image, 5, 30), kWhite);   // navigation bar
    EXPECT_NE(at(*image, 5, 640), kWhite);  // tab bar
    // The title was set on the root controller alone, so finding it in a shown label means the
    // navigation bar took it over.
    EXPECT_NE(ravo::test::ui::findShownLabel("邮轮"), nullptr);

    auto alert = std::make_shared<kit::AlertView>("提示", "支付成功", std::weak_ptr<kit::AlertViewDelegate>(),
                                                  "确定", std::vector<std::string>{});
    alert->show();
    // Sampled while the alert is up, over content that was white before; a red channel below 200
    // shows that the screen behind is dimmed.
    Rgba dimmed = at(*screen(), 187, 200);
    EXPECT_LT(dimmed.r, 200);
    auto path = tempDir() / "alert.png";
    EXPECT_TRUE(ravo::test::ui::renderPNG(path));
    // A minimum file size tells a real picture from an empty or broken file without depending on
    // exact bytes.
    EXPECT_TRUE(std::filesystem::file_size(path) > 1000);
}

}  // namespace
