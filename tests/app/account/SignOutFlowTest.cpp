// Sign-out in the running app: from the My tab's settings back to a signed-out My page, an
// emptied history, and a history tab that asks for a login again.
#include <memory>
#include <string>

#include "account/RVChangePassWordVC.h"
#include "account/RVChangePasswrodCel.h"
#include "account/RVHistoryListVC.h"
#include "account/RVLoginVC.h"
#include "account/RVMyHomeVC.h"
#include "api/RVClient.h"
#include "api/RVMyHomeService.h"
#include "api/RVUserInfo.h"
#include "gfx/Image.h"
#include "kit/AlertView.h"
#include "kit/Application.h"
#include "kit/ImageCache.h"
#include "kit/ImageLoader.h"
#include "kit/NavigationController.h"
#include "kit/TabBarController.h"
#include "kit/TableView.h"
#include "kit/TextField.h"
#include "net/Cookie.h"
#include "net/CookieStore.h"
#include "net/Response.h"
#include "net/URL.h"
#include "net/URLCache.h"
#include "parts/RVBaseImageView.h"
#include "startup/AppDelegate.h"
#include "startup/AppMain.h"
#include "support/UiDriver.h"
#include "support/app/AppTest.h"
#include "sys/RunLoop.h"
#include "sys/SerialQueue.h"

namespace ravo {
namespace {

namespace ui = test::ui;

class SignOutFlowTest : public test::AppTest {
protected:
    void TearDown() override {
        runUntilIdle();
        app.reset();
        kit::Application::shared().reset();
        AppTest::TearDown();
        sys::RunLoop::main().reset();
    }

    void pump() {
        settleRequests();
        advance(0.5);
        settle();
    }

    std::shared_ptr<kit::ViewController> rootOfTab(int index) {
        auto tab =
            std::dynamic_pointer_cast<kit::NavigationController>(app->tabBar->viewControllers().at(index));
        return tab->viewControllers().front();
    }

    // Signs in on the login screen the history tab's gate shows, as a user would.
    void signInThroughHistory(const std::string& user, const std::string& password) {
        app->tabBar->selectTabByUser(2);
        pump();
        auto gate = std::dynamic_pointer_cast<kit::NavigationController>(app->tabBar->presentedViewController());
        ASSERT_TRUE(gate);
        auto login = std::dynamic_pointer_cast<RVLoginVC>(gate->topViewController());
        ASSERT_TRUE(login);
        login->loginWithUserName(user, password);
        ASSERT_TRUE(runUntil([] { return RVClient::shareInstance()->userInfo.has_value(); }));
        pump();
    }

    // Leaves the session from the settings of the My tab: by "退出登录", or by a password change,
    // which ends on a login screen where `nextUser` signs in.
    void leave(bool byPasswordChange, const std::string& nextUser, const std::string& nextPassword) {
        app->tabBar->selectTabByUser(4);
        pump();
        ASSERT_TRUE(ui::tapText("系统设置"));
        pump();
        if (!byPasswordChange) {
            ASSERT_TRUE(ui::tapText("退出登录"));
            pump();
            ASSERT_TRUE(ui::tapAlertButton(ui::alerts().at(0), "确定"));
            pump();
            leftBehind();
            signInThroughHistory(nextUser, nextPassword);
            return;
        }
        ASSERT_TRUE(ui::tapText("修改密码"));
        pump();
        auto tab = std::dynamic_pointer_cast<kit::NavigationController>(app->tabBar->selectedViewController());
        auto change = std::dynamic_pointer_cast<RVChangePassWordVC>(tab->topViewController());
        ASSERT_TRUE(change);
        const char* texts[] = {kDemoPassword, "newpass1", "newpass1"};
        for (int row = 0; row < 3; ++row) {
            auto cell = std::dynamic_pointer_cast<RVChangePasswrodCel>(
                change->myTableView.lock()->cellForRowAtIndexPath(kit::IndexPath::forRow(row, 0)));
            ASSERT_TRUE(cell);
            cell->txtRight.lock()->setText(texts[row]);
        }
        change->onclickSubmit();
        pump();
        for (const auto& alert : ui::alerts()) ui::tapAlertButton(alert, alert->buttonTitleAtIndex(0));
        leftBehind();
        auto gate = std::dynamic_pointer_cast<kit::NavigationController>(tab->presentedViewController());
        ASSERT_TRUE(gate);
        auto login = std::dynamic_pointer_cast<RVLoginVC>(gate->topViewController());
        ASSERT_TRUE(login);
        login->loginWithUserName(nextUser, nextPassword);
        ASSERT_TRUE(runUntil([] { return RVClient::shareInstance()->userInfo.has_value(); }));
        pump();
    }

