// The voucher page: tabs, paging, the usage records and the cards' texts.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "LoginTest.h"
#include "account/ClickDYQCell.h"
#include "account/DYJTableViewCell.h"
#include "account/DYQDetailCell.h"
#include "account/RVDyqVC.h"
#include "api/RVMyHomeService.h"
#include "foundation/JsonRead.h"
#include "foundation/TextHelpers.h"
#include "gfx/Image.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/RefreshView.h"
#include "kit/TableView.h"
#include "support/UiDriver.h"
#include "sys/Reachability.h"

namespace ravo::test {
namespace {

using nlohmann::json;

// Both the request filter and the injected faults use this path, so they have to name the same
// endpoint or a fault would miss the requests being counted.
constexpr const char* kVoucherPath = "/Api/MobileUser500/GetDiYongQuanList";

// Tests drive the page through taps and pulls, then check its public lists and flags, the table's
// layout and the requests the server recorded.
class VoucherTest : public LoginTest {
protected:
    // Signs in, then pushes a page built on a real service. The tests read the lists as soon as
    // this returns, so the first load must be finished by then. GAStr is set before the push
    // because the page extends it with its title, giving "我的->抵用券".
    std::shared_ptr<RVDyqVC> open(const std::string& user = kDemoUser, const std::string& password = kDemoPassword) {
        EXPECT_TRUE(signIn(user, password));
        // Drops what sign-in sent, so that request counts and page numbers start with the voucher
        // page's own first load.
        server().clearRequests();
        auto page = std::make_shared<RVDyqVC>(std::make_shared<RVMyHomeService>());
        page->GAStr = "我的";
        page->setTitle("抵用券");
        push(page);
        return page;
    }

    static void pullDown(RVDyqVC& page) {
        ui::pull(page.tableView, 200);
    }
    // The table is first scrolled to its end, because the load-more footer sits below the last
    // row. The negative distance is the opposite direction to pullDown.
    static void pullUp(RVDyqVC& page) {
        page.tableView->setContentOffset(page.tableView->maximumContentOffset());
        ui::pull(page.tableView, -200);
    }

    // Gives one page number per recorded request, in the order requestsTo returns them. StartIndex
    // must be a JSON number: 2 dumps as 2 and parses, while a JSON string would dump with its
    // quotes and make stoll throw.
    std::vector<long long> askedPages() {
        std::vector<long long> pages;
        for (const auto& sent : requestsTo(kVoucherPath)) pages.push_back(std::stoll(sent["StartIndex"].dump()));
        return pages;
    }

    // A missing label and a hidden one both give "(hidden)", so a test using this cannot tell the
    // two apart.
    static std::string nullText(RVDyqVC& page) {
        auto label = std::dynamic_pointer_cast<kit::Label>(page.view()->viewWithTag(RVDyqVC::kNullLabelTag));
        return label && !label->isHidden() ? label->text() : "(hidden)";
    }

