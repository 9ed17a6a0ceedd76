// The system messages: the hidden table, paging, marking read, the rows and the product links.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "LoginTest.h"
#include "account/RVSystemMessageVC.h"
#include "account/systemMessageCell.h"
#include "api/RVMyHomeService.h"
#include "api/RVProductService.h"
#include "detail/DetailScreen.h"
#include "foundation/Conversion.h"
#include "kit/FakeImageFetcher.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/RefreshView.h"
#include "kit/TableView.h"
#include "parts/RVLoadingFailedView.h"
#include "support/UiDriver.h"
#include "sys/Reachability.h"

namespace ravo::test {
namespace {

using nlohmann::json;

constexpr const char* kMessagesPath = "/Api/MobileProduct450/GetAllReadRavoShareWinning";
constexpr const char* kReadPath = "/Api/MobileProduct450/MemberMassgeShow";

// Opens the message list for a signed-in user and works it through pulls at either edge. The tests
// read the list's own data and the requests the server recorded.
class MessagesTest : public LoginTest {
protected:
    std::shared_ptr<RVSystemMessageVC> open() {
        EXPECT_TRUE(signIn());
        // Requests left by signing in are dropped here, so the counts in the tests begin with the
        // list's own.
        server().clearRequests();
        auto list = std::make_shared<RVSystemMessageVC>(std::make_shared<RVMyHomeService>());
        list->GAStr = "我的->系统消息";
        push(list);
        return list;
    }

    static std::shared_ptr<kit::TableView> table(RVSystemMessageVC& list) {
        return list.tableViewWithSystemMessage.lock();
    }

    static std::shared_ptr<RVLoadingFailedView> retryView(RVSystemMessageVC& list) {
        // Null when no failure view is in the list's view, which is how the tests tell that a
        // failure stayed silent.
        return std::dynamic_pointer_cast<RVLoadingFailedView>(list.view()->viewWithTag(RVLoadingFailedView::kTag));
    }

    void pullUp(RVSystemMessageVC& list) {
        // The table goes to its lower edge first, so that the pull runs past the end and reaches
        // the footer; the negative distance is the upward direction.
        table(list)->setContentOffset(table(list)->maximumContentOffset());
        ui::pull(table(list), -200);
        settleAll();
    }

    void pullDown(RVSystemMessageVC& list) {
        // Starting at the top makes the same gesture, with a positive distance, reach the header.
        table(list)->setContentOffset({0, 0});
        ui::pull(table(list), 200);
        settleAll();
    }
};

// The list goes through four states: a lost first page with the table hidden, a retry that fills
// it, a second page added below, and a reload from the top. The read request goes out with page
// one alone: none after the failure, one after the retry, still one after page two, and a second
// after the reload.
TEST_F(MessagesTest, TheTableShowsWithTheFirstPageAndEveryFirstPageMarksTheMessagesRead) {
    server().inject(kMessagesPath, devserver::Fault::dropConnection());
    auto list = open();
    EXPECT_EQ(list->title(), "我的消息");
    EXPECT_TRUE(table(*list)->isHidden());
    auto retry = retryView(*list);
    ASSERT_TRUE(retry);
    EXPECT_TRUE(requestsTo(kReadPath).empty());

    ASSERT_TRUE(ui::tap(retry->imageView));
    settleAll();
    EXPECT_FALSE(table(*list)->isHidden());
    const auto sent = requestsTo(kMessagesPath);
    // The server records the dropped request too, so the entry at index 0 is the failed try and
    // the one at index 1 the retry.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]["UserID"], kDemoUserID);
    EXPECT_EQ(sent[1]["PageIndex"], 1);
    EXPECT_EQ(sent[1]["PageSize"], 20);
    EXPECT_EQ(list->arrayWithData.size(), 20u);
    EXPECT_EQ(requestsTo(kReadPath).size(), 1u);
    EXPECT_EQ(requestsTo(kReadPath)[0]["UserID"], kDemoUserID);

    pullUp(*list);
    // Page two appends its 6 messages to the 20 already there, while the pull down below replaces
    // all 26 with the first 20.
    EXPECT_EQ(list->arrayWithData.size(), 26u);
    EXPECT_EQ(requestsTo(kMessagesPath).back()["PageIndex"], 2);
    EXPECT_EQ(requestsTo(kReadPath).size(), 1u);

    pullDown(*list);
    EXPECT_EQ(list->arrayWithData.size(), 20u);
    EXPECT_EQ(requestsTo(kReadPath).size(), 2u);
}

TEST_F(MessagesTest, AFailureOverAListIsSilentAndOfflineNothingIsSent) {
    auto list = open();
    // The fault is set after the first page has arrived, so it hits the request for page two and
    // leaves a filled list on screen.
    server().inject(kMessagesPath, devserver::Fault::dropConnection());
    pullUp(*list);
    EXPECT_FALSE(retryView(*list));
    EXPECT_FALSE(list->footer->isRefreshing());
    EXPECT_EQ(list->arrayWithData.size(), 20u);
    EXPECT_EQ(list->page, 2);

    sys::Reachability::setOverride(false);
    table(*list)->setContentOffset({0, 0});
    // The pull is made without pullDown's settling, so the header must have stopped refreshing by
    // the time the gesture returns.
    ui::pull(table(*list), 200);
    EXPECT_FALSE(list->header->isRefreshing());
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"温馨提示|当前的网络不存在"});
    // The two are the first page and the dropped second one; the offline pull adds none.
    EXPECT_EQ(requestsTo(kMessagesPath).size(), 2u);
}

