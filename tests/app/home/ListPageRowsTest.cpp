// How a product row is filled and drawn, and where a tapped row leads.
#include <nlohmann/json.hpp>

#include "ListPageTest.h"
#include "api/RVProductService.h"
#include "detail/RVFTProductDetailVC.h"
#include "detail/RVSTProductDetailVC.h"
#include "foundation/ColorHelpers.h"
#include "gfx/TextLayout.h"
#include "home/RVListPageVC.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/NavigationController.h"
#include "kit/TableView.h"
#include "kit/TextFit.h"
#include "kit/Window.h"
#include "model/RVProductDetailList.h"
#include "parts/ListPageRows.h"
#include "parts/RVBaseImageView.h"
#include "parts/RVListPageCell.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"

namespace ravo::test {
namespace {

// Checks how a product becomes a list row and which detail screen a tap on that row opens. A
// product is built here from default fields with a test's own laid over them, fillListPageCell()
// writes it into a cell, and the tests read the texts, colours and frames of the cell's labels.
// The row tests work on one bare cell and refill it, as a table does when it reuses cells. The
// routing tests open a real list, change its first product and tap it.
RVProductDetailList product(const nlohmann::json& fields = nlohmann::json::object()) {
    nlohmann::json row = {{"ID", "10001"},
                          {"ProductName", "歌诗达邮轮"},
                          {"Price", "5999"},
                          {"GoTravelNum", "已有12人出行"},
                          {"GoDate", "06-18"},
                          {"RavoTravelClassID", "跟团游"},
                          {"StartCity", "上海"},
                          {"IsPraise", "0"},
                          {"SavePrice", ""},
                          {"MobileCheap", ""},
                          {"Tag", nlohmann::json::array()}};
    // A given key replaces the default value as a whole, so a `Tag` list takes the place of the
    // empty one, while keys not given keep their defaults.
    row.update(fields);
    return RVProductDetailList::productListWithDict(row);
}

class ListPageRowTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RVListPageCell::registerNib();
        cell = RVListPageCell::create();
    }

    // The outlets are weak pointers and lock() is not checked, so these helpers need the fixture's
    // cell to be alive and to hold its labels.
    kit::Label& label(const std::weak_ptr<kit::Label>& outlet) { return *outlet.lock(); }
    bool shown(const std::weak_ptr<kit::Label>& outlet) { return !outlet.lock()->isHidden(); }

    std::shared_ptr<RVListPageCell> cell;
};

TEST_F(ListPageRowTest, TextsOfARow) {
    fillListPageCell(*cell, product(), {});
    EXPECT_EQ(label(cell->lblName).text(), "歌诗达邮轮");
    EXPECT_EQ(label(cell->lblPrice).text(), "¥5999");
    // The leading "已有" of the product's text is dropped: "已有12人出行" is shown as "12人出行".
    EXPECT_EQ(label(cell->lblGoTravelNum).text(), "12人出行");
    EXPECT_EQ(label(cell->lblTravelClassID).text(), "跟团游");
    EXPECT_EQ(label(cell->lblTravelClassID).backgroundColor(), ColorRGBWithString("#3ba5cc"));
    // Saving, discount and tags are all empty in the default product, so neither of the two labels
    // has anything to show.
    EXPECT_FALSE(shown(cell->lblSavePrice));
    EXPECT_FALSE(shown(cell->lblMobileCheap));
    EXPECT_FALSE(shown(cell->lblStartCity));
    EXPECT_FALSE(shown(cell->lblGoDate));
    EXPECT_TRUE(cell->isOrvexProductImageView.lock()->isHidden());
    EXPECT_EQ(cell->selectionStyle(), kit::TableViewCellSelectionStyle::None);

    // The flag and class "238" are both given here, and start city and dates both appear; the same
    // fields stayed hidden with the empty options above. `IsPraise` "1" brings up the badge.
    fillListPageCell(*cell, product({{"RavoTravelClassID", "自由行"}, {"IsPraise", "1"}}), {true, "238"});
    // The colour follows the class: #3188eb for "自由行", #3ba5cc for the "跟团游" row above.
    EXPECT_EQ(label(cell->lblTravelClassID).backgroundColor(), ColorRGBWithString("#3188eb"));
    EXPECT_TRUE(shown(cell->lblStartCity));
    EXPECT_EQ(label(cell->lblStartCity).text(), "上海");
    EXPECT_TRUE(shown(cell->lblGoDate));
    EXPECT_FALSE(cell->isOrvexProductImageView.lock()->isHidden());

    // Cells are reused: the badge goes again.
    fillListPageCell(*cell, product(), {});
    EXPECT_TRUE(cell->isOrvexProductImageView.lock()->isHidden());
}