    // What the last user left on this device, right after leaving: nothing.
    void leftBehind() {
        const auto client = RVClient::shareInstance();
        EXPECT_FALSE(client->UserID || client->RavoToken || client->userInfo);
        EXPECT_TRUE(net::CookieStore::shared()->cookies().empty());
        EXPECT_EQ(net::URLCache::shared()->count(), 0u);
        EXPECT_TRUE(RVUserInfo::filter(std::nullopt, {}, 0, 0).empty());
        EXPECT_FALSE(kit::ImageLoader::shared().cache().disk().data(avatar));
        auto page = std::dynamic_pointer_cast<RVMyHomeVC>(rootOfTab(4));
        EXPECT_FALSE(page->service->imagePhoto);
        EXPECT_TRUE(std::dynamic_pointer_cast<RVHistoryListVC>(rootOfTab(2))->historyList.empty());
    }

    // One user's session as the agency's pages and the My page leave it: history rows seen, a photo
    // picked, the web pages' cookies and cached pages.
    void useTheApp() {
        signInThroughHistory(kDemoUser, kDemoPassword);
        ASSERT_FALSE(std::dynamic_pointer_cast<RVHistoryListVC>(rootOfTab(2))->historyList.empty());
        ASSERT_FALSE(RVUserInfo::filter(std::nullopt, {}, 0, 0).empty());
        const auto head = net::URL::fromString(RVClient::shareInstance()->userInfo->headImg().value_or(""));
        ASSERT_TRUE(head);
        avatar = head->absoluteString();
        kit::ImageLoader::shared().cache().disk().store(avatar, "avatar bytes");
        auto page = std::dynamic_pointer_cast<RVMyHomeVC>(rootOfTab(4));
        photo = gfx::Image::blank(30, 30);
        page->service->imagePhoto = photo;
        net::CookieStore::shared()->setCookie(*net::Cookie::make({"127.0.0.1", "/", "appUser", "userId=10086", {}}));
        net::Response cached;
        cached.status = 200;
        cached.body = "<html>ravo_demo</html>";
        net::URLCache::shared()->storeCachedResponse(*net::URL::fromString("http://127.0.0.1/touch_one"), cached);
    }

    void nextUserAfterLeaving(bool byPasswordChange) {
        kit::Application::shared().reset();
        app = startApplication();
        pump();
        useTheApp();
        leave(byPasswordChange, "traveller_li", "li2015");
        EXPECT_EQ(RVClient::shareInstance()->UserID, "10087");
        app->tabBar->selectTabByUser(2);
        pump();
        EXPECT_TRUE(std::dynamic_pointer_cast<RVHistoryListVC>(rootOfTab(2))->historyList.empty());
        app->tabBar->selectTabByUser(4);
        pump();
        auto page = std::dynamic_pointer_cast<RVMyHomeVC>(rootOfTab(4));
        page->navigationController()->popToRootViewController(false);
        pump();
        EXPECT_NE(page->imageWithPhoto.lock()->image(), photo);
    }

