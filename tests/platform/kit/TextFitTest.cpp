/*
 * Builds small screens with text that is cut, clipped, overlapped, raw or unreadable, and checks
 * which faults the text check reports. The helper faults() turns each reported fault into a line
 * such as "cut ..." so that tests can compare whole lists. Faults that depend on colour or on what
 * is drawn over a text need a rendered frame, which faults(true) supplies. The checks look at the
 * screen as a whole, so tables of cases remove their view after each round.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gfx/Canvas.h"
#include "kit/AttributedLabel.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/NavigationBar.h"
#include "kit/NavigationController.h"
#include "kit/Renderer.h"
#include "kit/ScrollView.h"
#include "kit/TextFit.h"
#include "kit/ViewController.h"
#include "kit/Window.h"
#include "support/UiTest.h"

namespace {

using kit::Rect;
using kit::TextFault;

std::shared_ptr<kit::Label> label(const std::string& text, const Rect& frame, double size = 14) {
    auto view = std::make_shared<kit::Label>(frame);
    view->setText(text);
    view->setFont(gfx::Font::systemFont(size));
    return view;
}

// "kind text" for each fault, in order; `drawn`: with a frame of the screen, judged as well.
std::vector<std::string> faults(bool drawn = false) {
    // Indexed by the numeric value of the fault's kind, so the order must match the enum. A kind
    // added or moved there needs the same change here.
    static const char* const kKinds[] = {"cut", "clipped", "overlap", "raw", "unreadable"};
    std::vector<std::string> found;
    for (const auto& fault : drawn ? kit::TextFit::check(kit::Renderer::drawScreen(2)) : kit::TextFit::check()) {
        std::string line = std::string(kKinds[static_cast<int>(fault.kind)]) + " " + fault.text;
        // Only an overlap names a second text: the upper one comes first and the one beneath it
        // after "over".
        if (fault.kind == TextFault::Kind::Overlap) line += " over " + fault.other;
        found.push_back(line);
    }
    return found;
}

class TextFitTest : public ravo::test::UiTest {
protected:
    void show(const std::shared_ptr<kit::View>& view) {
        window()->addSubview(view);
        // The check reads positions, so the layout has to be done before faults() is called.
        window()->layoutIfNeeded();
    }
};

TEST_F(TextFitTest, ALabelIsCutWhenItLacksTheWidthOrTheLinesItsTextNeeds) {
    struct Case {
        const char* name;
        Rect frame;
        // Zero means no limit on the number of lines.
        int lines;
        bool adjusts;
        bool cut;
    };
    // The text stays the same and only the room changes. It fits one line at 300 wide and needs
    // four at 60. At 120 wide it would be cut, but shrinking is allowed and makes it fit.
    const Case cases[] = {
        {"room to spare", {10, 10, 300, 30}, 1, false, false},
        {"one line too narrow", {10, 10, 60, 30}, 1, false, true},
        {"too narrow, drawn smaller", {10, 10, 120, 30}, 1, true, false},
        {"two lines where four are needed", {10, 10, 60, 40}, 2, false, true},
        {"as many lines as it needs", {10, 10, 60, 200}, 0, false, false},
        {"a line far taller than the label", {10, 10, 300, 6}, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto text = label("立省3191元 立省3191元", c.frame);
        text->setNumberOfLines(c.lines);
        if (c.adjusts) {
            text->setAdjustsFontSizeToFitWidth(true);
            // Lets the text shrink to half its size at most, and past that it would still count as
            // cut.
            text->setMinimumScaleFactor(0.5);
        }
        show(text);
        EXPECT_EQ(faults(),
                  c.cut ? std::vector<std::string>{"cut 立省3191元 立省3191元"} : std::vector<std::string>{});
        // Left in place, this label would lie under the next case's label and add an overlap to
        // its result.
        text->removeFromSuperview();
    }
}

// An absent value's placeholder or a web page's markup is not text for a person.
TEST_F(TextFitTest, PlaceholdersAndMarkupShowRaw) {
    // The second value tells whether the text must be reported. Angle brackets alone are not
    // enough: "余位:>9" and "1 < 2 > 0" contain them without forming a tag.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"(null)", true},       {"用餐:<null>", true}, {"<b>特卖理由</b>", true}, {"a <br/> b", true},
        {"余位:>9", false},     {"1 < 2 > 0", false},  {"东方航空", false},
    };
    for (const auto& [text, raw] : cases) {
        SCOPED_TRACE(text);
        auto shown = label(text, {10, 10, 300, 30});
        show(shown);
        // Comparing the whole list also shows that the 300 point width is enough, since a "cut"
        // would appear in it.
        EXPECT_EQ(faults(), raw ? std::vector<std::string>{"raw " + text} : std::vector<std::string>{});
        shown->removeFromSuperview();
    }
}

// A paragraph of runs leaves out the lines past its height or its number of lines.
TEST_F(TextFitTest, AParagraphOfRunsIsCutWhenALineIsLeftOut) {
    struct Case {
        const char* name;
        double height;
        int lines;
        bool cut;
    };
    // The width is fixed at 80, so the paragraph wraps. 200 points hold every line, and the other
    // two cases drop lines, one through height and one through the line limit.
    const Case cases[] = {
        {"every line shows", 200, 0, false},
        {"too low for its lines", 20, 0, true},
        {"held to one line", 200, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto paragraph = std::make_shared<kit::AttributedLabel>(Rect(10, 10, 80, c.height));
        paragraph->setFont(gfx::Font::systemFont(14));
        paragraph->setNumberOfLines(c.lines);
        paragraph->appendText("第一天 抵达三亚 入住酒店 自由活动");
        show(paragraph);
        EXPECT_EQ(faults(), c.cut ? std::vector<std::string>{"cut 第一天 抵达三亚 入住酒店 自由活动"}
                                  : std::vector<std::string>{});
        paragraph->removeFromSuperview();
    }
}

TEST_F(TextFitTest, AClippingViewCutsTextButScrollingAndHiddenTextDoNot) {
    auto box = std::make_shared<kit::View>(Rect(0, 100, 100, 40));
    box->setClipsToBounds(true);
    // The label runs from x 10 to 210 while the box ends at 100, so the box hides its right half.
    // The label itself is wide enough, hence "clipped" and not "cut".
    box->addSubview(label("从这里一直写到框外面", Rect(10, 5, 200, 30)));
    show(box);
    EXPECT_EQ(faults(), std::vector<std::string>{"clipped 从这里一直写到框外面"});
    // A hidden ancestor takes its text out of the check, though the geometry has not changed.
    box->setHidden(true);
    EXPECT_TRUE(faults().empty());

    auto scroll = std::make_shared<kit::ScrollView>(Rect(0, 200, 375, 100));
    scroll->setContentSize({375, 1000});
    scroll->addSubview(label("半行滚出去了", Rect(10, 0, 200, 30)));
    scroll->addSubview(label("整行都在下面", Rect(10, 500, 200, 30)));
    show(scroll);
    // Cuts the first label, 0 to 30, in the middle, while the second at 500 lies far below the 100
    // point view. Neither is a fault, because scrolling can bring them into sight.
    scroll->setContentOffset({0, 15});
    EXPECT_TRUE(faults().empty());
}

TEST_F(TextFitTest, TextOverTextOverlapsUnlessAnOpaqueViewOrABarLiesBetween) {
    show(label("下面的字", Rect(10, 100, 200, 30)));
    // Shares the area from x 40 to 210 and y 105 to 130 with the label below it.
    auto upper = label("上面的字", Rect(40, 105, 200, 30));
    show(upper);
    EXPECT_EQ(faults(), std::vector<std::string>{"overlap 上面的字 over 下面的字"});

    auto sheet = std::make_shared<kit::View>(Rect(0, 90, 375, 60));
    sheet->setBackgroundColor(gfx::Color::whiteColor());
    // The index of the last subview puts the sheet directly beneath the upper label and above the
    // lower one. The opaque sheet, y 90 to 150, then hides the lower text completely.
    window()->insertSubview(sheet, static_cast<int>(window()->subviews().size()) - 1);
    EXPECT_TRUE(faults().empty());
    sheet->removeFromSuperview();
    upper->removeFromSuperview();

    // A screen scrolled under a translucent bar: the bar's own title is all that reads there.
    auto screen = std::make_shared<kit::ViewController>();
    screen->setTitle("标题");
    auto navigation = std::make_shared<kit::NavigationController>(screen);
    window()->setRootViewController(navigation);
    window()->layoutIfNeeded();
    const double barTop = navigation->navigationBar()->frame().y();
    // The label's parent is the screen's view, so that view's own top is subtracted to place the
    // label at the bar's height in the window.
    auto under = label("标题", Rect(150, barTop - screen->view()->frame().y(), 200, 30));
    screen->view()->addSubview(under);
    window()->layoutIfNeeded();
    // Guards the check below: if the label missed the bar, an empty fault list would prove
    // nothing.
    ASSERT_TRUE(
        under->convertRect(under->bounds(), nullptr).intersects(navigation->navigationBar()->frame()));
    EXPECT_TRUE(faults().empty());
}

// What the frame shows where a text's glyphs lie against what it shows round them: text in
// its ground's colour, or under something drawn over it, cannot be read.
TEST_F(TextFitTest, TextIsUnreadableWhereTheFrameShowsItWithoutContrast) {
    const gfx::Color blue = gfx::Color::fromRGB255(0x3b, 0xa5, 0xcc);
    // Returns a function that plants a label on a given ground. It captures both colours by value
    // because it runs after this call has ended. An empty ground leaves the box without a
    // background, so the window's white shows.
    auto plain = [](const gfx::Color& colour, const std::optional<gfx::Color>& ground) {
        return [colour, ground](kit::View& box) {
            box.setBackgroundColor(ground);
            auto text = label("请登录后查看订单", Rect(10, 10, 200, 30));
            text->setTextColor(colour);
            box.addSubview(text);
        };
    };
    struct Case {
        const char* name;
        // Fills the box before it is shown.
        std::function<void(kit::View&)> plant;
        bool unreadable;
    };
    const Case cases[] = {
        {"white on white", plain(gfx::Color::whiteColor(), gfx::Color::whiteColor()), true},
        {"white on the window's white", plain(gfx::Color::whiteColor(), std::nullopt), true},
        {"grey on the same grey", plain(gfx::Color::gray(), gfx::Color::gray()), true},
        {"white on the house blue", plain(gfx::Color::whiteColor(), blue), false},
        {"dark on white", plain(gfx::Color::fromRGB255(0x33, 0x33, 0x33), gfx::Color::whiteColor()), false},
        {"a light grey hint on white", plain(gfx::Color::fromRGB255(0x99, 0x99, 0x99), gfx::Color::whiteColor()),
         false},
        {"a light grey hint on the page grey", plain(gfx::Color::lightGray(), gfx::Color::white(0.96)), false},
        {"a button's white title on white",
         [](kit::View& box) {
             // Neither the button nor the box gets a background here, so the white title lies on
             // the window's white.
             auto button = std::make_shared<kit::Button>(Rect(10, 10, 100, 30));
             button->setTitle("登录", kit::ControlState::Normal);
             button->setTitleColor(gfx::Color::whiteColor(), kit::ControlState::Normal);
             box.addSubview(button);
         },
         true},
        {"under a picture drawn over it",
         [&](kit::View& box) {
             // Black on white reads well by itself, so only the picture on top can make this case
             // fail.
             plain(gfx::Color::black(), gfx::Color::whiteColor())(box);
             gfx::Canvas picture({200, 30}, 2, true);
             picture.fillRect(Rect(0, 0, 200, 30), gfx::Color::fromRGB255(0xdd, 0xdd, 0xdd));
             box.addSubview(std::make_shared<kit::ImageView>(picture.makeImage()));
             // Moves the picture just added onto the label's exact frame, so no glyph is left
             // showing.
             box.subviews().back()->setFrame(Rect(10, 10, 200, 30));
         },
         true},
        {"partly under the loading dot",
         [&](kit::View& box) {
             plain(gfx::Color::fromRGB255(0x33, 0x33, 0x33), gfx::Color::whiteColor())(box);
             auto overlay = std::make_shared<kit::View>(box.bounds());
             // The veil is only 40 percent white and leaves the dark text visible. The opaque dot
             // above it does the damage.
             overlay->setBackgroundColor(gfx::Color::white(1, 0.4));
             // Covers x 40 to 80 of a label that starts at 10, so part of the text is lost and
             // that is enough to report it.
             auto dot = std::make_shared<kit::View>(Rect(40, 5, 40, 40));
             dot->setBackgroundColor(blue);
             dot->layer().setCornerRadius(20);
             overlay->addSubview(dot);
             box.addSubview(overlay);
         },
         true},
        {"a corner under an alert's box",
         [&](kit::View& box) {
             plain(gfx::Color::fromRGB255(0x33, 0x33, 0x33), gfx::Color::whiteColor())(box);
             // Starts at x 60 and reaches down to y 22, which is 12 of the label's 30 points from
             // its top at 10. That much cover must not be reported.
             auto alert = std::make_shared<kit::View>(Rect(60, 0, 300, 22));
             alert->setBackgroundColor(gfx::Color::white(0.97));
             box.addSubview(alert);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto box = std::make_shared<kit::View>(Rect(0, 100, 375, 50));
        c.plant(*box);
        show(box);
        // Needs the rendered frame, since neither equal colours nor covering pictures show in
        // positions alone.
        const auto found = faults(true);
        // Only the first fault counts, and a fault of another kind passes as "not unreadable". The
        // message prints it on a mismatch.
        EXPECT_EQ(!found.empty() && found.front().starts_with("unreadable "), c.unreadable)
            << (found.empty() ? "none" : found.front());
        box->removeFromSuperview();
    }
}

// A row scrolled up under the status bar lies under the bar's frosted backdrop, which reaches
// up there from the bar: it is not on screen.
TEST_F(TextFitTest, TextUnderTheBarsBackdropAboveTheBarIsNotListed) {
    auto screen = std::make_shared<kit::ViewController>();
    auto navigation = std::make_shared<kit::NavigationController>(screen);
    window()->setRootViewController(navigation);
    window()->layoutIfNeeded();
    const double barTop = navigation->navigationBar()->frame().y();
    // Guarantees space above the bar for the row. With the bar at the very top the case would test
    // something else.
    ASSERT_GT(barTop, 10);
    // Converted to the window, the row spans y -6 to 12, so it lies mostly above the bar and
    // partly beyond the top edge of the screen.
    auto row = label("立省1281元", Rect(120, -6 - screen->view()->frame().y(), 100, 18));
    screen->view()->addSubview(row);
    window()->layoutIfNeeded();
    // Uses the drawn frame, where hidden glyphs could otherwise be taken for unreadable text.
    EXPECT_TRUE(faults(true).empty());
}

}  // namespace
