// The special sale's rows: the header with its photos, name, price and favourite mark, the
// reason cleaned of markup, and the order form's stepper and traveller rows.
#include <limits>
#include <string>
#include <vector>

#include "CellTest.h"
#include "foundation/TextHelpers.h"
#include "gfx/Image.h"
#include "kit/Button.h"
#include "kit/IndexPath.h"
#include "kit/Label.h"
#include "kit/Screen.h"
#include "kit/ScrollView.h"
#include "model/RVSSOrder.h"
#include "model/RVTemaiProductDetail5_3.h"
#include "model/RVTouristList5_3.h"
#include "parts/RVBaseImageView.h"
#include "sale/RVSSProductheaderCell.h"
#include "sale/RVSSResonCell.h"
#include "sale/RVTodoAddToursCell.h"
#include "sale/RVTourListCell.h"

namespace ravo::test {
namespace {

using nlohmann::json;

class SaleCellsTest : public CellTest {
protected:
    static RVTemaiProductDetail5_3 sale(const json& fields) { return RVTemaiProductDetail5_3::productDetail(fields); }
    static json photos(int count) {
        json list = json::array();
        for (int i = 0; i < count; ++i) list.push_back({{"imgPath", "http://img.example/s" + std::to_string(i) + ".png"}});
        return list;
    }
    // Gives the cell its row size before filling it, because the frames checked by the tests
    // depend on that size. The favourite callback is left empty.
    std::shared_ptr<RVSSProductheaderCell> header(const json& fields) {
        auto cell = RVSSProductheaderCell::create();
        showRow(cell, RVSSProductheaderCell::kRowHeight);
        cell->setDataSource(sale(fields), {});
        return cell;
    }
};

TEST_F(SaleCellsTest, TheHeaderPriceEndsAtTheScreenEdge) {
    const double width = kit::Screen::bounds().width();
    struct Case {
        const char* price;
        std::string shown;
        double measured;
    };
    // A price of "0" is shown as a request to phone instead of an amount. That text is measured in
    // the label's own font, while a real price such as ￥1999 is measured at 20 points.
    const std::vector<Case> cases = {
        {"0", "请电询", sizeofWithFont("请电询", RVSSProductheaderCell::create()->productPriceLabel.lock()->font(), {100, 2000}).width},
        {"1999", "￥1999", sizeofWithFont("￥1999", gfx::Font::systemFont(20), {100, 2000}).width}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        auto cell = header({{"MinPrice", c.price}, {"RavoProductName", "北海道温泉6日"}});
        auto price = cell->productPriceLabel.lock();
        // The label may hold its price as attributed or as plain text, so the check reads
        // whichever is set.
        const std::string text = price->attributedText() ? price->attributedText()->string() : price->text();
        EXPECT_EQ(text, c.shown);
        // The label is 8 points wider than its text and its right edge stays on the screen edge,
        // so a longer price grows to the left.
        EXPECT_DOUBLE_EQ(price->frame().width(), c.measured + 8);
        EXPECT_DOUBLE_EQ(price->frame().maxX(), width);
    }
}

TEST_F(SaleCellsTest, ALongNameTakesTwoLinesAndTheStripEndsAtTheBottom) {
    auto cell = header({{"MinPrice", "1999"}, {"RavoProductName", std::string(200, 'x') + "日本北海道温泉美食六日游"}});
    auto name = cell->productNameLabel.lock();
    auto strip = cell->bgProductNameView.lock();
    // The height of one line is taken at 16 points although the label draws at 14. Two such lines
    // plus 5 give the height expected of a name too long for one line.
    const double line = sizeofWithFont("a", gfx::Font::systemFont(16), {200, 0}).height;
    EXPECT_DOUBLE_EQ(name->frame().height(), 2 * line + 5);
    EXPECT_DOUBLE_EQ(strip->frame().maxY(), RVSSProductheaderCell::kRowHeight);
    EXPECT_DOUBLE_EQ(cell->productPriceLabel.lock()->frame().maxY(), RVSSProductheaderCell::kRowHeight);
    EXPECT_EQ(name->font(), gfx::Font::systemFont(14));
}

TEST_F(SaleCellsTest, PhotosStandSideBySideAndARefillReplacesThem) {
    const double width = kit::Screen::bounds().width();
    auto cell = header({{"RavoProductPicUrl", photos(3)}});
    // The same three photos are set a second time. If the old views stayed in place, six would be
    // found below.
    cell->setDataSource(sale({{"RavoProductPicUrl", photos(3)}}), {});
    const auto shown = viewsOf<RVBaseImageView>(cell->scrollViews);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_DOUBLE_EQ(shown[2]->frame().x(), 2 * width);
    EXPECT_DOUBLE_EQ(cell->scrollViews->contentSize().width, 3 * width);
    // Null and an empty list differ: null leaves the three photos standing, while an empty list
    // brings the content width down to 0.
    cell->setDataSource(sale({{"RavoProductPicUrl", nullptr}}), {});
    EXPECT_EQ(viewsOf<RVBaseImageView>(cell->scrollViews).size(), 3u);
    cell->setDataSource(sale({{"RavoProductPicUrl", json::array()}}), {});
    EXPECT_DOUBLE_EQ(cell->scrollViews->contentSize().width, 0);
}

TEST_F(SaleCellsTest, OnlyAnUnmarkedFlagShowsTheEmptyMark) {
    // "0" alone gives the empty mark. An empty flag counts as marked, the same as "1".
    for (const auto& [flag, image] : std::vector<std::pair<json, std::string>>{
             {"0", "btn_save.png"}, {"1", "btn_saveSelected.png"}, {"", "btn_saveSelected.png"}}) {
        auto cell = header({{"IsFavoriteProduct", flag}});
        EXPECT_EQ(cell->saveSSButton.lock()->imageForState(kit::ControlState::Normal)->resourceName(), image);
    }
    auto cell = header({});
    cell->ClickSaveButton();  // no block: nothing
    int taps = 0;
    // Filling the cell again also replaces its callback, so a tap on the button after this reaches
    // the new one, once.
    cell->setDataSource(sale({}), [&] { ++taps; });
    cell->saveSSButton.lock()->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    EXPECT_EQ(taps, 1);
}

TEST_F(SaleCellsTest, TheReasonShowsNoMarkup) {
    // Each kind of markup leaves its own trace: "<br />", the paragraph tags and "&nbsp;" become a
    // space, "<br/>" without the space and the bold tags vanish, and the entities turn into their
    // characters. So "E<br/>F" reads "EF" while "A<br />B" reads "A B".
    auto product = sale({{"Reason", "A<br />B<p>C</p>D&nbsp;E<br/>F<b>特卖理由</b> &amp; 3 &lt; 5"}});
    const double row = RVSSResonCell::rowOfCell(product);
    EXPECT_EQ(product.Reason, "A B C D EF特卖理由 & 3 < 5");
    // The row is the text's height at 14 points, wrapped 20 points narrower than the screen and
    // with no limit on height, plus 44 for the rest of the row.
    EXPECT_DOUBLE_EQ(row, sizeofWithFont(*product.Reason, gfx::Font::systemFont(14),
                                         {kit::Screen::bounds().width() - 20, std::numeric_limits<double>::max()})
                                  .height +
                              44);
    // An empty reason still gets a row height of at least 44, so it is the cell itself that hides.
    auto empty = sale({{"Reason", ""}});
    EXPECT_GE(RVSSResonCell::rowOfCell(empty), 44);
    auto cell = RVSSResonCell::create();
    cell->setDataSource(empty);
    EXPECT_TRUE(cell->isHidden());
}

TEST_F(SaleCellsTest, StepperImagesShowWhetherATapCanChangeTheCount) {
    struct Case {
        int row;
        std::uint64_t persons, shares;
        const char* cutNum;
        const char* minus;
        const char* plus;
    };
    // Row 0 steps the shares up to CutNum, and row 1 the travellers up to shares times PersonNum,
    // here 2 a share. Four travellers on two shares are at 2 × 2, so plus is off; one traveller on
    // two shares can still grow. A count of 1 turns minus off, and a CutNum of 0 turns plus off
    // even at one share.
    const std::vector<Case> cases = {{0, 1, 1, "3", "icon_NoDiff.png", "icon_Add"},
                                     {0, 1, 3, "3", "icon_Diff.png", "icon_NoAdd"},
                                     {0, 1, 1, "0", "icon_NoDiff.png", "icon_NoAdd"},
                                     {1, 4, 2, "3", "icon_Diff.png", "icon_NoAdd"},
                                     {1, 1, 2, "3", "icon_NoDiff.png", "icon_Add"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + c.cutNum);
        auto cell = RVTodoAddToursCell::create();
        const RVSSOrder order = RVSSOrder::orderWithDict({{"CutNum", c.cutNum}, {"PersonNum", "2"}});
        cell->setDataSource(kit::IndexPath::forRow(c.row, 1), {}, {}, c.persons, c.shares, order);
        EXPECT_EQ(cell->diffButton.lock()->imageForState(kit::ControlState::Normal)->resourceName(), c.minus);
        EXPECT_EQ(cell->addButton.lock()->imageForState(kit::ControlState::Normal)->resourceName(), c.plus);
        EXPECT_EQ(cell->titleLable.lock()->text(), c.row == 0 ? "份数" : "出行人数");
        EXPECT_EQ(cell->titleDetailLabel.lock()->isHidden(), c.row != 0);
    }
    auto shares = RVTodoAddToursCell::create();
    // Travellers and shares are passed as 1 and 2, in that order, so the "2" below shows that row
    // 0 displays the shares. The line about people comes from PersonNum.
    shares->setDataSource(kit::IndexPath::forRow(0, 1), {}, {}, 1, 2, RVSSOrder::orderWithDict({{"PersonNum", "3"}}));
    EXPECT_EQ(shares->titleDetailLabel.lock()->text(), "每份可供3人使用");
    EXPECT_EQ(shares->numsLabel.lock()->text(), "2");
}

TEST_F(SaleCellsTest, ATravellerShowsItsOwnDocument) {
    const struct {
        const char* isChina;
        const char* paper;
        const char* shown;
    } cases[] = {
        {"1", "0", "身份证:310101198806180011"}, {"1", "6", "台胞证:310101198806180011"},
        {"0", "0", "护照:310101198806180011"},   {"0", "1", "港澳通行证:310101198806180011"},
        {"0", "2", "回乡证:310101198806180011"},
    };
    for (const auto& c : cases) {
        auto cell = RVTourListCell::create();
        // The document number is the same in each case, so only the label before the colon can
        // differ.
        cell->setDatasource(RVTouristList5_3::tourListWithDict({{"UserName", "张悦"},
                                                                {"IsChina", c.isChina},
                                                                {"UserPaper", c.paper},
                                                                {"UserPaperID", "310101198806180011"}}));
        EXPECT_EQ(cell->tourNameLable.lock()->text(), "张悦");
        EXPECT_EQ(cell->tourDetailLabel.lock()->text(), c.shown);
    }
}

}  // namespace
}  // namespace ravo::test
