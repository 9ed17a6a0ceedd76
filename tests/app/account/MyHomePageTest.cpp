// The My page: its two headers and badges, the menu and what each row and header action opens
// (offline, through the login gate, signed in), the call sheet and the picked photo.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "AccountTest.h"
#include "account/MyRavoListCell.h"
#include "account/RVDyqVC.h"
#include "account/RVFeedBack.h"
#include "account/RVLoginVC.h"
#include "account/RVMyAttentionVC.h"
#include "account/RVMyHomeVC.h"
#include "account/RVPromistVC.h"
#include "account/RVSystemMessageVC.h"
#include "account/RVSystemSettingVC.h"
#include "account/RVUserInfoVC.h"
#include "api/RVClient.h"
#include "api/RVMyHomeService.h"
#include "gfx/Canvas.h"
#include "gfx/Image.h"
#include "kit/AlertView.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/Renderer.h"
#include "kit/ScrollView.h"
#include "kit/TableView.h"
#include "kit/TextFit.h"
#include "kit/URLOpener.h"
#include "kit/Window.h"
#include "orders/RVHotelCommonVC.h"
#include "orders/RVOrderListVC.h"
#include "parts/RVBaseImageView.h"
#include "support/UiDriver.h"
#include "sys/Device.h"
#include "sys/NotificationCenter.h"
#include "sys/Reachability.h"

namespace ravo {
namespace {

namespace ui = test::ui;

// Puts the My page on a navigation stack and taps its texts as a user would, then checks the
// screen on top, the alerts, the header and the requests sent. A test signs in before showPage
// when it needs a user, because the header is chosen as the page appears. Going to another screen
// and calling backToPage makes the page appear again, which refreshes its record. Two pieces of
// state are shared: the RVClient singleton with the session's user and counts, and page->service,
// which the page hands to several of the screens it pushes. Tests change both directly to set up a
// case.
constexpr const char* kUserInfoPath = "/Api/MobileUser500/GetIndexUser";

class MyHomePageTest : public test::AccountTest {
protected:
    // Shows the page and, with a user signed in, waits until its own refresh has ended. Otherwise
    // a late reply could overwrite counts that a test sets itself.
    void showPage() {
        const auto client = RVClient::shareInstance();
        // The page's own refresh of the user's record ends by setting the counts.
        const bool refreshes = client->UserID && !client->UserID->empty();
        // A marker that no count would equal: the wait below ends when the reply puts the real
        // count in its place. With nobody signed in there is no request, so neither the marker nor
        // the wait is used.
        if (refreshes) client->NoPay = "refreshing";
        page = std::make_shared<RVMyHomeVC>();
        stack = std::make_shared<kit::NavigationController>(page);
        window->setRootViewController(stack);
        // As at start-up: the white view under everything, the backdrop goes above it.
        window->insertSubview(std::make_shared<kit::View>(window->bounds()), 0);
        pump();
        if (refreshes) {
            ASSERT_TRUE(runUntil([&] { return client->NoPay != "refreshing"; }));
        }
        settle();
    }

    // A view that no longer exists counts as not shown.
    bool shown(const std::weak_ptr<kit::View>& view) {
        auto locked = view.lock();
        return locked && ui::isShown(*locked);
    }

    std::shared_ptr<kit::ViewController> top() { return stack->topViewController(); }

    // The texts of the screen as drawn that cannot be read.
    std::vector<std::string> unreadable() {
        // Draws the whole screen and keeps just the faults of the unreadable kind. Returning
        // descriptions instead of a count makes a failed comparison with the empty list print the
        // texts concerned.
        std::vector<std::string> texts;
        for (const auto& fault : kit::TextFit::check(kit::Renderer::drawScreen(2))) {
            if (fault.kind == kit::TextFault::Kind::Unreadable) texts.push_back(kit::TextFit::describe(fault));
        }
        return texts;
    }

    // Leaves the pushed screen, so the page shows again.
    void backToPage() {
        stack->popToRootViewController(false);
        pump();
    }

    // The login is presented in a navigation stack of its own, so it is found through that stack's
    // top screen. The result is null when nothing is presented or another screen is on top.
    std::shared_ptr<RVLoginVC> presentedLogin() {
        auto presented =
            std::dynamic_pointer_cast<kit::NavigationController>(stack->presentedViewController());
        return presented ? std::dynamic_pointer_cast<RVLoginVC>(presented->topViewController()) : nullptr;
    }

