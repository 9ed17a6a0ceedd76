// The favourites list: paging, rows, routing by class and the two deletions.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "LoginTest.h"
#include "account/MyAttentionCell.h"
#include "account/RVMyAttentionVC.h"
#include "api/RVMyHomeService.h"
#include "api/RVProductDetailService.h"
#include "api/RVProductService.h"
#include "detail/DetailScreen.h"
#include "gfx/Image.h"
#include "kit/BarButtonItem.h"
#include "kit/FakeImageFetcher.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/RefreshView.h"
#include "kit/TableView.h"
#include "parts/RVBaseImageView.h"
#include "parts/RVLoadingFailedView.h"
#include "sale/RVSSProductDetailVC.h"
#include "support/UiDriver.h"
#include "sys/Reachability.h"

namespace ravo::test {
namespace {

using nlohmann::json;

// Drives the favourites list against the test server and compares three things: the requests sent,
// the rows held in arrayWithData and what the screen shows. Replies are set up by path with
// inject(), and since opening the list already loads page one, a reply meant for that load has to
// be injected before open(). After that the tests pull, tap or swipe, let the work settle and read
// the requests back with requestsTo(). Deleting one row changes the list before the server
// answers, while deleting all waits for its answer.
constexpr const char* kListPath = "/Api/MobileUser450/GetFavoriteProducts";
constexpr const char* kDeleteOnePath = "/Api/MobileUser450/DeleteFavoriteProduct";
constexpr const char* kDeleteAllPath = "/Api/MobileUser450/DeleteAllFavoriteProduct";

class FavouritesTest : public LoginTest {
protected:
    // Signs in and then clears the request log, so counts start with the list's own traffic. It
    // uses EXPECT because GoogleTest's ASSERT macros can't be used in a function that returns a
    // value.
    std::shared_ptr<RVMyAttentionVC> open(const std::string& user = kDemoUser,
                                          const std::string& password = kDemoPassword) {
        EXPECT_TRUE(signIn(user, password));
        server().clearRequests();
        auto list = std::make_shared<RVMyAttentionVC>(std::make_shared<RVMyHomeService>());
        list->GAStr = "我的->我的关注";
        push(list);
        return list;
    }

    // Serves one page of these rows in place of the user's favourites.
    void serveRows(const json& rows) {
        // The rows are wrapped with error ID "0", the value of an accepted reply; the refused
        // deletion further down uses "1".
        server().inject(kListPath, devserver::Fault::replacePayload(
                                       json{{"ErrorMessage", {{"ID", "0"}}}, {"ProductList", rows}}.dump()));
    }

    static std::shared_ptr<kit::TableView> table(RVMyAttentionVC& list) {
        return list.tableViewWithMyAttention.lock();
    }

    // Gives null when the cell is missing or of another class, so callers check the result before
    // they use it.
    static std::shared_ptr<MyAttentionCell> row(RVMyAttentionVC& list, int index) {
        return std::dynamic_pointer_cast<MyAttentionCell>(table(list)->cellForRowAtIndexPath({0, index}));
    }

