/*
 * Checks labels, buttons, image views, the activity indicator and labels with mixed content,
 * mostly by comparing their sizes and rectangles with values computed separately. Text sizes
 * depend on the fonts, so expected values are measured with the same font or taken from a second
 * label built another way, not written as fixed numbers. Tests of drawing and touch use a window
 * and let it settle, while the others work on widgets that stand alone. The last test draws into a
 * bitmap and counts the lines that left ink.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "gfx/ClosingPunctuation.h"
#include "gfx/Image.h"
#include "gfx/TextLayout.h"
#include "kit/ActivityIndicatorView.h"
#include "kit/AttributedLabel.h"
#include "kit/Button.h"
#include "kit/GraphicsContext.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/Window.h"
#include "kit/detail/InlineLayout.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"
#include "sys/Text.h"

namespace {

using kit::Rect;
using kit::Size;
using ravo::test::UiTest;

// Width and height are in pixels; the scale says how many pixels make a point. At scale 2, 40 by
// 20 pixels measure 20 by 10 points.
std::shared_ptr<gfx::Image> blank(int w, int h, double scale = 1) {
    return gfx::Image::blank(w, h, scale);
}

TEST(LabelTest, SizeToFitIsTheMeasuredBoxRoundedUp) {
    auto label = std::make_shared<kit::Label>(Rect(0, 0, 100, 20));
    EXPECT_EQ(label->sizeThatFits({}), (Size{0, 0}));  // no text, no size
    label->setFont(gfx::Font::systemFont(14));
    label->setText("推荐理由 and more words");
    // Taken from the label itself, so the expected size uses the very font and options that the
    // label uses. It is a copy: later changes to the label do not reach it, so the line limit is
    // lifted on both below.
    gfx::TextStyle style = label->textStyle();
    Size oneLine = gfx::TextLayout::measure(label->text(), style, {0, 0});
    label->sizeToFit();
    // Rounding up keeps the box from being smaller than the text it has to hold.
    EXPECT_EQ(label->bounds().size, (Size{std::ceil(oneLine.width), std::ceil(oneLine.height)}));

    label->setNumberOfLines(0);
    style.numberOfLines = 0;
    Size wrapped = gfx::TextLayout::measure(label->text(), style, {60, 0});
    // Makes sure that the text really wraps at 60 points; otherwise the comparison below would say
    // nothing about several lines.
    EXPECT_GT(wrapped.height, oneLine.height);
    EXPECT_EQ(label->sizeThatFits({60, 0}), (Size{std::ceil(wrapped.width), std::ceil(wrapped.height)}));
}

TEST(LabelTest, TheColourFollowsHighlightAndEnabledState) {
    kit::Label label;
    label.setTextColor(gfx::Color::redColor());
    label.setHighlightedTextColor(gfx::Color::whiteColor());
    // The colour in use is worked out from the state, so setting the highlighted colour changes
    // nothing until the label is highlighted.
    EXPECT_EQ(label.currentTextColor(), gfx::Color::redColor());
    label.setHighlighted(true);
    EXPECT_EQ(label.currentTextColor(), gfx::Color::whiteColor());
}

class DrawingTest : public UiTest {};

TEST_F(DrawingTest, DrawingHooksRunAtFirstDisplayAndAfterSetNeedsDisplayAndMayChangeTheTree) {
    // A label whose drawing hook also changes a property and the tree, to show that both are
    // allowed while a pass is running.
    struct Lined : kit::Label {
        int draws = 0;
        kit::Rect seen;
        void drawTextInRect(const kit::Rect& rect) override {
            ++draws;
            seen = rect;
            Label::drawTextInRect(rect);
            if (auto* context = kit::GraphicsContext::current())
                context->fillRect({0, rect.height() / 2, 10, 1});
            // The first pass changes the colour and so asks for another. The second sets the same
            // colour again, which asks for nothing; otherwise the label would go on redrawing
            // without end.
            setTextColor(gfx::Color::blueColor());                              // changing properties is safe
            // The check for an empty list matters because the hook runs more than once: without
            // it, each pass would add a further subview.
            if (subviews().empty()) addSubview(std::make_shared<kit::View>());  // and so is building subviews
        }
    };
    auto label = std::make_shared<Lined>();
    label->setFrame(Rect(0, 0, 100, 20));
    label->setText("¥1999");
    window()->addSubview(label);
    // Joining the window only marks the label for drawing; the hook waits for the pass.
    EXPECT_EQ(label->draws, 0);
    settle();
    EXPECT_EQ(label->seen, Rect(0, 0, 100, 20));
    EXPECT_EQ(label->subviews().size(), 1u);
    EXPECT_NE(label->layer().contents(), nullptr);
    EXPECT_EQ(label->draws, 2);  // the colour change in the hook asked for one more pass
    int before = label->draws;
    settle();
    // Settling again without a change draws nothing, which proves that the hook's own changes do
    // not keep the label dirty.
    EXPECT_EQ(label->draws, before);
    label->setNeedsDisplay();
    label->displayIfNeeded();  // tests can force it
    EXPECT_EQ(label->draws, before + 1);
}

TEST(ButtonTest, ValuesPerStateFallBackToNormalAndFollowTheState) {
    kit::Button button(Rect(0, 0, 80, 40));
    // Two images of equal size but separate objects: the comparisons below are by identity and
    // show which one was picked.
    auto star = blank(20, 20), filled = blank(20, 20);
    button.setTitle("收藏", kit::ControlState::Normal);
    button.setImage(star, kit::ControlState::Normal);
    button.setImage(filled, kit::ControlState::Selected);
    button.setTitleColor(gfx::Color::redColor(), kit::ControlState::Highlighted);
    EXPECT_EQ(button.titleForState(kit::ControlState::Highlighted), "收藏");
    EXPECT_EQ(button.imageForState(kit::ControlState::Selected), filled);
    EXPECT_EQ(button.currentImage(), star);
    button.setSelected(true);
    EXPECT_EQ(button.currentImage(), filled);  // the favourite state lives in the image
    button.setHighlighted(true);
    EXPECT_EQ(button.currentImage(), filled);  // selected and highlighted falls back to selected
    // Each value falls back on its own. In this combined state the image comes from Selected,
    // while the title colour, which has no value for Selected, comes from Highlighted.
    EXPECT_EQ(button.currentTitleColor(), gfx::Color::redColor());
    button.setEnabled(false);
    // Leaves the button disabled and nothing else. No value was set for that state, so the title
    // comes from Normal, and the red set for Highlighted no longer applies.
    button.setSelected(false);
    button.setHighlighted(false);
    EXPECT_EQ(button.currentTitle(), "收藏");
    EXPECT_EQ(button.currentTitleColor(), gfx::Color::whiteColor());  // custom buttons: white titles
}

TEST(ButtonTest, EdgeInsetsMoveTheImageAndTheTitle) {
    kit::Button button(Rect(0, 0, 60, 44));
    button.setImage(blank(12, 20), kit::ControlState::Normal);
    Rect content = button.contentRectForBounds({0, 0, 60, 44});
    Rect plain = button.imageRectForContentRect(content);
    // The image is centred in the content: (60 - 12) / 2 = 24 across and (44 - 20) / 2 = 12 down.
    EXPECT_EQ(plain, Rect(24, 12, 12, 20));
    button.setImageEdgeInsets({0, -30, 0, 0});
    // A left inset of -30 widens the space to 90 points starting at -30. Centred in it, the image
    // starts at -30 + (90 - 12) / 2 = 9, so it moves by half the inset.
    EXPECT_EQ(button.imageRectForContentRect(content).x(), plain.x() - 15);

    kit::Button titled(Rect(5, 0, 80, 40));
    titled.setTitle("保存", kit::ControlState::Normal);
    titled.titleLabel()->setFont(gfx::Font::boldSystemFont(16));
    Rect before = titled.titleRectForContentRect({0, 0, 80, 40});
    titled.setTitleEdgeInsets({0, 20, 0, 0});
    // The same halving in the other direction: 20 points taken from the left move the centre, and
    // with it the title, by 10.
    EXPECT_DOUBLE_EQ(titled.titleRectForContentRect({0, 0, 80, 40}).x(), before.x() + 10);
    EXPECT_EQ(titled.titleLabel()->font(), gfx::Font::boldSystemFont(16));
}

class ButtonTouchTest : public UiTest {};

TEST_F(ButtonTouchTest, TouchUpInsideFiresOnceAndDraggingAwayCancels) {
    auto button = std::make_shared<kit::Button>(Rect(100, 100, 80, 40), kit::ButtonType::System);
    window()->addSubview(button);
    int inside = 0, outside = 0;
    // A handler may take the control that sent the event or, as the next one does, no argument.
    button->addTarget(kit::ControlEvent::TouchUpInside, [&](kit::Control& sender) {
        EXPECT_EQ(&sender, button.get());
        ++inside;
    });
    button->addTarget(kit::ControlEvent::TouchUpOutside, [&] { ++outside; });
    EXPECT_TRUE(ravo::test::ui::tap(button));
    // Starts at the centre of the button and ends 200 points lower, at y = 320, while the button
    // ends at 140. The release therefore counts as outside and the inside count stays at 1.
    ravo::test::ui::drag({140, 120}, {0, 200});
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(outside, 1);
    EXPECT_FALSE(button->isHighlighted());
}

TEST(ImageViewTest, AnImageGivesItsNaturalSizeAndContentModesPlaceIt) {
    auto image = blank(40, 20, 2);
    kit::ImageView view(image);
    EXPECT_EQ(view.frame(), Rect(0, 0, 20, 10));
    Rect box(0, 0, 100, 100);
    // The box allows a factor of 5 across and 10 down. Fitting takes the smaller: 100 by 50,
    // centred with 25 points left above and below.
    EXPECT_EQ(kit::ImageView::imageRect({20, 10}, box, kit::ContentMode::ScaleAspectFit),
              Rect(0, 25, 100, 50));
    // Filling takes the larger factor, 10: 200 by 100, so 50 points stick out on either side.
    EXPECT_EQ(kit::ImageView::imageRect({20, 10}, box, kit::ContentMode::ScaleAspectFill),
              Rect(-50, 0, 200, 100));
    EXPECT_EQ(kit::ImageView::imageRect({20, 10}, box, kit::ContentMode::ScaleToFill), box);
    EXPECT_FALSE(view.isUserInteractionEnabled());
}

TEST(ActivityIndicatorTest, GreyTwentyPointsAndHiddenWhenStopped) {
    kit::ActivityIndicatorView spinner(kit::ActivityIndicatorViewStyle::Gray);
    EXPECT_EQ(spinner.bounds().size, (Size{20, 20}));
    // The spinner manages its own visibility: it is hidden before the first start and again after
    // stopping, without a call to setHidden.
    EXPECT_TRUE(spinner.isHidden());
    spinner.startAnimating();
    EXPECT_FALSE(spinner.isHidden());
    EXPECT_TRUE(spinner.isAnimating());
    spinner.stopAnimating();
    EXPECT_TRUE(spinner.isHidden());
}

TEST(AttributedLabelTest, TextImagesAndViewsFlowInLinesAndFitAWidth) {
    auto shared = std::make_shared<kit::AttributedLabel>(Rect(15, 38, 345, 100));
    auto& label = *shared;
    label.setFont(gfx::Font::systemFont(14));
    label.appendText("推荐理由");
    gfx::TextAttributes grey;
    grey.font = gfx::Font::systemFont(13);
    grey.foreground = gfx::Color::fromRGB255(0x66, 0x66, 0x66);
    label.appendAttributedText(gfx::AttributedString("(产品编号123)", grey));
    double lineHeight = gfx::Font::systemFont(14).lineHeight();
    // The smaller grey text runs on in the same line, and the larger font decides the height of
    // that line.
    EXPECT_EQ(label.sizeThatFits({345, 0}).height, std::ceil(lineHeight));

    label.appendText("\n");
    auto block = std::make_shared<kit::View>(Rect(0, 0, 345, 200));
    label.appendView(block, {0.8, 0, 0, 0});
    // The line break only ends the first line and adds no empty one. The block brings 200 points
    // plus its top inset of 0.8.
    EXPECT_EQ(label.sizeThatFits({345, 0}).height, std::ceil(lineHeight + 200.8));
    // The block gets its parent and its position during layout, so both are read only after this.
    label.layoutIfNeeded();
    EXPECT_EQ(block->superview().get(), &label);
    // Positions inside the label are not rounded; only the total size is.
    EXPECT_DOUBLE_EQ(block->frame().y(), lineHeight + 0.8);

    // Setting the font reaches the text already held; an empty block takes no height.
    label.setFont(gfx::Font::systemFont(20));
    // A negative height must count as nothing and not make the label smaller than empty.
    auto empty = std::make_shared<kit::View>(Rect(0, 0, 345, -10));
    kit::AttributedLabel other(Rect(0, 0, 100, 10));
    other.appendView(empty);
    EXPECT_EQ(other.sizeThatFits({100, 0}).height, 0);

    // Images are scaled down into the maximum size.
    kit::AttributedLabel icons(Rect(0, 0, 300, 10));
    icons.appendImage(blank(40, 40), {20, 20}, {0, 10, 0, 10});
    // The 40 by 40 image shrinks to 20 by 20, and the insets add 10 on the left and 10 on the
    // right: 40 by 20.
    EXPECT_EQ(icons.sizeThatFits({300, 0}), (Size{40, 20}));
    // An image holds one place in the text, as U+FFFC, the object replacement character.
    EXPECT_EQ(icons.text(), "\xEF\xBF\xBC");
}

// The label takes no touch itself, but a view placed in its text gets its own (a photo strip).
TEST(AttributedLabelTest, TouchesReachTheViewsInItsTextOnly) {
    auto parent = std::make_shared<kit::View>(Rect(0, 0, 345, 400));
    auto label = std::make_shared<kit::AttributedLabel>(Rect(0, 0, 345, 300));
    parent->addSubview(label);
    // The line break puts the strip on a line of its own, so the text above it can be tested
    // separately.
    label->appendText("第二站\n");
    auto strip = std::make_shared<kit::View>(Rect(0, 0, 345, 100));
    label->appendView(strip);
    label->layoutIfNeeded();
    const double stripY = strip->frame().y();
    // The label sits at the parent's origin, so the strip's y holds in the parent too. The point
    // is halfway down the strip.
    EXPECT_EQ(parent->hitTest({100, stripY + 50}, nullptr), strip);
    // On the text: the parent, as under any label.
    EXPECT_EQ(parent->hitTest({100, 5}, nullptr), parent);
    label->setHidden(true);
    // Hiding the label takes the views in its text out of reach as well, although the strip itself
    // is not hidden.
    EXPECT_EQ(parent->hitTest({100, stripY + 50}, nullptr), parent);
}

TEST(AttributedLabelTest, LongTextWrapsAtTheWidth) {
    kit::AttributedLabel label(Rect(0, 0, 100, 10));
    label.setFont(gfx::Font::systemFont(13));
    label.appendText("这是一段很长很长的中文说明文字，需要换行显示。");
    double line = gfx::Font::systemFont(13).lineHeight();
    Size fitted = label.sizeThatFits({100, 0});
    EXPECT_LE(fitted.width, 100);
    // At least two lines. The tiny allowance absorbs rounding in the doubled line height.
    EXPECT_GE(fitted.height, 2 * line - 1e-9);
    label.setText("");
    // Emptied text takes no space at all, not the height of one blank line.
    EXPECT_EQ(label.sizeThatFits({100, 0}), (Size{0, 0}));
}

// Closing punctuation that does not fit takes the character it closes down with it, across runs
// too; with nothing left to take, it ends its line past the width.
TEST(AttributedLabelTest, NoLineStartsWithClosingPunctuation) {
    const gfx::Font font = gfx::Font::systemFont(15);
    const double character = gfx::TextLayout::width("一", font);
    // The runs are the pieces of text as they are appended, the next number is how many full
    // characters fit the width, and the last is how many lines must result.
    struct Case {
        std::vector<std::string> runs;
        int charactersALine;
        int lines;
    };
    // With room for three, "一二三。" breaks as 一二 / 三。 because the stop takes 三 along. Two closing
    // marks in a row take the same one character: 一二 / 三。」 / 四. In the last case the only
    // character on the line cannot be taken, so the stop stays beside it, past the width.
    const Case cases[] = {
        {{"一二三。"}, 3, 2},
        {{"一二三四五六。"}, 3, 3},
        {{"一二三。」四"}, 3, 3},
        {{"一二三", "，四五"}, 3, 3},
        {{"推荐理由：行程安排合", "。"}, 5, 3},
        {{"一。"}, 1, 1},
    };
    for (const Case& c : cases) {
        std::vector<kit::detail::InlineRun> runs;
        std::string whole;
        for (const std::string& text : c.runs) {
            kit::detail::InlineRun run;
            run.text = text;
            // Later runs get another colour, so the cases with two runs really cross a change of
            // style at the break.
            run.color = runs.empty() ? gfx::Color::black() : gfx::Color::fromRGB255(0x66, 0x66, 0x66);
            runs.push_back(run);
            whole += text;
        }
        // The small surplus keeps rounding from pushing out the last character that should just
        // fit.
        const double width = c.charactersALine * character + 0.01;
        const auto laid =
            kit::detail::layoutInline(runs, font, gfx::Color::black(), width, 0, gfx::TextAlignment::Left, 0);
        std::string shown;
        std::vector<double> lineTops;
        for (const auto& text : laid.texts) {
            shown += text.text;
            // Only a piece at the left edge starts a line. Pieces further right continue one and
            // may well begin with punctuation, as when a run consists of the stop alone.
            if (text.rect.x() > 1e-6) continue;
            lineTops.push_back(text.rect.y());
            EXPECT_FALSE(gfx::closesLine(sys::codePoints(text.text).front())) << whole << ": " << text.text;
        }
        // Joined together, the pieces must give back the input: moving characters to the next line
        // may not lose, repeat or reorder them.
        EXPECT_EQ(shown, whole);
        EXPECT_EQ(lineTops.size(), static_cast<std::size_t>(c.lines)) << whole;
    }
}

TEST(AttributedLabelTest, DefaultsForAppendsLeaveTheHeldRunsAlone) {
    gfx::TextAttributes caption;
    caption.font = gfx::Font::boldSystemFont(12);
    // Compares labels by their fitted size, in which a change of font shows up.
    auto sized = [](const kit::AttributedLabel& label) { return label.sizeThatFits({300, 0}); };

    kit::AttributedLabel label(Rect(0, 0, 300, 10));
    label.setFont(gfx::Font::systemFont(10));
    label.appendAttributedText(gfx::AttributedString("时间:", caption));
    const Size captionOnly = sized(label);
    label.setDefaultFont(gfx::Font::systemFont(30));
    label.setDefaultTextColor(gfx::Color::redColor());
    EXPECT_EQ(sized(label), captionOnly);  // the caption keeps its font
    label.appendText("\n上海");

    kit::AttributedLabel expected(Rect(0, 0, 300, 10));
    expected.setFont(gfx::Font::systemFont(10));
    expected.appendAttributedText(gfx::AttributedString("时间:", caption));
    gfx::TextAttributes large;
    large.font = gfx::Font::systemFont(30);
    expected.appendAttributedText(gfx::AttributedString("\n上海", large));
    // The new text must measure as if it had been given the 30 point font explicitly, while the
    // caption beside it keeps its own.
    EXPECT_EQ(sized(label), sized(expected));

    // Setting the label's font reaches every run, captions and appends alike, and drops the
    // default for appends.
    label.setFont(gfx::Font::systemFont(10));
    // Appended after the font was set. Were the default of 30 still in force, this character would
    // make the second line taller than in the plain label below.
    label.appendText("！");
    kit::AttributedLabel plain(Rect(0, 0, 300, 10));
    plain.setFont(gfx::Font::systemFont(10));
    plain.appendText("时间:\n上海！");
    EXPECT_EQ(sized(label), sized(plain));
}

TEST(AttributedLabelTest, OnlyTheLinesThatFitTheHeightAreDrawn) {
    kit::AttributedLabel label(Rect(0, 0, 200, 10));
    label.setFont(gfx::Font::systemFont(14));
    label.setText("口\n口\n口");
    const double line = label.sizeThatFits({200, 0}).height / 3;
    // Gives the label the height, draws it into a bitmap and counts the lines with ink. The bitmap
    // keeps its size of 200 by 100 whatever the height, so a missing line was left out by the
    // label and not cut off by the bitmap.
    auto drawnLines = [&](double height) {
        label.setFrame(Rect(0, 0, 200, height));
        kit::GraphicsContext context({200, 100}, 1);
        // Makes the bitmap the current drawing target until the lambda returns.
        kit::GraphicsContext::Scope scope(context);
        label.drawRect(label.bounds());
        if (!context.hasDrawn()) return 0;
        auto image = context.makeImage();
        int lines = 0;
        for (int row = 0; row < 3; ++row) {
            bool inked = false;
            for (int y = static_cast<int>(row * line); y < static_cast<int>((row + 1) * line) && !inked; ++y) {
                // Looks at the lowest byte of each pixel, and only in the first 30 columns, as
                // each line holds a single 14 point character at the left edge. The search of a
                // band stops at the first inked pixel.
                for (int x = 0; x < 30 && !inked; ++x) inked = (image->rgbaAt(x, y) & 0xff) > 0;
            }
            lines += inked;
        }
        return lines;
    };
    EXPECT_EQ(drawnLines(3 * line), 3);
    EXPECT_EQ(drawnLines(2.6 * line), 2);  // the third line would be cut: it is left out
}

}  // namespace