    std::shared_ptr<RVMyHomeVC> page;
    std::shared_ptr<kit::NavigationController> stack;
};

TEST_F(MyHomePageTest, SignedOutItShowsOnlyTheLoginButtonAndTheEightRowsWithoutScrolling) {
    showPage();
    EXPECT_TRUE(stack->isNavigationBarHidden());
    EXPECT_TRUE(shown(page->loginView));
    EXPECT_FALSE(shown(page->userInfoView));
    EXPECT_FALSE(shown(page->lblNoPayNum));
    EXPECT_FALSE(shown(page->lblNoEvaluate));
    auto menu = page->tableviewWithRavo.lock();
    ASSERT_TRUE(menu);
    // Three sections of 2, 4 and 2 rows make the eight titles looked for below.
    ASSERT_EQ(menu->numberOfSections(), 3);
    EXPECT_EQ(menu->numberOfRowsInSection(0), 2);
    EXPECT_EQ(menu->numberOfRowsInSection(1), 4);
    EXPECT_EQ(menu->numberOfRowsInSection(2), 2);
    EXPECT_EQ(menu->frame().height(), 421);
    EXPECT_FALSE(menu->isScrollEnabled());
    // The page's root view is itself the scroll view, and the unchecked cast relies on that.
    EXPECT_EQ(std::static_pointer_cast<kit::ScrollView>(page->view())->contentSize().height, 707);
    for (const char* title :
         {"全部订单", "抵用券", "我的关注", "常用旅客", "意见反馈", "客服电话:", "系统消息", "系统设置"})
        EXPECT_TRUE(ui::findShownLabel(title)) << title;
    EXPECT_TRUE(ui::findShownLabel("400-000-0000"));
    // The header's white texts read over the backdrop, which the stack leaves showing.
    EXPECT_EQ(unreadable(), std::vector<std::string>{});
    // The page gives every row an empty count: no row shows a badge.
    for (const auto& cell : menu->visibleCells()) {
        auto row = std::dynamic_pointer_cast<MyRavoListCell>(cell);
        ASSERT_TRUE(row);
        EXPECT_TRUE(row->stateNumberLabel.lock()->isHidden());
    }
    // All eight rows are visible without scrolling. It also shows that the badge loop above went
    // over the full menu and not over an empty list.
    EXPECT_EQ(menu->visibleCells().size(), 8u);
    // With nobody signed in the page has no record to ask for.
    EXPECT_TRUE(server().requestsTo(kUserInfoPath).empty());
    // The backdrop lies between the window's first view and the rest while the page shows.
    ASSERT_GE(window->subviews().size(), 2u);
    EXPECT_EQ(window->subviews()[1], page->bgView);
    EXPECT_EQ(page->GAStr, "启动页->首页->我的");
}

TEST_F(MyHomePageTest, SignedInItShowsTheUserAndRefreshesTheRecordOnEveryAppearance) {
    signInDemo();
    showPage();
    EXPECT_FALSE(shown(page->loginView));
    EXPECT_TRUE(shown(page->userInfoView));
    EXPECT_EQ(page->lblNickName.lock()->text(), "张悦");
    EXPECT_EQ(page->lblLevel.lock()->text(), "3金卡会员");
    EXPECT_EQ(page->lblCoin.lock()->text(), "Ravo币:350.00个");
    EXPECT_EQ(unreadable(), std::vector<std::string>{});
    // The demo user has unpaid orders and travelled ones to comment on.
    const auto client = RVClient::shareInstance();
    // The dereference in the next check needs a count in the session, which showPage has waited
    // for.
    EXPECT_TRUE(shown(page->lblNoPayNum));
    EXPECT_EQ(page->lblNoPayNum.lock()->text(), *client->NoPay);
    EXPECT_EQ(server().requestsTo(kUserInfoPath).size(), 2u);  // the sign-in's and the page's

    // Any pushed screen would do here: the return makes the page appear again, which brings the
    // record requests from two to three.
    ASSERT_TRUE(ui::tapText("系统设置"));
    pump();
    backToPage();
    EXPECT_EQ(server().requestsTo(kUserInfoPath).size(), 3u);
}

// Both counts are set in the session and setUserInfos is called directly. A new appearance would
// ask for the record and replace the values under test.
TEST_F(MyHomePageTest, EachBadgeShowsItsCountTextOnlyWhenItReadsAsANumberOtherThanZero) {
    signInDemo();
    showPage();
    struct Case {
        std::optional<std::string> count;
        bool shown;
    };
    // The absent count and the text that is no number are treated like zero. The one case that
    // shows comes last, so both badges must turn from hidden to shown.
    const std::vector<Case> cases = {
        {"0", false}, {"", false}, {std::nullopt, false}, {"abc", false}, {"12", true}};
    const auto client = RVClient::shareInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count.value_or("(absent)"));
        client->NoPay = c.count;
        client->NoEvaluate = c.count;
        page->setUserInfos();
        settle();
        for (const auto& badge : {page->lblNoPayNum.lock(), page->lblNoEvaluate.lock()}) {
            EXPECT_EQ(ui::isShown(*badge), c.shown);
            if (c.shown) {
                EXPECT_EQ(badge->text(), "12");
            }
        }
    }
    // The two badges differ in background: the evaluation badge is red, the payment one is not.
    EXPECT_EQ(page->lblNoEvaluate.lock()->backgroundColor(), gfx::Color::redColor());
    EXPECT_NE(page->lblNoPayNum.lock()->backgroundColor(), gfx::Color::redColor());
}

