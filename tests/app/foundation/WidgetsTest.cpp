/*
 * Checks the app's small custom views one by one: price label, hairline, text fields, rounded
 * button, search bar, category tile, table and blur view. Most tests build a view directly, call
 * awakeFromNib by hand where its setup happens there, and read back geometry, colours and
 * subviews. Tests that need drawing, layout or touches go further: they render to a picture,
 * trigger a display or layout pass, or put the view on the fixture's window and tap it.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ColorHelpers.h"
#include "gfx/Image.h"
#include "gfx/TextLayout.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/Renderer.h"
#include "kit/TextField.h"
#include "kit/Toolbar.h"
#include "kit/ViewController.h"
#include "kit/Window.h"
#include "parts/RVBaseOfLoginTextField.h"
#include "parts/RVBaseTableView.h"
#include "parts/RVBaseTalentButton.h"
#include "parts/RVBaseTextFiled.h"
#include "parts/RVBlurView.h"
#include "parts/RVBottomCellView.h"
#include "parts/RVClassListView.h"
#include "parts/RVPriceLable.h"
#include "parts/RVSearchBar.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"
#include "sys/Device.h"

namespace ravo {
namespace {

namespace ui = test::ui;

using WidgetsTest = test::UiTest;

TEST_F(WidgetsTest, PriceLineFollowsTheAlignmentAndTheLineType) {
    RVPriceLable label(kit::Rect(0, 0, 100, 20));
    label.setText("¥1999");
    label.setFont(gfx::Font::systemFont(12));
    // The width is measured with the label's own text and font, so the expected rectangles hold
    // whatever the font's metrics are.
    const double w = gfx::TextLayout::width("¥1999", gfx::Font::systemFont(12));
    const kit::Rect rect = label.bounds();
    struct Case {
        std::int32_t type;
        gfx::TextAlignment alignment;
        std::optional<kit::Rect> line;
    };
    // Alignment picks the line's left edge and the type its height in the 20-point label. With w =
    // 40, centred text gives x = 30 and right-aligned text x = 60. Type 1 puts the line at 2, type
    // 2 at the middle, type 3 at 18 and the unlisted type 7 at 0, while type 0 yields no rectangle
    // at all.
    const std::vector<Case> cases = {
        {2, gfx::TextAlignment::Center, kit::Rect((100 - w) / 2, 10, w, 1)},
        {2, gfx::TextAlignment::Right, kit::Rect(100 - w, 10, w, 1)},
        {1, gfx::TextAlignment::Left, kit::Rect(0, 2, w, 1)},
        {3, gfx::TextAlignment::Left, kit::Rect(0, 18, w, 1)},
        {7, gfx::TextAlignment::Left, kit::Rect(0, 0, w, 1)},
        {0, gfx::TextAlignment::Center, std::nullopt},
    };
    for (const Case& c : cases) {
        // Assigning the field directly is enough here, because the rectangle is computed on
        // request and nothing is drawn.
        label.lineType = c.type;
        label.setTextAlignment(c.alignment);
        EXPECT_EQ(label.lineRectForTextRect(rect), c.line) << "type " << c.type;
    }

    // Text wider than the label, right-aligned: the line starts left of the label.
    label.setText("¥1999999999999999");
    label.lineType = 2;
    label.setTextAlignment(gfx::TextAlignment::Right);
    // The left edge is the label width minus the text width and is not clamped to zero, so it goes
    // negative once the text is wider than 100 points.
    EXPECT_LT(label.lineRectForTextRect(rect)->x(), 0);
}

TEST_F(WidgetsTest, PriceLineIsDrawnOpaqueOverTheText) {
    RVPriceLable label(kit::Rect(0, 0, 100, 20));
    label.setText("¥1999");
    label.setFont(gfx::Font::systemFont(12));
    label.setTextAlignment(gfx::TextAlignment::Center);
    label.setBackgroundColor(gfx::Color::whiteColor());
    // The alpha of 0.2 must not show: the pixel read below is pure red with full alpha, not a pink
    // blend with the white background.
    label.lineColor = gfx::Color(1, 0, 0, 0.2);
    label.setLineType(2);
    auto picture = kit::Renderer::renderView(label, 1);
    ASSERT_NE(picture, nullptr);
    // At scale 1 a point is a pixel, and the line one point high at y = 10 fills row 10. Column 50
    // is the middle of the centred text, so it is on the line whatever the text width. The value
    // reads red, green, blue, alpha from the highest byte down.
    EXPECT_EQ(picture->rgbaAt(50, 10), 0xFF0000FFu);
    EXPECT_EQ(picture->rgbaAt(2, 10), 0xFFFFFFFFu);  // beside the text: no line

    label.setLineType(0);
    // Part of a glyph may lie under this pixel, so its exact colour is left open; it just must not
    // be the line's red.
    EXPECT_NE(kit::Renderer::renderView(label, 1)->rgbaAt(50, 10), 0xFF0000FFu);
}

TEST_F(WidgetsTest, BottomCellViewIsAlwaysAHairline) {
    RVBottomCellView line(kit::Rect(0, 10, 320, 20));
    // Position and width are kept; the given height of 20 is replaced by 0.5.
    EXPECT_EQ(line.frame(), kit::Rect(0, 10, 320, 0.5));
    EXPECT_EQ(line.layer().borderWidth(), 0.5);
    EXPECT_EQ(line.layer().borderColor(), ColorRGBWithString("#dddddd"));
    // A later frame with another height must not stick either: after awakeFromNib the 30 is back
    // at 0.5.
    line.setFrame(kit::Rect(0, 10, 320, 30));
    line.awakeFromNib();
    EXPECT_EQ(line.frame(), kit::Rect(0, 10, 320, 0.5));
}

TEST_F(WidgetsTest, TextFieldsKeepTheirTextEightPointsFromTheEdges) {
    RVBaseTextFiled field(kit::Rect(0, 0, 200, 40));
    // Both sides go through the same checks as pairs of side view and mode. The spacer views have
    // to be shown in Always mode, or the margin would come and go with editing.
    for (const auto& [view, mode] : {std::pair{field.leftView(), field.leftViewMode()},
                                     std::pair{field.rightView(), field.rightViewMode()}}) {
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->frame().width(), 8);
        EXPECT_EQ(mode, kit::TextFieldViewMode::Always);
    }

    // The login field gets its margin from its first drawing pass, and gets it back from the next
    // pass when another left view was put in; a field on screen settles.
    auto login = std::make_shared<RVBaseOfLoginTextField>(kit::Rect(0, 0, 200, 40));
    EXPECT_EQ(login->leftView(), nullptr);
    login->displayIfNeeded();
    ASSERT_NE(login->leftView(), nullptr);
    EXPECT_EQ(login->leftView()->frame().width(), 8);
    EXPECT_EQ(login->leftViewMode(), kit::TextFieldViewMode::Always);
    // A 30-point view replaces the margin. The pass that follows must put the 8-point one back,
    // which also means that the swap has to leave the field needing display.
    login->setLeftView(std::make_shared<kit::View>(kit::Rect(0, 0, 30, 40)));
    login->displayIfNeeded();
    EXPECT_EQ(login->leftView()->frame().width(), 8);
    window()->addSubview(login);
    settle();
    // Drawing changes the left view here, so a pass that did so unconditionally could keep
    // requesting the next one. A clean field after settling shows that the cycle ends.
    EXPECT_FALSE(login->needsDisplay());
}

TEST_F(WidgetsTest, TalentButtonIsRoundedWithBlueTitles) {
    RVBaseTalentButton button(kit::Rect(0, 0, 90, 30));
    // The button is not loaded from a nib, so the call that applies its styling is made by hand.
    button.awakeFromNib();
    const gfx::Color blue = ColorRGBWithString("#3ba5cc");
    // 15 is half the height of 30, which makes the short ends semicircles.
    EXPECT_EQ(button.layer().cornerRadius(), 15);
    EXPECT_TRUE(button.clipsToBounds());
    EXPECT_EQ(button.layer().borderWidth(), 0);
    EXPECT_EQ(button.titleColorForState(kit::ControlState::Normal), blue);
    EXPECT_EQ(button.titleColorForState(kit::ControlState::Highlighted), blue);
}

TEST_F(WidgetsTest, SearchBarLosesItsBackgroundAndItsFieldFillsTheBar) {
    for (const std::string version : {"10.2", "6.1"}) {
        // The current facts are copied and just the version is changed, then stored before the bar
        // is created, so that its construction already sees the version under test.
        auto facts = sys::Device::facts();
        facts.systemVersion = version;
        sys::Device::setFacts(facts);
        auto bar = std::make_shared<RVSearchBar>(kit::Rect(0, 0, 300, 44));
        auto field = std::dynamic_pointer_cast<kit::TextField>(bar->textField);
        ASSERT_NE(field, nullptr) << version;
        EXPECT_EQ(field, bar->searchField()) << version;
        EXPECT_EQ(field->leftView(), nullptr);
        EXPECT_EQ(field->background(), nullptr);
        EXPECT_EQ(field->backgroundColor(), gfx::Color::clear());
        // The field's frame is read after a layout pass, since stretching it over the whole 300 by
        // 44 bar is part of layout.
        bar->layoutIfNeeded();
        EXPECT_EQ(field->frame(), kit::Rect(0, 0, 300, 44)) << version;
        // The background view went: the field comes first, then the cancel button.
        const auto& siblings = field->superview()->subviews();
        ASSERT_EQ(siblings.size(), 2u) << version;
        EXPECT_EQ(siblings[0], field);
        EXPECT_EQ(siblings[1], bar->cancelButton());
    }
}

TEST_F(WidgetsTest, ClassTileReportsItsTagAndIgnoresTapsWithoutABlock) {
    show(std::make_shared<kit::ViewController>());
    std::vector<long> taps;
    auto tile = RVClassListView::create(kit::Rect(10, 100, 60, 85), "邮轮", "", "", "", 7,
                                        [&](long tag) { taps.push_back(tag); });
    auto silent = RVClassListView::create(kit::Rect(100, 100, 60, 85), "跟团", "", "", "", 8, {});
    window()->addSubview(tile);
    window()->addSubview(silent);
    // A 5-point margin runs through the 60 by 85 tile: the button spans 5 to 60, and the title
    // starts at 5 + 55 + 5 = 65 and ends 20 points lower, on the tile's bottom edge.
    EXPECT_EQ(tile->button->frame(), kit::Rect(5, 5, 55, 55));
    EXPECT_EQ(tile->titleLabel->frame(), kit::Rect(5, 65, 55, 20));
    EXPECT_EQ(tile->titleLabel->font(), gfx::Font::systemFont(14));
    EXPECT_EQ(tile->titleLabel->text(), "邮轮");
    ASSERT_TRUE(ui::tap(tile->button));
    // This tap is delivered as well, but the tile holds an empty std::function. Calling one throws
    // std::bad_function_call, so the tile has to check before it reports.
    ASSERT_TRUE(ui::tap(silent->button));
    EXPECT_EQ(taps, std::vector<long>{7});
}

TEST_F(WidgetsTest, BaseTableHidesExtraLinesAndNeverCallsTheGivenBlock) {
    RVBaseTableView table(kit::Rect(0, 0, 320, 400));
    int calls = 0;
    // A tap before any block has been set must pass without effect.
    table.aTapImage();
    table.setExtraCellLineHiddenWithClickImageBlock([&] { ++calls; });
    ASSERT_NE(table.tableFooterView(), nullptr);
    // One clear view serves as both header and footer, so a change to either shows in both places.
    EXPECT_EQ(table.tableHeaderView(), table.tableFooterView());
    EXPECT_EQ(table.tableFooterView()->backgroundColor(), gfx::Color::clear());
    table.aTapImage();
    // The block handed to the setter is not kept. Only one assigned to ClickImageBlock runs on a
    // tap, as the next lines show.
    EXPECT_EQ(calls, 0);
    table.ClickImageBlock = [&] { ++calls; };
    table.aTapImage();
    EXPECT_EQ(calls, 1);
}

TEST_F(WidgetsTest, BlurViewKeepsOneToolbarBehindEverythingAtItsSize) {
    RVBlurView blur(kit::Rect(0, 0, 200, 100));
    // A subview is added before awakeFromNib so that the order is really tested: the toolbar has
    // to be inserted at the front of the list, which is the back of the view, and the count of two
    // rules out a second toolbar.
    blur.addSubview(std::make_shared<kit::Label>());
    blur.awakeFromNib();
    ASSERT_NE(blur.toolbar, nullptr);
    EXPECT_EQ(blur.subviews().size(), 2u);
    EXPECT_EQ(blur.subviews().front(), blur.toolbar);
    EXPECT_TRUE(blur.clipsToBounds());
    blur.setFrame(kit::Rect(0, 0, 300, 150));
    // The toolbar follows the new size but stays at the origin, since its frame is in the blur
    // view's own coordinates.
    EXPECT_EQ(blur.toolbar->frame(), kit::Rect(0, 0, 300, 150));
    blur.setBlurTintColor(gfx::Color::redColor());
    EXPECT_EQ(blur.toolbar->barTintColor(), gfx::Color::redColor());
}

}  // namespace
}  // namespace ravo
