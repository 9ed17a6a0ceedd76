/*
 * Launches, drives and takes down the whole app for the home and search tests. SetUp prepares only
 * the surroundings, so a test calls launch before it uses the screens or tabs, which are all
 * reached through app. The helpers that move between screens advance the clock past the transition
 * before they return.
 */
#include "HomeSearchTest.h"

#include "api/RVClient.h"
#include "api/mmDAO.h"
#include "home/RVHomeVC.h"
#include "home/RVListPageVC.h"
#include "home/RVSearchVC.h"
#include "kit/AlertView.h"
#include "kit/Application.h"
#include "kit/FakeImageFetcher.h"
#include "kit/ImageLoader.h"
#include "kit/NavigationController.h"
#include "kit/TabBarController.h"
#include "startup/AppDelegate.h"
#include "startup/AppMain.h"
#include "support/UiDriver.h"
#include "sys/RunLoop.h"
#include "sys/UserDefaults.h"

namespace ravo::test {

namespace ui = test::ui;

void HomeSearchTest::SetUp() {
    AppTest::SetUp();
    kit::Application::shared().reset();
    auto fetcher = std::make_shared<kit::FakeImageFetcher>();
    fetcher->timing = kit::FakeImageFetcher::Timing::Held;
    kit::ImageLoader::shared().setFetcher(fetcher);
}

void HomeSearchTest::TearDown() {
    // Lets queued work finish while the app it may refer to still exists; only then is the app
    // released.
    runUntilIdle();
    app.reset();
    kit::Application::shared().reset();
    AppTest::TearDown();
    sys::RunLoop::main().reset();
}

void HomeSearchTest::launch() {
    runUntilIdle();
    app.reset();
    kit::Application::shared().reset();
    restartApp();
    // Renews the defaults object but not what is stored: a history written before a launch is read
    // back after it.
    sys::UserDefaults::resetStandard();
    app = startApplication();
    settleRequests();
}

void HomeSearchTest::settleRequests() {
    advance(0.5);
    AppTest::settleRequests();
}

std::shared_ptr<RVHomeVC> HomeSearchTest::home() const {
    return app->homeVC;
}

std::shared_ptr<RVSearchVC> HomeSearchTest::search() const {
    return app->searchVC;
}

std::shared_ptr<kit::NavigationController> HomeSearchTest::navigationOfTab(int index) const {
    // An index beyond the tabs throws from at().
    return std::dynamic_pointer_cast<kit::NavigationController>(app->tabBar->viewControllers().at(index));
}

std::shared_ptr<RVListPageVC> HomeSearchTest::listOnTab(int index) const {
    // Null when anything other than a list is on top, which tests use to show that no list was
    // opened.
    return std::dynamic_pointer_cast<RVListPageVC>(navigationOfTab(index)->topViewController());
}

void HomeSearchTest::selectTab(int index) {
    app->tabBar->selectTabByUser(index);
    advance(0.5);
    settle();
}

void HomeSearchTest::goBack(int tab) {
    navigationOfTab(tab)->popViewController(true);
    advance(0.5);
    settle();
}

void HomeSearchTest::expectOfflineAlert() {
    const auto shown = ui::alerts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->title(), "温馨提示");
    EXPECT_EQ(shown[0]->message(), "当前暂无网络");
    ASSERT_EQ(shown[0]->numberOfButtons(), 1);
    EXPECT_EQ(shown[0]->buttonTitleAtIndex(0), "确定");
    // Answering the alert leaves none behind, so the helper can be called again in the same test.
    EXPECT_TRUE(ui::tapAlertButton(shown[0], "确定"));
    settle();
}

}  // namespace ravo::test