    std::shared_ptr<AppDelegate> app;
    gfx::ImagePtr photo;
    std::string avatar;
};

TEST_F(SignOutFlowTest, AfterSignOutTheMyPageShowsTheLoginButtonAndTheHistoryTabAsksForALogin) {
    kit::Application::shared().reset();
    app = startApplication();
    pump();
    // Signed in through the history tab's login gate, as a user would.
    app->tabBar->selectTabByUser(2);
    pump();
    auto gate = std::dynamic_pointer_cast<kit::NavigationController>(app->tabBar->presentedViewController());
    ASSERT_TRUE(gate);
    auto login = std::dynamic_pointer_cast<RVLoginVC>(gate->topViewController());
    ASSERT_TRUE(login);
    login->loginWithUserName(kDemoUser, kDemoPassword);
    ASSERT_TRUE(runUntil([] { return RVClient::shareInstance()->userInfo.has_value(); }));
    pump();
    EXPECT_EQ(app->tabBar->selectedIndex(), 2);
    auto history = std::dynamic_pointer_cast<RVHistoryListVC>(rootOfTab(2));
    ASSERT_TRUE(history);
    ASSERT_FALSE(history->historyList.empty());

    app->tabBar->selectTabByUser(4);
    pump();
    auto page = std::dynamic_pointer_cast<RVMyHomeVC>(rootOfTab(4));
    ASSERT_TRUE(page->userInfoView.lock() && ui::isShown(*page->userInfoView.lock()));
    ASSERT_TRUE(ui::tapText("系统设置"));
    pump();
    ASSERT_TRUE(ui::tapText("退出登录"));
    pump();
    const auto alerts = ui::alerts();
    ASSERT_EQ(alerts.size(), 1u);
    ASSERT_TRUE(ui::tapAlertButton(alerts[0], "确定"));
    pump();
    EXPECT_EQ(page->navigationController()->topViewController(), page);
    EXPECT_TRUE(ui::isShown(*page->loginView.lock()));
    EXPECT_FALSE(ui::isShown(*page->userInfoView.lock()));
    EXPECT_TRUE(history->historyList.empty());
    EXPECT_FALSE(RVClient::shareInstance()->RavoToken);

    app->tabBar->selectTabByUser(2);
    pump();
    EXPECT_EQ(app->tabBar->selectedIndex(), 4);
    auto presented =
        std::dynamic_pointer_cast<kit::NavigationController>(app->tabBar->presentedViewController());
    ASSERT_TRUE(presented);
    EXPECT_TRUE(kit::isMemberOf<RVLoginVC>(presented->topViewController().get()));
}

// The My page's request for the user's record, answered late, brings the user who signed out
// back neither into the session nor into the store: a reply that comes after the sign-out, one
// whose store write lands after it, one that comes once the next user has signed in.
TEST_F(SignOutFlowTest, ALateUserRecordBringsNobodyBack) {
    enum class Late { Reply, StoreWrite, ReplyAfterNextSignIn };
    for (const Late late : {Late::Reply, Late::StoreWrite, Late::ReplyAfterNextSignIn}) {
        SCOPED_TRACE(static_cast<int>(late));
        restartApp();
        kit::Application::shared().reset();
        app = startApplication();
        pump();
        useTheApp();
        holdReply("/Api/MobileUser500/GetIndexUser");
        app->tabBar->selectTabByUser(4);
        pump();
        ASSERT_TRUE(ui::tapText("系统设置"));
        pump();
        ASSERT_TRUE(ui::tapText("退出登录"));
        pump();
        const auto alert = ui::alerts().at(0);
        // Answered now, its profile is written once the store's fetch lands, after the sign-out.
        if (late == Late::StoreWrite) {
            ASSERT_TRUE(releaseReply());
        }
        ASSERT_TRUE(ui::tapAlertButton(alert, "确定"));
        if (late == Late::Reply) {
            ASSERT_TRUE(releaseReply());
        }
        pump();
        // Its profile's store fetch has come back.
        ASSERT_TRUE(runUntil([] { return sys::SerialQueue::busyCount() == 0; }));
        settle();
        leftBehind();
        if (late != Late::ReplyAfterNextSignIn) continue;
        signInThroughHistory("traveller_li", "li2015");
        ASSERT_TRUE(releaseReply());
        pump();
        ASSERT_TRUE(runUntil([] { return sys::SerialQueue::busyCount() == 0; }));
        settle();
        const auto client = RVClient::shareInstance();
        EXPECT_EQ(client->UserID, "10087");
        ASSERT_TRUE(client->userInfo);
        EXPECT_EQ(client->userInfo->userName(), "traveller_li");
        const auto stored = RVUserInfo::filter(std::nullopt, {}, 0, 0);
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored.front().userName(), "traveller_li");
    }
}

// Whichever way the last user left, the next user on this device finds nothing of theirs: no
// history rows, not their photo, no cookies or cached pages of the agency's pages.
TEST_F(SignOutFlowTest, AfterSignOutTheNextUserFindsNothingOfTheLast) {
    nextUserAfterLeaving(false);
}

TEST_F(SignOutFlowTest, AfterAPasswordChangeTheNextUserFindsNothingOfTheLast) {
    nextUserAfterLeaving(true);
}

}  // namespace
}  // namespace ravo