TEST_F(MyHomePageTest, OfflineOnlyTheHotlineAndTheSettingsOpen) {
    signInDemo();
    showPage();
    // Set after showPage, so the page is complete and its user shown before the taps begin.
    sys::Reachability::setOverride(false);
    // The list mixes menu rows with header actions; its last entry is the nickname shown in the
    // header.
    for (const char* title : {"全部订单", "抵用券", "我的关注", "常用旅客", "意见反馈", "系统消息", "待付款",
                              "待评价", "Ravo承诺", "张悦"}) {
        SCOPED_TRACE(title);
        ASSERT_TRUE(ui::tapText(title));
        pump();
        EXPECT_EQ(alertTexts(), std::vector<std::string>{"温馨提示/当前暂无网络"});
        // The tap must open nothing. The alert is then dismissed so that the next case reads its
        // own alert alone.
        EXPECT_EQ(top(), page);
        dismissAlerts();
    }
    ASSERT_TRUE(ui::tapText("客服电话:"));
    pump();
    EXPECT_TRUE(ui::findShownLabel("拨打电话（400-000-0000）"));
    // The call sheet has to be closed before the settings row below it can be tapped.
    ASSERT_TRUE(ui::tapText("取消"));
    pump();
    ASSERT_TRUE(ui::tapText("系统设置"));
    pump();
    EXPECT_TRUE(kit::isMemberOf<RVSystemSettingVC>(top().get()));
}