TEST_F(ListPageRowTest, TravellersAndDepartureDates) {
    // A count of zero gives an empty text, with or without the "已有" in front, and so does a
    // missing value.
    EXPECT_EQ(listPageTravellerText("已有0人出行"), "");
    EXPECT_EQ(listPageTravellerText("0人出行"), "");
    EXPECT_EQ(listPageTravellerText("已有2096人出行"), "2096人出行");
    EXPECT_EQ(listPageTravellerText(std::nullopt), "");
    // Two dates are shown as they stand and three get "..." after them, but three times "天天" gets
    // no dots.
    EXPECT_EQ(listPageGoDateText("06-18,06-25"), "班期:06-18,06-25");
    EXPECT_EQ(listPageGoDateText("06-18,06-25,07-02"), "班期:06-18,06-25,07-02...");
    EXPECT_EQ(listPageGoDateText("天天,天天,天天"), "班期:天天,天天,天天");
    EXPECT_EQ(listPageGoDateText("天天发团"), "班期:天天发团");
}

// Two labels share four possible texts. The first takes the saving or else the first tag, the
// second takes the discount or else the next unused tag. With no saving and the tags "热卖", "蜜月",
// "含税", the first two are shown and the third is left out.
TEST_F(ListPageRowTest, SavingDiscountAndTags) {
    struct Case {
        const char* name;
        nlohmann::json fields;
        const char* saving;  // nullptr: hidden
        const char* cheap;
    };
    const Case cases[] = {
        {"saving and discount",
         {{"SavePrice", "立省100元"}, {"MobileCheap", "APP减50"}},
         "立省100元",
         "APP减50"},
        {"no saving, three tags", {{"Tag", {"热卖", "蜜月", "含税"}}}, "热卖", "蜜月"},
        {"saving and a tag", {{"SavePrice", "立省100元"}, {"Tag", {"热卖"}}}, "立省100元", "热卖"},
        {"one tag", {{"Tag", {"热卖"}}}, "热卖", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fillListPageCell(*cell, product(c.fields), {});
        // Visibility is settled first, so the text is compared only where one is expected and a
        // null pointer never reaches the comparison.
        ASSERT_EQ(shown(cell->lblSavePrice), c.saving != nullptr);
        if (c.saving) {
            EXPECT_EQ(label(cell->lblSavePrice).text(), c.saving);
        }
        ASSERT_EQ(shown(cell->lblMobileCheap), c.cheap != nullptr);
        if (c.cheap) {
            EXPECT_EQ(label(cell->lblMobileCheap).text(), c.cheap);
            // The second label is placed from the right edge of the first, so it moves with the
            // width of the first text and keeps a gap of 10.
            EXPECT_EQ(label(cell->lblMobileCheap).frame().x(), label(cell->lblSavePrice).frame().maxX() + 10);
        }
    }
    // A saving is sized to its text and drawn orange; a tag after it is the magenta style.
    fillListPageCell(*cell, product({{"SavePrice", "立省100元"}, {"Tag", {"热卖"}}}), {});
    auto& saving = label(cell->lblSavePrice);
    EXPECT_EQ(saving.textColor(), ColorRGBWithString("#ff6600"));
    EXPECT_EQ(saving.layer().borderColor(), ColorRGBWithString("#ff6600"));
    // The expected width is measured with the label's own font, plus 5 of padding, so it follows
    // the text and is no fixed number.
    EXPECT_DOUBLE_EQ(saving.frame().width(), gfx::TextLayout::width("立省100元", saving.font()) + 5);
    auto& tag = label(cell->lblMobileCheap);
    EXPECT_EQ(tag.textColor(), gfx::Color::whiteColor());
    EXPECT_EQ(tag.backgroundColor(), ColorRGBWithString("#e7016e"));
    EXPECT_EQ(tag.layer().borderColor(), ColorRGBWithString("#e7016e"));
    EXPECT_EQ(tag.font().name(), "Baskerville-BoldItalic");
}

TEST_F(ListPageRowTest, LongTagsAreShownWholeAndStopBeforeTheTravellers) {
    // Both ways of filling the two labels are tried with long texts: saving with discount, and two
    // tags. Each has a travellers text on the same row to stay clear of.
    const nlohmann::json rows[] = {
        {{"SavePrice", "立省3191元"}, {"MobileCheap", "手机专享立减100"}, {"GoTravelNum", "已有2169人出行"}},
        {{"Tag", {"限时", "手机专享立减100元起"}}, {"GoTravelNum", "已有26人出行"}},
    };
    cell->setFrame({0, 0, 375, RVListPageVC::kRowHeight});
    // The cell goes into the window so that layoutIfNeeded() lays it out and TextFit can look at
    // its labels.
    window()->addSubview(cell);
    for (const auto& fields : rows) {
        SCOPED_TRACE(fields.dump());
        fillListPageCell(*cell, product(fields), {});
        window()->layoutIfNeeded();
        // The message after << is evaluated only when the check fails, so front() is never called
        // on an empty result.
        EXPECT_TRUE(kit::TextFit::check().empty()) << kit::TextFit::describe(kit::TextFit::check().front());
        const auto& travellers = label(cell->lblGoTravelNum);
        // The travellers text is set against the right edge of its label, so its start is the
        // right edge less the text width: a label ending at 300 with 60 of text starts at 240.
        // Comparing with the label's left edge would count blank space as text.
        const double travellersText = travellers.frame().maxX() -
                                      gfx::TextLayout::width(travellers.text(), travellers.font());
        EXPECT_LE(label(cell->lblMobileCheap).frame().maxX(), travellersText);
    }
}

TEST_F(ListPageRowTest, TheDepartureDatesShowWholeUpToThePrice) {
    cell->setFrame({0, 0, 375, RVListPageVC::kRowHeight});
    window()->addSubview(cell);
    // The longer price starts further left and leaves the dates less room, so both lengths are
    // tried.
    for (const char* price : {"3999", "12999"}) {
        SCOPED_TRACE(price);
        fillListPageCell(*cell, product({{"GoDate", "11-20,11-27,12-04"}, {"Price", price}}), {false, "238"});
        window()->layoutIfNeeded();
        const auto& dates = label(cell->lblGoDate);
        EXPECT_EQ(dates.text(), "班期:11-20,11-27,12-04...");
        EXPECT_TRUE(kit::TextFit::check().empty()) << kit::TextFit::describe(kit::TextFit::check().front());
        const auto& shownPrice = label(cell->lblPrice);
        // The price is also set against its right edge, so the limit is where its text begins and
        // not where its label does.
        EXPECT_LE(dates.frame().maxX(),
                  shownPrice.frame().maxX() - gfx::TextLayout::width(shownPrice.text(), shownPrice.font()));
    }
}

TEST_F(ListPageRowTest, DrawingGivesTheClassTagItsBlueBack) {
    // Filling comes first and gives this class its own colour; drawing then sets #3ba5cc whatever
    // the class was. After a draw, a "自由行" tag has the same back as a "跟团游" one.
    fillListPageCell(*cell, product({{"RavoTravelClassID", "自由行"}}), {});
    ASSERT_EQ(label(cell->lblTravelClassID).backgroundColor(), ColorRGBWithString("#3188eb"));
    cell->setFrame({0, 0, 375, RVListPageVC::kRowHeight});
    // displayIfNeeded() draws only what has been marked, so the mark has to come first.
    cell->setNeedsDisplay();
    cell->displayIfNeeded();
    EXPECT_EQ(label(cell->lblTravelClassID).backgroundColor(), ColorRGBWithString("#3ba5cc"));
    EXPECT_EQ(cell->imageProduct.lock()->layer().cornerRadius(), 4);
}

// Where a tapped row leads.
class ListPageRoutingTest : public ListPageTest {
protected:
    // The screen a tap on the all tab's first row opens, with the product's class set to `travelClass`.
    std::shared_ptr<DetailScreen> open(RVListPageVC& page, const std::optional<std::string>& travelClass) {
        // The product is changed inside the page's own array, and the table is reloaded before the
        // tap so that the row and its target agree.
        page.arrayWithAll.front().RavoTravelClassID = travelClass;
        page.arrayWithAll.front().ID = "10002";
        page.tableViewAll->reloadData();
        settle();
        EXPECT_TRUE(ui::tap(page.tableViewAll->cellForRowAtIndexPath({0, 0})));
        settle();
        // Gives null when the tap opened some other screen or none, which the caller asserts on.
        // The pointer keeps the detail screen alive after it is popped, so its service can still
        // be read.
        auto detail = std::dynamic_pointer_cast<DetailScreen>(navigation->topViewController());
        navigation->popViewController(false);
        settle();
        return detail;
    }
};

TEST_F(ListPageRoutingTest, OnlyTheExactGroupTourClassOpensTheGroupTourScreen) {
    auto page = openList(cruiseQuery());
    struct Case {
        std::optional<std::string> travelClass;
        const char* routed;
    };
    // The match is exact: a trailing space, an empty class and a missing class all fall to "自由行".
    const Case cases[] = {{"跟团游", "跟团游"},
                          {"自由行", "自由行"},
                          {"跟团游 ", "自由行"},
                          {"", "自由行"},
                          {std::nullopt, "自由行"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.travelClass.value_or("(none)"));
        auto detail = open(*page, c.travelClass);
        ASSERT_TRUE(detail);
        ASSERT_TRUE(detail->service);
        if (std::string(c.routed) == "跟团游") {
            EXPECT_TRUE(std::dynamic_pointer_cast<RVFTProductDetailVC>(detail));
        } else {
            EXPECT_TRUE(std::dynamic_pointer_cast<RVSTProductDetailVC>(detail));
        }
        EXPECT_EQ(detail->service->productId, "10002");
        // The detail screen is given the class it was routed by and not the product's own text, so
        // "跟团游 " with its trailing space arrives as "自由行".
        EXPECT_EQ(detail->service->ravoProductClassId, c.routed);
        EXPECT_EQ(detail->GAStr, "首页->歌诗达邮轮列表页->歌诗达邮轮产品页");
    }
    // Coming back from the detail screens must leave no row selected in the list.
    EXPECT_FALSE(page->tableViewAll->indexPathForSelectedRow().has_value());
}

}  // namespace
}  // namespace ravo::test