    // A failed ASSERT in here leaves this helper but not the test that called it, which then goes
    // on to its own checks.
    void tapBarButton(RVMyAttentionVC& list) {
        auto item = list.navigationItem()->rightBarButtonItem();
        ASSERT_TRUE(item && item->customView());
        ASSERT_TRUE(ui::tap(item->customView()));
        settle();
    }
};

TEST_F(FavouritesTest, PagesOfTwentyArriveByPulling) {
    auto list = open();
    auto sent = requestsTo(kListPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["UserId"], kDemoUserID);
    EXPECT_TRUE(sent[0].contains("RavoToken"));
    EXPECT_EQ(sent[0]["ReqImageSize"], json::array({"144*144"}));
    // StartIndex counts pages, not rows: the second request below asks for 2, not 21.
    EXPECT_EQ(sent[0]["StartIndex"], 1);
    EXPECT_EQ(sent[0]["Count"], 20);
    EXPECT_EQ(sent[0]["OrderBy"], 1);
    EXPECT_EQ(list->title(), "我的关注");
    EXPECT_EQ(list->arrayWithData.size(), 20u);
    EXPECT_EQ(table(*list)->rectForRowAtIndexPath({0, 0}).height(), 121);
    // page names the next page to ask for, so it already stands at 2 after the first load.
    EXPECT_EQ(list->page, 2);

    // The footer sits below the last row, so the table is scrolled to its end before the upward
    // pull.
    table(*list)->setContentOffset(table(*list)->maximumContentOffset());
    ui::pull(table(*list), -200);
    settleAll();
    // The second page is appended: 20 rows plus the remaining 8 make 28.
    EXPECT_EQ(list->arrayWithData.size(), 28u);
    EXPECT_EQ(requestsTo(kListPath).back()["StartIndex"], 2);
    EXPECT_FALSE(list->footer->isRefreshing());

    table(*list)->setContentOffset({0, 0});
    ui::pull(table(*list), 200);
    settleAll();
    // A pull from the top replaces the rows instead of adding to them, so 28 goes back to 20, not
    // up to 48.
    EXPECT_EQ(list->arrayWithData.size(), 20u);
    EXPECT_EQ(requestsTo(kListPath).back()["StartIndex"], 1);
}

TEST_F(FavouritesTest, RowsShowPriceCutAndThePictureTheirClassNames) {
    // Class 41 takes its picture from the nested ImageUrls, and class 12 from SmallImageUrls. The
    // third row carries its class as a number instead of text. A cut of "0", an empty one and a
    // missing one all leave the cut label empty, and an empty picture list at either level leads
    // to the placeholder.
    serveRows(json::array({
        {{"ProductID", "1"}, {"ProductName", "甲"}, {"ProductPrice", "3999"}, {"ReducePrice", "150"},
         {"RavoTravelClassID", "41"}, {"ImageUrls", {{{"ImageUrl", {"http://img.test/sale.png"}}}}}},
        {{"ProductID", "2"}, {"ProductName", "乙"}, {"ProductPrice", "100"}, {"ReducePrice", "0"},
         {"RavoTravelClassID", "41"}, {"ImageUrls", json::array()}},
        {{"ProductID", "3"}, {"ProductName", "丙"}, {"ProductPrice", "100"}, {"ReducePrice", ""},
         {"RavoTravelClassID", 41}, {"ImageUrls", {{{"ImageUrl", json::array()}}}}},
        {{"ProductID", "4"}, {"ProductName", "丁"}, {"ProductPrice", "5299"}, {"RavoTravelClassID", "12"},
         {"SmallImageUrls", {"http://img.test/small.png"}}},
        {{"ProductID", "5"}, {"ProductName", "戊"}, {"RavoTravelClassID", "12"}, {"SmallImageUrls", json::array()}},
    }));
    auto list = open();
    ASSERT_EQ(list->arrayWithData.size(), 5u);
    struct Expected {
        const char* price;
        const char* cut;
        const char* picture;  // fetched address, or "" the placeholder
    };
    const std::vector<std::optional<Expected>> rows = {
        Expected{"¥ 3999", "已降价     ¥ 150", "http://img.test/sale.png"},
        Expected{"¥ 100", "", ""},
        Expected{"¥ 100", "", ""},
        Expected{"¥ 5299", "", "http://img.test/small.png"},
        Expected{"", "", ""},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        auto cell = row(*list, i);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->lblTitle.lock()->text(), list->arrayWithData[i].ProductName.value_or(""));
        EXPECT_EQ(cell->lblPrice.lock()->text(), rows[i]->price);
        EXPECT_EQ(cell->lblCutPrice.lock()->text(), rows[i]->cut);
        const std::string picture = rows[i]->picture;
        if (picture.empty()) {
            EXPECT_EQ(cell->imageWithProduct.lock()->image()->resourceName(), "defaultLoadImage.png");
        } else {
            // Exactly one fetch: drawing the row must neither skip the picture nor ask for it
            // twice.
            EXPECT_EQ(images->fetchCount(picture), 1u);
        }
    }
}

TEST_F(FavouritesTest, ATapOpensTheScreenTheClassChooses) {
    // Class 41 leads to the sale screen, and classes 12 and 15 to the detail screen. The last row
    // has an empty ProductTypeDesc.
    serveRows(json::array({
        {{"ProductID", "9001"}, {"RavoTravelClassID", "41"}, {"ProductTypeDesc", "跟团游"}},
        {{"ProductID", "10001"}, {"RavoTravelClassID", "12"}, {"ProductTypeDesc", "跟团游"}},
        {{"ProductID", "20001"}, {"RavoTravelClassID", "15"}, {"ProductTypeDesc", "自由行"}},
        {{"ProductID", "10030"}, {"RavoTravelClassID", "12"}, {"ProductTypeDesc", ""}},
    }));
    auto list = open();
    ASSERT_EQ(list->arrayWithData.size(), 4u);

    ASSERT_TRUE(ui::tap(row(*list, 0)));
    settleAll();
    auto sale = std::dynamic_pointer_cast<RVSSProductDetailVC>(topScreen());
    ASSERT_TRUE(sale);
    EXPECT_EQ(sale->pdservice->productId, "9001");
    EXPECT_EQ(sale->GAStr, "我的->我的关注->产品页");
    EXPECT_TRUE(sale->hidesBottomBarWhenPushed());
    // The list has to be on top again before its next row can be tapped.
    navigation->popViewController(false);
    settleAll();

    // Starts at the second row, hence expected[i - 1]. Product 10030 shares class 12 with 10001
    // but has no type text, and it is passed on as 自由行.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"10001", "跟团游"}, {"20001", "自由行"}, {"10030", "自由行"}};
    for (int i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(ui::tap(row(*list, i)));
        settleAll();
        auto detail = std::dynamic_pointer_cast<DetailScreen>(topScreen());
        ASSERT_TRUE(detail && detail->service);
        EXPECT_EQ(detail->service->productId, expected[i - 1].first);
        EXPECT_EQ(detail->service->ravoProductClassId, expected[i - 1].second);
        EXPECT_EQ(detail->GAStr, "我的->我的关注->产品页");
        // Read while the detail screen is still on top, so the row is deselected by the tap itself
        // and not by coming back.
        EXPECT_FALSE(table(*list)->indexPathForSelectedRow());
        navigation->popViewController(false);
        settleAll();
    }
}

TEST_F(FavouritesTest, ASwipeDeletesOneAtOnceWhateverTheServerSays) {
    auto list = open();
    // Both ids are kept now, because row 0 holds the second product once the first is gone.
    const std::string first = list->arrayWithData[0].ProductID.value_or("");
    const std::string second = list->arrayWithData[1].ProductID.value_or("");
    server().inject(kDeleteOnePath, devserver::Fault::dropConnection());
    auto cell = row(*list, 0);
    // Converting to a null view gives window coordinates, which the drag needs. The drag starts 20
    // points inside the right edge and goes 150 to the left, which brings up the delete button.
    const kit::Rect frame = cell->convertRect(cell->bounds(), nullptr);
    ui::drag({frame.maxX() - 20, frame.midY()}, {-150, 0});
    settle();
    ASSERT_TRUE(ui::tapText("删除"));
    // Checked before settleAll(), so the row has gone without waiting for the server.
    EXPECT_EQ(list->arrayWithData.size(), 19u);
    EXPECT_EQ(list->arrayWithData[0].ProductID, second);
    EXPECT_EQ(table(*list)->numberOfRowsInSection(0), 19);
    settleAll();
    const auto sent = requestsTo(kDeleteOnePath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["ProductID"], first);
    EXPECT_EQ(sent[0]["UserID"], kDemoUserID);
    // The dropped connection neither brings the row back nor raises an alert.
    EXPECT_EQ(list->arrayWithData.size(), 19u);
    EXPECT_TRUE(alertTexts().empty());
}

TEST_F(FavouritesTest, DeletingAllAsksFirstAndSaysHowItWent) {
    auto list = open();
    tapBarButton(*list);
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"温馨提示|是否删除所有关注"});
    ASSERT_TRUE(tapAlert("取消"));
    settleAll();
    EXPECT_TRUE(requestsTo(kDeleteAllPath).empty());

    // The fault serves one request: the second confirmation below succeeds without anything being
    // reset.
    server().inject(kDeleteAllPath, devserver::Fault::replaceBody(R"({"ErrorMessage":{"ID":"1","Message":"x"}})"));
    tapBarButton(*list);
    ASSERT_TRUE(tapAlert("确定"));
    ASSERT_TRUE(runUntil([] { return !ui::toastTexts().empty(); }));
    EXPECT_EQ(ui::toastTexts(), std::vector<std::string>{"清除失败"});
    // Lets the failure toast go. If it were still up, the next wait for a toast would end at once
    // on the old text.
    settleAll();
    EXPECT_EQ(list->arrayWithData.size(), 20u);

    tapBarButton(*list);
    ASSERT_TRUE(tapAlert("确定"));
    ASSERT_TRUE(runUntil([] { return !ui::toastTexts().empty(); }));
    EXPECT_EQ(ui::toastTexts(), std::vector<std::string>{"清除成功"});
    settleAll();
    EXPECT_TRUE(list->arrayWithData.empty());
    EXPECT_EQ(table(*list)->numberOfRowsInSection(0), 0);
    // One refused and one accepted request; the cancelled question added none.
    EXPECT_EQ(requestsTo(kDeleteAllPath).size(), 2u);

    // Nothing left: the button only says so.
    tapBarButton(*list);
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"温馨提示|暂无数据"});
    EXPECT_EQ(requestsTo(kDeleteAllPath).size(), 2u);
}

TEST_F(FavouritesTest, AFailedLoadOffersARetryThatAsksForPageOneAgain) {
    // Has to come before open(), whose first load is the one meant to fail.
    server().inject(kListPath, devserver::Fault::dropConnection());
    auto list = open();
    auto retry = std::dynamic_pointer_cast<RVLoadingFailedView>(list->view()->viewWithTag(RVLoadingFailedView::kTag));
    ASSERT_TRUE(retry);
    EXPECT_TRUE(list->arrayWithData.empty());
    ASSERT_TRUE(ui::tap(retry->imageView));
    settleAll();
    const auto sent = requestsTo(kListPath);
    ASSERT_EQ(sent.size(), 2u);
    // The failed load did not move the page on, so the retry asks for page 1 and not 2.
    EXPECT_EQ(sent[1]["StartIndex"], 1);
    EXPECT_EQ(list->arrayWithData.size(), 20u);

    // Offline, a pull sends nothing and ends at once.
    sys::Reachability::setOverride(false);
    ui::pull(table(*list), 200);
    EXPECT_FALSE(list->header->isRefreshing());
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"温馨提示|当前暂无网络"});
    EXPECT_EQ(requestsTo(kListPath).size(), 2u);
}

}  // namespace
}  // namespace ravo::test