TEST_F(MyHomePageTest, SignedInEveryRowAndHeaderActionPushesItsScreenWithItsBreadcrumb) {
    signInDemo();
    showPage();
    // isExpected tests the type of the pushed screen. sharesService says whether that screen works
    // on the page's own service object or on one of its own.
    struct Case {
        const char* tap;
        std::function<bool(kit::ViewController*)> isExpected;
        std::optional<std::string> crumb;  // none: the screen keeps its own (empty)
        bool sharesService;
    };
    const std::string me = "启动页->首页->我的";
    const std::vector<Case> cases = {
        {"全部订单", [](auto* c) { return kit::isMemberOf<RVOrderListVC>(c); }, me + "->全部订单", true},
        // The voucher page is handed the My page's own breadcrumb and adds its name itself.
        {"抵用券", [](auto* c) { return kit::isMemberOf<RVDyqVC>(c); }, me + "->抵用券", false},
        {"我的关注", [](auto* c) { return kit::isMemberOf<RVMyAttentionVC>(c); }, me + "->我的关注", true},
        {"常用旅客", [](auto* c) { return kit::isMemberOf<RVHotelCommonVC>(c); }, me + "->常用旅客", true},
        {"意见反馈", [](auto* c) { return kit::isMemberOf<RVFeedBack>(c); }, me + "->意见反馈", true},
        {"系统消息", [](auto* c) { return kit::isMemberOf<RVSystemMessageVC>(c); }, me + "->系统消息", true},
        {"系统设置", [](auto* c) { return kit::isMemberOf<RVSystemSettingVC>(c); }, me + "->系统设置", true},
        {"待付款", [](auto* c) { return kit::isMemberOf<RVOrderListVC>(c); }, me + "->待付款", true},
        {"待评价", [](auto* c) { return kit::isMemberOf<RVOrderListVC>(c); }, me + "->待评价", true},
        {"Ravo承诺", [](auto* c) { return kit::isMemberOf<RVPromistVC>(c); }, std::nullopt, false},
        {"张悦", [](auto* c) { return kit::isMemberOf<RVUserInfoVC>(c); }, std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tap);
        ASSERT_TRUE(ui::tapText(c.tap));
        pump();
        // The cast gives access to GAStr, which the base class of these screens holds.
        auto screen = std::dynamic_pointer_cast<RVBaseVC>(top());
        ASSERT_TRUE(screen);
        EXPECT_TRUE(c.isExpected(screen.get()));
        EXPECT_TRUE(screen->hidesBottomBarWhenPushed());
        // A case without a breadcrumb expects the screen's to be empty.
        EXPECT_EQ(screen->GAStr, c.crumb.value_or(""));
        // Filled for the four screen types cast to below. For the others it stays null and
        // sharesService is not compared.
        std::shared_ptr<RVMyHomeService> service;
        if (auto orders = std::dynamic_pointer_cast<RVOrderListVC>(screen)) service = orders->service;
        if (auto vouchers = std::dynamic_pointer_cast<RVDyqVC>(screen)) service = vouchers->service;
        if (auto profile = std::dynamic_pointer_cast<RVUserInfoVC>(screen)) service = profile->service;
        if (auto settings = std::dynamic_pointer_cast<RVSystemSettingVC>(screen)) service = settings->service;
        if (service) {
            // Compares the pointers, so a second service with the same content would not count as
            // shared.
            EXPECT_EQ(service == page->service, c.sharesService);
        }
        backToPage();
    }
    // 待评价 is the last order list in the table and sets state 3. The two screens opened after it
    // leave that value alone.
    EXPECT_EQ(page->service->orderState, 3u);  // the last order list opened
}

TEST_F(MyHomePageTest, TheOrderListsTakeTheirStateFromThePagesService) {
    signInDemo();
    showPage();
    // The state chooses which orders are listed: 1 unpaid, 2 all, 3 awaiting a comment. The title
    // equals the tapped text except for all orders, where the screen reads 我的订单.
    for (const auto& [tap, state, title] : std::vector<std::tuple<const char*, std::uint64_t, const char*>>{
             {"待付款", 1, "待付款"}, {"全部订单", 2, "我的订单"}, {"待评价", 3, "待评价"}}) {
        ASSERT_TRUE(ui::tapText(tap));
        pump();
        EXPECT_EQ(page->service->orderState, state) << tap;
        EXPECT_EQ(top()->title(), title);
        // Puts an empty list in place as if one had been loaded. Without it the check below could
        // pass because there was nothing to forget.
        page->service->orderList.emplace();
        backToPage();
        // Every appearance forgets the order list last loaded.
        EXPECT_FALSE(page->service->orderList);
    }
}

TEST_F(MyHomePageTest, SignedOutAllOrdersAsksForALoginThenPushesTheListOfAllOrders) {
    showPage();
    ASSERT_TRUE(ui::tapText("全部订单"));
    pump();
    auto login = presentedLogin();
    ASSERT_TRUE(login);
    EXPECT_EQ(top(), page);
    // Cleared between the tap and the login, so the 2 found at the end must have been set when the
    // login completed and not when the row was tapped.
    page->service->orderState = 0;
    logInOn(*login, kDemoUser, kDemoPassword);
    // The login has closed and the list that was asked for before it is pushed without a second
    // tap.
    EXPECT_FALSE(stack->presentedViewController());
    EXPECT_TRUE(kit::isMemberOf<RVOrderListVC>(top().get()));
    EXPECT_EQ(page->service->orderState, 2u);
}

TEST_F(MyHomePageTest, TheLoginButtonOnlyPresentsTheLoginAndTheHeaderChangesOnTheNextAppearance) {
    showPage();
    ASSERT_TRUE(ui::tapText("登录"));
    pump();
    auto login = presentedLogin();
    ASSERT_TRUE(login);
    logInOn(*login, kDemoUser, kDemoPassword);
    // Unlike a menu row, the button has no screen to go on to: the page itself stays on top and
    // shows the user once the login has gone.
    EXPECT_EQ(top(), page);
    EXPECT_TRUE(shown(page->userInfoView));
    EXPECT_FALSE(shown(page->loginView));
}