TEST_F(MessagesTest, RowsAreTheMessageCellsWithIconTitleAndDate) {
    auto list = open();
    EXPECT_EQ(table(*list)->rectForRowAtIndexPath({0, 0}).height(), 56);
    auto cell = std::dynamic_pointer_cast<systemMessageCell>(table(*list)->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    const auto& first = list->arrayWithData[0];
    EXPECT_EQ(cell->lblTitle.lock()->text(), toString(first.NoticeBoardTitle.get()));
    EXPECT_EQ(cell->lblDate.lock()->text(), toString(first.WinningTime.get()));
    EXPECT_EQ(cell->accessoryType(), kit::TableViewCellAccessoryType::DisclosureIndicator);
    // The fetcher counts by address, so one means that this icon was asked for a single time.
    EXPECT_EQ(images->fetchCount(*toString(first.ActivityTypeIconUrl.get())), 1u);

    // A content without a product link comes as it was written.
    bool plain = false;
    for (const auto& message : list->arrayWithData)
        plain = plain || toString(message.NoticeBoardContent.get()) == "会员日活动火热进行中，详情请咨询客服。";
    EXPECT_TRUE(plain);

    // Whatever identifier it is made with, a row is the interface file's cell.
    auto made = systemMessageCell::initWithStyle(kit::TableViewCellStyle::Subtitle, "other");
    ASSERT_TRUE(made && made->lblTitle.lock());
    // The identifier is spelled as the cell reports it, and the "other" passed in has no effect on
    // it.
    EXPECT_EQ(made->reuseIdentifier(), "identifer");
}

// Feeds the list one row for each case and selects them in turn. A row opens a product when its
// jump type is 3, as text or number, and its content holds a product link that can be read.
TEST_F(MessagesTest, OnlyAJumpTypeThreeLinkOpensAProduct) {
    struct Case {
        json jump;
        const char* content;
        const char* product;  // none: nothing opens
        const char* travelClass;
    };
    // The part after AppDetail is the product and the next one picks the travel class: 4 and 5
    // give 自由行, while 2, 3, x or nothing give 跟团游. Escapes are decoded, so %31%32%33 becomes 123,
    // but %zz cannot be and opens nothing. With two links in one text the first wins, 77 and not
    // 88.
    const std::vector<Case> cases = {
        {"3", "http://m.test/AppDetail/123/3", "123", "跟团游"},
        {"3", "http://m.test/AppDetail/123/4", "123", "自由行"},
        {3, "/AppDetail/%31%32%33/5", "123", "自由行"},
        {"3", "/AppDetail/123/x", "123", "跟团游"},
        {"3", "/AppDetail/123", "123", "跟团游"},
        {"3", "/AppDetail/77/2/AppDetail/88/9", "77", "跟团游"},
        {"3", "/AppDetail/%zz/4", nullptr, nullptr},
        {"3", "会员日活动", nullptr, nullptr},
        {"1", "/AppDetail/123/3", nullptr, nullptr},
        {"2", "/AppDetail/123/3", nullptr, nullptr},
        {nullptr, "/AppDetail/123/3", nullptr, nullptr},
    };
    json rows = json::array();
    // Rows keep the order of the cases, so row i on screen can be checked against case i.
    for (const Case& c : cases)
        rows.push_back({{"JumpType", c.jump}, {"NoticeBoardContent", c.content}, {"NoticeBoardTitle", "消息"}});
    server().inject(kMessagesPath, devserver::Fault::replacePayload(
                                   json{{"ErrorMessage", {{"ID", "0"}}}, {"MemberMessageList", rows}}.dump()));
    auto list = open();
    ASSERT_EQ(list->arrayWithData.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].content);
        list->didSelectRowAtIndexPath(*table(*list), {0, static_cast<int>(i)});
        settleAll();
        auto detail = std::dynamic_pointer_cast<DetailScreen>(topScreen());
        if (!cases[i].product) {
            // Nothing was pushed, so the list itself is still on top and there is no screen to pop
            // before the next row.
            EXPECT_EQ(topScreen(), list);
            continue;
        }
        ASSERT_TRUE(detail && detail->service);
        EXPECT_EQ(detail->service->productId, cases[i].product);
        EXPECT_EQ(detail->service->ravoProductClassId, cases[i].travelClass);
        EXPECT_EQ(detail->GAStr, "");
        // The detail screen is popped so that the next selection starts with the list on top
        // again; otherwise a row that opens nothing would fail on the old detail screen.
        navigation->popViewController(false);
        settleAll();
    }
}

}  // namespace
}  // namespace ravo::test