    static double rowHeight(RVDyqVC& page, int section, int row) {
        return page.tableView->rectForRowAtIndexPath({section, row}).height();
    }
};

TEST_F(VoucherTest, TheFirstPageFillsTheUnusedTabWithCardsAndToggleRows) {
    auto page = open();
    const auto sent = requestsTo(kVoucherPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["StartIndex"], 1);
    EXPECT_EQ(sent[0]["Count"], 20);
    EXPECT_EQ(sent[0]["typeID"], 3);
    EXPECT_EQ(sent[0]["UserID"], kDemoUserID);
    EXPECT_TRUE(sent[0].contains("RavoToken"));
    EXPECT_EQ(page->GAStr, "我的->抵用券");

    // Of the page's 20 vouchers, the 7 neither used nor past their day.
    ASSERT_TRUE(page->NoUsingDataList);
    EXPECT_EQ(page->NoUsingDataList->size(), 7u);
    // An unset list means the tab has not been loaded yet. A loaded tab without vouchers holds an
    // empty list instead.
    EXPECT_FALSE(page->UsingDataList);
    // The open/closed flags run parallel to the list, one per voucher, and all start closed.
    EXPECT_EQ(page->ClickNoUserArray, std::vector<std::string>(7, "no"));
    // Each voucher is a section of its own, so the section count equals the size of the tab's
    // list.
    EXPECT_EQ(page->tableView->numberOfSections(), 7);
    EXPECT_EQ(nullText(*page), "(hidden)");
    // A voucher without a usage record is one card 100 high.
    EXPECT_EQ(page->tableView->numberOfRowsInSection(0), 1);
    EXPECT_EQ(rowHeight(*page, 0, 0), 100);

    auto card = std::dynamic_pointer_cast<DYJTableViewCell>(page->tableView->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->DiscountLbl.lock()->text(), "优惠码：DY2015001");
    EXPECT_EQ(card->userArea.lock()->text(), "使用范围:邮轮产品");
    EXPECT_EQ(card->UserRangeLbl.lock()->text(), "有效期至:2025-12-31");
    EXPECT_EQ(card->DiscountActiveLbl.lock()->text(), "邮轮专享代金券");
    ASSERT_TRUE(card->DisamountLbl.lock()->attributedText());
    EXPECT_EQ(card->DisamountLbl.lock()->attributedText()->string(), "抵扣￥200");
}

// Each voucher in its own tab: a usage record makes it used, a day gone by expired.
TEST_F(VoucherTest, EachVoucherIsListedInItsOwnTab) {
    auto page = open();
    auto codes = [](const std::optional<std::vector<JsonValue>>& list) {
        std::vector<std::string> out;
        // value_or returns a copy that the loop keeps alive for its whole run. An unset list gives
        // no codes, and a voucher without a readable QuanCode shows as "?".
        for (const auto& voucher : list.value_or(std::vector<JsonValue>{}))
            out.push_back(textField(*voucher, "QuanCode").value_or("?"));
        return out;
    };
    EXPECT_EQ(codes(page->NoUsingDataList),
              (std::vector<std::string>{"DY2015001", "DY2015003", "DY2015006", "DY2015009", "DY2015012",
                                        "DY2015015", "DY2015018"}));
    ASSERT_TRUE(ui::tapText("已使用"));
    settleAll();
    EXPECT_EQ(codes(page->UsingDataList),
              (std::vector<std::string>{"DY2015002", "DY2015004", "DY2015007", "DY2015010", "DY2015013",
                                        "DY2015016", "DY2015019"}));
    ASSERT_TRUE(ui::tapText("已过期"));
    settleAll();
    // The three tabs hold 7, 7 and 6 codes, which together are the page's 20 vouchers with none
    // listed twice.
    EXPECT_EQ(codes(page->OverDataList), (std::vector<std::string>{"DY2015005", "DY2015008", "DY2015011",
                                                                   "DY2015014", "DY2015017", "DY2015020"}));
    EXPECT_EQ(nullText(*page), "(hidden)");
}

// A closed section has the card in row 0 and the toggle in row 1. Opening it puts the record in
// row 1 and moves the toggle to row 2, so the row to tap depends on the state.
TEST_F(VoucherTest, TogglesOpenAndCloseTheRecordAndAReloadClosesThemAll) {
    auto page = open();
    ASSERT_TRUE(ui::tapText("已使用"));
    settleAll();
    auto& table = *page->tableView;
    // A voucher with a usage record gets its toggle row.
    EXPECT_EQ(table.numberOfRowsInSection(1), 2);
    EXPECT_EQ(rowHeight(*page, 1, 1), 40);
    ASSERT_TRUE(ui::tap(table.cellForRowAtIndexPath({1, 1})));
    settle();
    EXPECT_EQ(page->ClickUseArray[1], "yes");
    EXPECT_EQ(table.numberOfRowsInSection(1), 3);
    auto record = std::dynamic_pointer_cast<DYQDetailCell>(table.cellForRowAtIndexPath({1, 1}));
    ASSERT_TRUE(record);
    // Searching backwards from position 0 can match at the very start only, so this is a "starts
    // with" check on the record's date.
    EXPECT_EQ(record->DetailLbl.lock()->text().rfind("2015-06-02", 0), 0u);
    auto toggle = std::dynamic_pointer_cast<ClickDYQCell>(table.cellForRowAtIndexPath({1, 2}));
    ASSERT_TRUE(toggle);
    EXPECT_EQ(toggle->icon_imageV.lock()->image()->resourceName(), "up_jiantou");

    // Row 1 of an open record is the record itself: tapping it does nothing.
    ASSERT_TRUE(ui::tap(table.cellForRowAtIndexPath({1, 1})));
    EXPECT_EQ(table.numberOfRowsInSection(1), 3);
    ASSERT_TRUE(ui::tap(table.cellForRowAtIndexPath({1, 2})));
    settle();
    EXPECT_EQ(page->ClickUseArray[1], "no");
    EXPECT_EQ(table.numberOfRowsInSection(1), 2);

    ASSERT_TRUE(ui::tap(table.cellForRowAtIndexPath({1, 1})));
    // A second record is opened by calling the selection handler directly, so the reload below has
    // two open sections to close, 1 and 4.
    page->didSelectRowAtIndexPath(table, {4, 1});
    settle();
    pullDown(*page);
    settleAll();
    EXPECT_EQ(page->ClickUseArray, std::vector<std::string>(7, "no"));
    EXPECT_EQ(table.numberOfRowsInSection(1), 2);
    EXPECT_EQ(table.numberOfRowsInSection(4), 2);
}

TEST_F(VoucherTest, RecordRowsAreTheRecordsHeightPlus20AndAtLeast44) {
    const std::string longRecord = R"(2015-06-02 于订单 RV20150804 抵扣 100 元，订单产品：海南三亚双飞5日游，出发日期 2015-08-02，如有疑问请联系客服。)";
    // The expected height is measured the way the cell should do it: font size 16, wrapped at a
    // width of 280, plus 20.
    const double longHeight =
        sizeofWithFont(longRecord, gfx::Font::systemFont(16), {280, 2000}).height + 20;
    // The long text must exceed the minimum, or its case would only test the floor again.
    ASSERT_GT(longHeight, 44);
    struct Case {
        json record;
        double height;
    };
    // Text up to 24 high ends at the floor, since 24 + 20 = 44. The empty record gets the same
    // height as a short one.
    for (const Case& c : {Case{"已使用", 44}, Case{"", 44}, Case{longRecord, longHeight}}) {
        const auto voucher = std::make_shared<const json>(json{{"QuanRecode", c.record}});
        EXPECT_DOUBLE_EQ(DYQDetailCell::rowForHightWithDict(voucher), c.height) << c.record;
    }
}

TEST_F(VoucherTest, EachTabShowsItsEmptyTextAndATabSwitchReloadsFromPageOne) {
    auto page = open("traveller_li", "li2015");
    EXPECT_EQ(nullText(*page), "暂无未使用抵用券");
    ASSERT_TRUE(ui::tapText("已使用"));
    settleAll();
    EXPECT_EQ(page->currentBtnIndex, 2u);
    EXPECT_EQ(nullText(*page), "暂无已使用抵用券");
    ASSERT_TRUE(ui::tapText("已过期"));
    settleAll();
    EXPECT_EQ(nullText(*page), "暂无已过期抵用券");
    // Opening the page and switching tabs twice sends three requests, each for page 1.
    EXPECT_EQ(askedPages(), (std::vector<long long>{1, 1, 1}));
    EXPECT_TRUE(page->OverDataList && page->OverDataList->empty());
}

TEST_F(VoucherTest, PagesAreCountedPerTab) {
    auto page = open();
    // The second page adds 2 unused vouchers to the 7 already listed, which gives 9.
    pullUp(*page);
    settleAll();
    EXPECT_EQ(page->NoUsingDataList->size(), 9u);
    EXPECT_EQ(page->nCurrentPage, 2u);

    // A never loaded tab shows nothing until its first page, which replaces its list.
    ASSERT_TRUE(ui::tapText("已使用"));
    // Checked before settleAll, while the reply is still outstanding, to see what the table shows
    // in between.
    EXPECT_EQ(page->tableView->numberOfSections(), 0);
    settleAll();
    // The used tab starts at page 1 although the unused tab had reached page 2.
    EXPECT_EQ(askedPages(), (std::vector<long long>{1, 2, 1}));
    EXPECT_EQ(page->UsingDataList->size(), 7u);
    EXPECT_EQ(page->tableView->numberOfSections(), 7);

    // Back on the unused tab: its first page again, replacing the two pages it held.
    ASSERT_TRUE(ui::tapText("未使用"));
    // The old 9 sections stay visible until the reply arrives. Only then does the list shrink to
    // the first page's 7.
    EXPECT_EQ(page->tableView->numberOfSections(), 9);
    settleAll();
    EXPECT_EQ(askedPages().back(), 1);
    EXPECT_EQ(page->NoUsingDataList->size(), 7u);
}

TEST_F(VoucherTest, APullThatSendsNothingEndsAtOnceAndAFailedPageIsAskedAgain) {
    auto page = open();
    sys::Reachability::setOverride(false);
    pullUp(*page);
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"温馨提示|当前暂无网络"});
    // There is no settling before this check: without a network nothing is sent, so no reply would
    // come to end the footer's refresh.
    EXPECT_FALSE(page->footer->isRefreshing());
    EXPECT_EQ(page->nCurrentPage, 1u);
    dismissAlerts();

