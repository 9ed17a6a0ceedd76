// Sign-out in the running app: from the My tab's settings back to a signed-out My page, an
// emptied history, and a history tab that asks for a login again.
#include <memory>
#include <string>

#include "account/RVHistoryListVC.h"
#include "account/RVLoginVC.h"
#include "account/RVMyHomeVC.h"
#include "foundation/RVClient.h"
#include "kit/AlertView.h"
#include "kit/Application.h"
#include "kit/NavigationController.h"
#include "kit/TabBarController.h"
#include "startup/AppDelegate.h"
#include "startup/AppMain.h"
#include "support/UiDriver.h"
#include "support/app/AppTest.h"
#include "sys/RunLoop.h"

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

    std::shared_ptr<AppDelegate> app;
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

}  // namespace
}  // namespace ravo