// An empty user id names nobody: every row that needs a user asks for the login first.
TEST_F(MyHomePageTest, AnEmptyUserIdCountsAsSignedOut) {
    // The id is present but empty, which differs from an absent one. A test for presence alone
    // would take this for a signed-in user.
    RVClient::shareInstance()->UserID = "";
    showPage();
    EXPECT_TRUE(shown(page->loginView));
    for (const char* row : {"待评价", "抵用券"}) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(ui::tapText(row));
        pump();
        EXPECT_TRUE(presentedLogin());
        EXPECT_EQ(top(), page);
        // The login must be closed before the next row can be tapped.
        stack->dismissViewController(false);
        pump();
    }
}

TEST_F(MyHomePageTest, TheHotlineRowDialsOnAPhoneOnly) {
    showPage();
    // Copies the device's facts and changes the model alone, so the rest stays as the test set-up
    // has it.
    auto facts = sys::Device::facts();
    facts.model = "iPad";
    sys::Device::setFacts(facts);
    ASSERT_TRUE(ui::tapText("客服电话:"));
    pump();
    ASSERT_TRUE(ui::tapText("拨打电话（400-000-0000）"));
    pump();
    // The title of this alert holds the number, so it can be read and dialled elsewhere; the slash
    // separates title and message.
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"客服电话为: 400-000-0000/本设备不支持电话功能"});
    EXPECT_TRUE(kit::URLOpener::shared().openedURLs().empty());
}

TEST_F(MyHomePageTest, AFailedRecordRefreshLeavesTheHeaderAsItWas) {
    signInDemo();
    showPage();
    const std::string name = page->lblNickName.lock()->text();
    // A blank screen is pushed only so that leaving it makes the page appear again.
    stack->pushViewController(std::make_shared<kit::ViewController>(), false);
    pump();
    sys::Reachability::setOverride(false);
    // The refusal comes as an ErrorMessage in the reply. It is injected after showPage, so it
    // meets the request made on the return.
    server().inject(kUserInfoPath, devserver::Fault::replacePayload(
                                       R"({"ErrorMessage":{"ID":"1","Message":"会话已过期"}})"));
    // Changes the name in the session's record, not on the server. The header can show 改名 only if
    // it is filled from that record and the failed reply has replaced nothing.
    RVClient::shareInstance()->userInfo->setValue("realName", "改名");
    backToPage();
    // Requested without a network test; its failure shows nothing.
    EXPECT_EQ(server().requestsTo(kUserInfoPath).size(), 3u);
    EXPECT_TRUE(alertTexts().empty());
    EXPECT_EQ(page->lblNickName.lock()->text(), "改名");
}

TEST_F(MyHomePageTest, APhotoPickedOnTheProfileShowsInsteadOfTheRemoteOne) {
    signInDemo();
    showPage();
    auto photo = gfx::Image::blank(8, 8);
    // The photo goes straight into the service object that the page shares with the profile
    // screen, in place of a real pick there.
    page->service->imagePhoto = photo;
    stack->pushViewController(std::make_shared<kit::ViewController>(), false);
    pump();
    backToPage();
    // Compares the image objects themselves, so a different picture of the same size would fail.
    EXPECT_EQ(page->imageWithPhoto.lock()->image(), photo);
}

TEST_F(MyHomePageTest, OtherLoginShowsTheSignedOutHeaderAndEndsWithThePage) {
    signInDemo();
    showPage();
    sys::NotificationCenter::defaultCenter().post("otherLogin");
    // The post alone must change the header: no screen is pushed or left here, so the page does
    // not appear anew.
    settle();
    EXPECT_TRUE(shown(page->loginView));
    EXPECT_FALSE(shown(page->userInfoView));
    EXPECT_FALSE(shown(page->lblNoPayNum));

    std::weak_ptr<RVMyHomeVC> gone = page;
    // The window's root, the page and the stack must all be let go before the weak pointer can
    // expire.
    window->setRootViewController(
        std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>()));
    page.reset();
    stack.reset();
    pump();
    ASSERT_TRUE(gone.expired());
    // Nothing is compared after this post. It passes when no observer of the destroyed page is
    // left to be called.
    sys::NotificationCenter::defaultCenter().post("otherLogin");
}

}  // namespace
}  // namespace ravo