    sys::Reachability::setOverride(true);
    server().inject(kVoucherPath, devserver::Fault::dropConnection());
    pullUp(*page);
    settleAll();
    EXPECT_FALSE(page->footer->isRefreshing());
    // The page number must not advance on a failure, or the next pull would ask for page 3 and
    // skip the vouchers of page 2.
    EXPECT_EQ(page->nCurrentPage, 1u);
    EXPECT_EQ(page->NoUsingDataList->size(), 7u);
    EXPECT_TRUE(alertTexts().empty());

    pullUp(*page);
    settleAll();
    // The offline pull left no request. The dropped one was recorded, so page 2 appears twice:
    // once failed, once repeated.
    EXPECT_EQ(askedPages(), (std::vector<long long>{1, 2, 2}));
    EXPECT_EQ(page->NoUsingDataList->size(), 9u);
}

TEST_F(VoucherTest, ACardShowsWhatThereIsOfAnOddVoucher) {
    struct Case {
        json voucher;
        const char* expiry;
        const char* code;
        const char* description;
        const char* amount;
    };
    // Null and missing values leave just the fixed prefix, a numeric price is written as text, and
    // a full timestamp loses its time while the shorter "2025" stays whole.
    const std::vector<Case> cases = {
        {{{"EnableDate", "2025"}, {"QuanCode", "A1"}, {"Desc", "券"}, {"Price", "50"}}, "有效期至:2025", "优惠码：A1",
         "券", "抵扣￥50"},
        {{{"EnableDate", nullptr}, {"QuanCode", "A2"}, {"Desc", nullptr}, {"Price", 80}}, "有效期至:", "优惠码：A2", "",
         "抵扣￥80"},
        {json::object(), "有效期至:", "优惠码：", "", "抵扣￥"},
        {{{"EnableDate", "2030-12-31 23:59:59"}, {"QuanCode", nullptr}}, "有效期至:2030-12-31", "优惠码：", "",
         "抵扣￥"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.voucher.dump());
        auto card = DYJTableViewCell::create();
        card->setDataSource(std::make_shared<const json>(c.voucher));
        EXPECT_EQ(card->UserRangeLbl.lock()->text(), c.expiry);
        EXPECT_EQ(card->DiscountLbl.lock()->text(), c.code);
        EXPECT_EQ(card->DiscountActiveLbl.lock()->text(), c.description);
        EXPECT_EQ(card->DisamountLbl.lock()->attributedText()->string(), c.amount);
    }
    // The same replies on the page (without a usage record, so unused): no crash, one card each.
    json list = json::array();
    for (const Case& c : cases) {
        json voucher = c.voucher;
        voucher["QuanRecode"] = nullptr;
        list.push_back(voucher);
    }
    // The fault has to be in place before open(), because pushing the page sends the first
    // request.
    server().inject(kVoucherPath, devserver::Fault::replacePayload(
                                      json{{"ErrorMessage", {{"ID", "0"}}}, {"DiYongQuan", list}}.dump()));
    auto page = open();
    // All four land in the unused tab, so a null, missing or shortened expiry date does not make a
    // voucher expired.
    EXPECT_EQ(page->tableView->numberOfSections(), 4);
}

}  // namespace
}  // namespace ravo::test
