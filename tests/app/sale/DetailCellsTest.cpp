// The rows of the older detail screens: summary, special price, reason, departure and tip rows,
// and the HTML note page their pages share.
#include <limits>
#include <string>
#include <vector>

#include "CellTest.h"
#include "api/RVProductDetailService.h"
#include "foundation/ColorHelpers.h"
#include "foundation/TextHelpers.h"
#include "gfx/TextLayout.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "parts/DisRVLabel.h"
#include "parts/RVPriceLable.h"
#include "sale/NotePage.h"
#include "sale/OlderPageMetrics.h"
#include "sale/RVProductActiveCell.h"
#include "sale/RVProductDetailCell.h"
#include "sale/RVProductDtailCell.h"
#include "sale/RVProductTJResonCell.h"
#include "sale/StartTimeCell.h"

namespace ravo::test {
namespace {

using nlohmann::json;

class DetailCellsTest : public CellTest {};

// Expected height of a product name, measured at font size 14 within 220 points and with no limit
// on height. Tests compare against it rather than fixed numbers, so they don't depend on the
// font's metrics.
double nameHeight(const std::string& name) {
    return sizeofWithFont(name, gfx::Font::systemFont(14), {220, std::numeric_limits<double>::max()}).height;
}

TEST_F(DetailCellsTest, TheSummaryShowsPricesAndTheFollowState) {
    struct Case {
        const char* name;
        json fields;
        bool listPriceShown;
        const char* price;
        const char* follow;
        gfx::Color followColour;
    };
    // The list price shows when it differs from the cheap price and is not 0. A MinPrice of 0 also
    // replaces the price text, even though CheapPrice is 2000. Of the flags tried, only 1 counts
    // as followed; 0, empty and unreadable ones do not.
    const std::vector<Case> cases = {
        {"equal prices", {{"MinPrice", "3000"}, {"CheapPrice", "3000"}, {"IsFavoriteProduct", "0"}}, false,
         "￥3000 起", "关注", gfx::Color::gray()},
        {"price on request", {{"MinPrice", "0"}, {"CheapPrice", "2000"}, {"IsFavoriteProduct", "1"}}, false,
         "请点询 起", "已关注", gfx::Color::orange()},
        {"list price struck", {{"MinPrice", "3600"}, {"CheapPrice", "2999"}, {"IsFavoriteProduct", ""}}, true,
         "￥2999 起", "关注", gfx::Color::gray()},
        {"flag of no value", {{"MinPrice", "3600"}, {"CheapPrice", "2999"}, {"IsFavoriteProduct", "abc"}}, true,
         "￥2999 起", "关注", gfx::Color::gray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cell = RVProductDtailCell::create();
        cell->setDataSource(product(c.fields), {});
        auto listPrice = cell->PriceLbl.lock();
        EXPECT_EQ(!listPrice->isHidden(), c.listPriceShown);
        EXPECT_EQ(listPrice->lineType, 2);
        // The text is set even while the label is hidden: with a MinPrice of 0 it holds ￥0.
        EXPECT_EQ(listPrice->text(), "￥" + c.fields["MinPrice"].get<std::string>());
        EXPECT_EQ(cell->startPriceLbl.lock()->attributedText()->string(), c.price);
        auto button = cell->ActionButton.lock();
        EXPECT_EQ(button->titleForState(kit::ControlState::Normal), c.follow);
        EXPECT_EQ(button->titleColorForState(kit::ControlState::Normal), c.followColour);
    }
}

TEST_F(DetailCellsTest, TheSummaryShowsNullFieldsEmptyAndHidesNoTravellers) {
    auto cell = RVProductDtailCell::create();
    // Null fields read as empty text, so only the fixed words around them remain.
    cell->setDataSource(product({{"ProductCode", nullptr}, {"StartCity", nullptr}, {"GoTravelNum", "0人出行"}}), {});
    EXPECT_EQ(cell->SerialNumberLbl.lock()->text(), "编号:");
    EXPECT_EQ(cell->startProintLbl.lock()->text(), "出发");
    EXPECT_TRUE(cell->travelNumbers.lock()->isHidden());
    // The same cell is filled again, so the label hidden for 0 travellers has to come back.
    cell->setDataSource(product({{"GoTravelNum", "12人出行"}}), {});
    EXPECT_FALSE(cell->travelNumbers.lock()->isHidden());
    EXPECT_EQ(cell->travelNumbers.lock()->text(), "12人出行");
}

TEST_F(DetailCellsTest, TheSummaryGrowsWithItsNameAndMovesTheViewsUnderIt) {
    const std::string shortName = "东京五日游";
    const std::string longName = std::string(60, 'x') + "东京大阪京都富士山温泉美食购物深度七日游（含往返机票）";
    // Without a real difference in height, the comparison at the end would pass on equal numbers
    // and prove nothing.
    ASSERT_GT(nameHeight(longName), nameHeight(shortName));
    EXPECT_DOUBLE_EQ(RVProductDtailCell::rowOfheight(product({{"ProductName", shortName}})),
                     nameHeight(shortName) + 97);

    double underName[2];
    const std::string names[2] = {shortName, longName};
    for (int i = 0; i < 2; ++i) {
        auto cell = RVProductDtailCell::create();
        cell->setDataSource(product({{"ProductName", names[i]}}), {});
        showRow(cell, RVProductDtailCell::rowOfheight(product({{"ProductName", names[i]}})));
        auto name = cell->productNameLbl.lock();
        EXPECT_EQ(name->text(), names[i]);
        // The label is 10 taller than its text, and the view below starts at its lower edge. That
        // 10 is the same for both names, so it cancels out and the final difference holds text
        // heights alone.
        EXPECT_DOUBLE_EQ(name->frame().height(), nameHeight(names[i]) + 10);
        EXPECT_DOUBLE_EQ(cell->bottomLabelView.lock()->frame().y(), name->frame().maxY());
        underName[i] = cell->bottomLabelView.lock()->frame().y();
    }
    EXPECT_DOUBLE_EQ(underName[1] - underName[0], nameHeight(longName) - nameHeight(shortName));
}

TEST_F(DetailCellsTest, TheFollowButtonCallsTheBlockWhenThereIsOne) {
    auto cell = RVProductDtailCell::create();
    cell->ClickAttentionButton();  // no block yet: nothing happens
    int taps = 0;
    cell->setDataSource(product({}), [&] { ++taps; });
    showRow(cell, 120);
    // Sent through the button, so the check covers its link to the cell's handler as well as the
    // handler.
    cell->ActionButton.lock()->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    EXPECT_EQ(taps, 1);
}

TEST_F(DetailCellsTest, SpecialPriceTagsFlowFromX80AndWrapAfterX320) {
    struct Case {
        const char* name;
        json fields;
        std::size_t tags;
        double height;
    };
    // A MobilePrice of 0 adds no tag; 100 adds one on top of the tips. The height doesn't follow
    // from the number of tags alone: four tags take 75 with a mobile price and 44 without.
    const std::vector<Case> cases = {
        {"nothing", {{"MobilePrice", "0"}, {"CheapTips", json::array()}}, 0, 44},
        {"mobile price and two tips", {{"MobilePrice", "100"}, {"CheapTips", {"早订优惠", "老带新"}}}, 3, 44},
        {"mobile price and three tips", {{"MobilePrice", "100"}, {"CheapTips", {"早订", "立减", "返现"}}}, 4, 75},
        {"no mobile price, many tips", {{"MobilePrice", "0"}, {"CheapTips", {"一", "二", "三", "四"}}}, 4, 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cell = RVProductActiveCell::create();
        cell->setDataSource(product(c.fields));
        const auto tags = viewsOf<DisRVLabel>(cell);
        ASSERT_EQ(tags.size(), c.tags);
        EXPECT_EQ(RVProductActiveCell::rowHigths(product(c.fields)), c.height);
        if (tags.empty()) continue;
        EXPECT_DOUBLE_EQ(tags[0]->frame().x(), 80);
        EXPECT_DOUBLE_EQ(tags[0]->frame().y(), 14);
        EXPECT_DOUBLE_EQ(tags[0]->frame().height(), 21);
        // Tags are 5 apart while they stay on the line. The loop stops after a tag that starts
        // beyond 320, because the next one opens a new line and has no such gap.
        for (std::size_t i = 1; i < tags.size() && tags[i - 1]->frame().x() <= 320; ++i)
            EXPECT_DOUBLE_EQ(tags[i]->frame().x(), tags[i - 1]->frame().maxX() + 5);
    }
    auto mobile = RVProductActiveCell::create();
    mobile->setDataSource(product({{"MobilePrice", "100"}, {"CheapTips", json::array()}}));
    const auto mark = viewsOf<DisRVLabel>(mobile).front();
    EXPECT_EQ(mark->text(), "手机特惠");
    EXPECT_EQ(mark->backgroundColor(), UIColorFromRGB(0x00BBDD, 1));
    EXPECT_EQ(mark->textColor(), gfx::Color::whiteColor());  // legible on the blue

    // The first tag placed beyond x 320 stays on its line; the next one starts the new line.
    const std::string tip = "一二三四五六七八";
    auto wrapping = RVProductActiveCell::create();
    wrapping->setDataSource(product({{"MobilePrice", "0"}, {"CheapTips", {tip, tip, tip, tip, tip}}}));
    const auto tags = viewsOf<DisRVLabel>(wrapping);
    ASSERT_EQ(tags.size(), 5u);
    std::size_t beyond = 0;
    while (beyond < tags.size() && tags[beyond]->frame().x() <= 320) ++beyond;
    // There must be a tag after the first one beyond 320, or the reads below would run past the
    // list.
    ASSERT_LT(beyond + 1, tags.size());
    EXPECT_DOUBLE_EQ(tags[beyond]->frame().y(), 14);
    // The new line starts at x 70, not at 80 like the first, and 24 lower: 14 + 24 = 38, which
    // leaves 3 between tags that are 21 high.
    EXPECT_DOUBLE_EQ(tags[beyond + 1]->frame().x(), 70);
    EXPECT_DOUBLE_EQ(tags[beyond + 1]->frame().y(), 38);

    // A tip wider than 200 points is measured within 200: its tag is at most 205 wide.
    auto wide = RVProductActiveCell::create();
    wide->setDataSource(product({{"MobilePrice", "0"}, {"CheapTips", {std::string(300, 'w')}}}));
    const double width = viewsOf<DisRVLabel>(wide).front()->frame().width();
    EXPECT_LE(width, 205);
    EXPECT_GT(width, 195);
}

TEST_F(DetailCellsTest, ASecondFillOfTheSpecialPriceRowReplacesItsTags) {
    auto cell = RVProductActiveCell::create();
    cell->setDataSource(product({{"MobilePrice", "100"}, {"CheapTips", {"早订", "立减"}}}));
    // Three tags went in first, so any left over would raise the count above 1.
    cell->setDataSource(product({{"MobilePrice", "0"}, {"CheapTips", {"返现"}}}));
    const auto tags = viewsOf<DisRVLabel>(cell);
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0]->text(), "返现");
}

TEST_F(DetailCellsTest, TheReasonCollapsesToEightLinesWhileTheFlagIsClear) {
    const gfx::Font font = gfx::Font::systemFont(14);
    const double line = oneLineHeight(font);
    gfx::TextStyle style;
    style.font = font;
    style.numberOfLines = 0;
    style.lineBreak = gfx::LineBreakMode::CharWrap;
    // Builds the longest text that still fits the given number of lines at width 300: it adds a
    // character while the result stays within the count. For 8, the eighth line is thus full and
    // one more character would open a ninth.
    auto textOfLines = [&](int lines) {
        std::string text;
        while (gfx::TextLayout::lineCount(text + "推", style, 300) <= lines) text += "推";
        return text;
    };
    auto reason = [](const std::string& text) { return product({{"TuiJianReasonDesc", {{{"Value", text}}}}}); };
    RVProductDetailService service;
    struct Case {
        const char* name;
        std::string text;
        bool collapses;
    };
    // Eight lines already count as collapsing, not just nine or more. Three lines keep their full
    // height whatever the flag says.
    const std::vector<Case> cases = {
        {"three lines", textOfLines(3), false},
        {"exactly eight lines", textOfLines(8), true},
        {"twelve lines", textOfLines(12), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The limit of 1000000 lets the text run to its full height; 60 is the row's fixed part
        // around it.
        const double full = charWrappedSize(c.text, font, 300, 1000000).height + 60;
        // The height is read from this flag at the time of the call, so it is set before each
        // measurement.
        service.ClickMoreCell = false;
        EXPECT_DOUBLE_EQ(RVProductTJResonCell::rowOfHight(reason(c.text), service),
                         c.collapses ? 8 * line + 60 : full);
        service.ClickMoreCell = true;
        EXPECT_DOUBLE_EQ(RVProductTJResonCell::rowOfHight(reason(c.text), service), full);
    }

    auto cell = RVProductTJResonCell::create();
    service.ClickMoreCell = false;
    cell->setDataSource(reason(textOfLines(12)), service);
    // Of the row's 60 beyond the text, 20 belong to the label and 40 lie outside it.
    EXPECT_DOUBLE_EQ(cell->TjResonLabel.lock()->frame().height(), 8 * line + 20);
    EXPECT_DOUBLE_EQ(cell->TjResonLabel.lock()->frame().y(), 42);

    auto empty = RVProductTJResonCell::create();
    // No reason text means no row: the height drops to 0 without the fixed 60, and the cell hides.
    // An empty list gives the same height as an empty Value.
    empty->setDataSource(reason(""), service);
    EXPECT_TRUE(empty->isHidden());
    EXPECT_EQ(RVProductTJResonCell::rowOfHight(reason(""), service), 0);
    EXPECT_EQ(RVProductTJResonCell::rowOfHight(product({{"TuiJianReasonDesc", json::array()}}), service), 0);
}

TEST_F(DetailCellsTest, OneLineRowsShowTheDepartureAndTheTipTitle) {
    auto departure = StartTimeCell::create();
    // Only month and day are shown, with a slash: 2015-06-18 becomes 06/18.
    departure->setDataSource(product({{"GoDate", "2015-06-18"}}));
    EXPECT_EQ(departure->statTimeLbl.lock()->text(), "最近班期:06/18");
    EXPECT_EQ(departure->statTimeLbl.lock()->textColor(), gfx::Color::orange());

    auto tip = RVProductDetailCell::create();
    // One cell takes all three dictionaries in turn, so a missing or null Value must also clear
    // the title left by the first.
    for (const auto& [dictionary, shown] : std::vector<std::pair<json, std::string>>{
             {{{"Key", "2"}, {"Value", "费用说明"}}, "费用说明"}, {json::object(), ""}, {{{"Value", nullptr}}, ""}}) {
        tip->setDataSource(dictionary);
        EXPECT_EQ(tip->TextLabel.lock()->text(), shown);
    }
}

TEST_F(DetailCellsTest, TheNotePageIsEightLinesWithTheFontSizeWithoutUnit) {
    // The size is written with six decimals and no unit, and the text goes in as it is, markup
    // included. The spaces before the line breaks are part of the expected page.
    EXPECT_EQ(htmlNotePage("甲</br>乙", 12),
              "<html> \n<head> \n<style type=\"text/css\"> \nbody {margin:0;font-size: 12.000000;}\n"
              "</style> \n</head> \n<body>甲</br>乙</body> \n</html>");
    // The visa page differs only in the line break put before the text.
    EXPECT_EQ(visaNotePage("签证", 14),
              "<html> \n<head> \n<style type=\"text/css\"> \nbody {margin:0;font-size: 14.000000;}\n"
              "</style> \n</head> \n<body><br/>签证</body> \n</html>");
}

}  // namespace
}  // namespace ravo::test
