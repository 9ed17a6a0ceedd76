// The settings: the two layouts, rating, the about page, the password change and sign-out.
#include <string>
#include <vector>

#include "AccountTest.h"
#include "account/RVAboutRavoVC.h"
#include "account/RVChangePassWordVC.h"
#include "account/RVHistoryListVC.h"
#include "account/RVSystemSettingVC.h"
#include "api/RVClient.h"
#include "api/RVLoginModel.h"
#include "api/RVMyHomeService.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/TableView.h"
#include "kit/URLOpener.h"
#include "net/Cookie.h"
#include "net/CookieStore.h"
#include "support/UiDriver.h"
#include "sys/Device.h"
#include "sys/Reachability.h"

namespace ravo {
namespace {

namespace ui = test::ui;

// The layout depends on whether a user is signed in when the table is filled, so tests sign in
// before openSettings() unless they want the signed-out form. From there they tap rows by their
// text and check the stack, the alerts, the opened addresses or the session.
class SettingsTest : public test::AccountTest {
protected:
    std::shared_ptr<RVSystemSettingVC> openSettings() {
        auto settings = std::make_shared<RVSystemSettingVC>(std::make_shared<RVMyHomeService>());
        // Set before opening because the screens pushed from here extend it: "我的->系统设置" becomes
        // "我的->系统设置->修改密码".
        settings->GAStr = "我的->系统设置";
        open(settings);
        return settings;
    }

    // Flattens all sections into one list in display order. A missing cell yields "?", so it shows
    // up in the comparison instead of shortening the list.
    static std::vector<std::string> rowTexts(kit::TableView& table) {
        std::vector<std::string> texts;
        for (int section = 0; section < table.numberOfSections(); ++section) {
            for (int row = 0; row < table.numberOfRowsInSection(section); ++row) {
                auto cell = table.cellForRowAtIndexPath(kit::IndexPath::forRow(row, section));
                texts.push_back(cell ? cell->textLabel()->text() : "?");
            }
        }
        return texts;
    }

    static std::size_t openedAddresses() { return kit::URLOpener::shared().openedURLs().size(); }
};

TEST_F(SettingsTest, SignedOutItListsRatingAndAboutWithoutTheSignOutButton) {
    auto settings = openSettings();
    EXPECT_EQ(settings->title(), "系统设置");
    auto table = settings->tableViewSystem.lock();
    EXPECT_EQ(rowTexts(*table), (std::vector<std::string>{"给Ravo评分", "关于Ravo"}));
    // The button object exists even when signed out; it just isn't placed in any view.
    EXPECT_FALSE(settings->buttonExit->superview());
    EXPECT_FALSE(ui::findShownLabel("退出登录"));
}

TEST_F(SettingsTest, SignedInItAddsTheAccountAndThePasswordChangeAndTheSignOutButton) {
    signInDemo();
    auto settings = openSettings();
    auto table = settings->tableViewSystem.lock();
    EXPECT_EQ(rowTexts(*table),
              (std::vector<std::string>{"我的账号：ravo_demo", "修改密码", "给Ravo评分", "关于Ravo"}));
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0})->accessoryType(), kit::TableViewCellAccessoryType::None);
    EXPECT_TRUE(ui::findShownLabel("退出登录"));
    // The account row is for information only: a tap pushes nothing, and its selection must be
    // cleared again.
    ASSERT_TRUE(ui::tapText("我的账号：ravo_demo"));
    pump();
    EXPECT_EQ(navigation->topViewController(), settings);
    EXPECT_FALSE(table->indexPathForSelectedRow());

    ASSERT_TRUE(ui::tapText("修改密码"));
    pump();
    auto change = std::dynamic_pointer_cast<RVChangePassWordVC>(navigation->topViewController());
    ASSERT_TRUE(change);
    EXPECT_EQ(change->service, settings->service);
    EXPECT_EQ(change->GAStr, "我的->系统设置->修改密码");
}

TEST_F(SettingsTest, TheSignOutButtonSitsLowerOnAFourInchScreenOnly) {
    // Only the height of 568 moves the button down, to 390; the shorter 480 and the taller 667
    // both give 370. It is centred by width: (320 - 280) / 2 is 20, and (375 - 280) / 2 is 47.5.
    for (const auto& [width, height, top] :
         std::vector<std::tuple<double, double, double>>{{320, 568, 390}, {375, 667, 370}, {320, 480, 370}}) {
        auto facts = sys::Device::facts();
        facts.screenWidth = width;
        facts.screenHeight = height;
        facts.scale = 2;
        // The screen's facts are replaced before the controller is made, since its layout is
        // worked out from them while loading.
        sys::Device::setFacts(facts);
        auto settings = std::make_shared<RVSystemSettingVC>(std::make_shared<RVMyHomeService>());
        settings->loadViewIfNeeded();
        EXPECT_EQ(settings->buttonExit->frame(), kit::Rect((width - 280) / 2, top, 280, 44))
            << width << "x" << height;
    }
}

TEST_F(SettingsTest, RatingIsGuardedOfflineOnlyWhileSignedOut) {
    auto settings = openSettings();
    sys::Reachability::setOverride(false);
    ASSERT_TRUE(ui::tapText("给Ravo评分"));
    pump();
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"温馨提示/当前暂无网络"});
    EXPECT_EQ(openedAddresses(), 0u);
    dismissAlerts();

    // Setting the user id is enough to count as signed in here. The table was filled while signed
    // out and must be reloaded to show the other layout, in which rating moves from the first row
    // to the third.
    RVClient::shareInstance()->UserID = "10086";
    settings->tableViewSystem.lock()->reloadData();
    settle();
    ASSERT_TRUE(ui::tapText("给Ravo评分"));
    pump();
    // The network is still reported as missing, yet the signed-in row opens the address without an
    // alert.
    EXPECT_TRUE(alertTexts().empty());
    // Fatal on a mismatch, so the index below is not read from an empty list.
    ASSERT_EQ(openedAddresses(), 1u);
    EXPECT_EQ(kit::URLOpener::shared().openedURLs()[0].absoluteString(),
              "https://apps.ravo.example/app/ravo");
    EXPECT_EQ(navigation->topViewController(), settings);
}

TEST_F(SettingsTest, AboutOpensWithoutANetworkTestAndGetsItsBreadcrumb) {
    openSettings();
    // The network goes away after the settings are open, so only the tap on the row is tested
    // offline.
    sys::Reachability::setOverride(false);
    ASSERT_TRUE(ui::tapText("关于Ravo"));
    pump();
    auto about = std::dynamic_pointer_cast<RVAboutRavoVC>(navigation->topViewController());
    ASSERT_TRUE(about);
    EXPECT_EQ(about->GAStr, "我的->系统设置->关于Ravo");
}

TEST_F(SettingsTest, CancellingTheSignOutChangesNothing) {
    signInDemo();
    // A stored login with the automatic login on gives the cancelled sign-out something it could
    // wrongly change.
    storeLogin("ravo_demo", "ravo123");
    auto settings = openSettings();
    ASSERT_TRUE(ui::tapText("退出登录"));
    pump();
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"退出提示/确定退出登录么"});
    ASSERT_TRUE(tapAlert("取消"));
    pump();
    EXPECT_EQ(RVClient::shareInstance()->UserID, "10086");
    EXPECT_EQ(navigation->topViewController(), settings);
    EXPECT_EQ(storedLogins()[0].isAutoLogin(), "1");
}

TEST_F(SettingsTest, SignOutForgetsTheUserAndTheTokenEmptiesTheCookiesAndSwitchesOffTheAutomaticLogin) {
    signInDemo();
    // The stored login's password is one keychain item: the last one written.
    storeLogin("zz_other", "other1");
    storeLogin("ravo_demo", "ravo123");
    const auto client = RVClient::shareInstance();
    // These fields get known values so the checks can tell what sign-out clears from what it
    // keeps: the password goes, while NoPay and payState stay as set.
    client->password = "cipher";
    client->NoPay = "2";
    client->payState = 2;
    // The client is given the shared store, so the cookies set through it are the ones looked up
    // in the shared store after sign-out.
    client->storage = net::CookieStore::shared();
    for (const char* name : {"appUser", "rvmSource"}) {
        client->storage->setCookie(*net::Cookie::make({"127.0.0.1", "/", name, "1", std::nullopt}));
    }
    // Guards the later check: an empty store would look the same whether or not sign-out cleared
    // it.
    ASSERT_FALSE(client->storage->cookies().empty());
    // This history screen is loaded but not put on the navigation stack. Its list must still be
    // emptied and its index go from 2 back to 1, so sign-out has to reach screens that aren't
    // showing.
    auto history = std::make_shared<RVHistoryListVC>(std::make_shared<RVMyHomeService>());
    history->historyList.resize(3);
    history->currentIndex = 2;
    history->loadViewIfNeeded();
    // Lets the work started by loading the view finish, so it can't be mistaken for an effect of
    // signing out.
    runUntilIdle();

    auto settings = openSettings();
    ASSERT_TRUE(ui::tapText("退出登录"));
    pump();
    ASSERT_TRUE(tapAlert("确定"));
    pump();
    EXPECT_FALSE(client->UserID);
    EXPECT_FALSE(client->userInfo);
    EXPECT_FALSE(client->password);
    EXPECT_FALSE(client->RavoToken);
    EXPECT_EQ(client->NoPay, "2");
    EXPECT_EQ(client->payState, 2u);
    EXPECT_EQ(client->Mobile, "13800138000");
    EXPECT_TRUE(net::CookieStore::shared()->cookies().empty());
    EXPECT_TRUE(history->historyList.empty());
    EXPECT_EQ(history->currentIndex, 1u);
    EXPECT_NE(navigation->topViewController(), settings);
    // The button is hidden as well, in addition to the settings screen leaving the top of the
    // stack.
    EXPECT_TRUE(settings->buttonExit->isHidden());

    // The store is updated asynchronously, so the change is awaited. ravo_demo is read first
    // although it was stored last.
    ASSERT_TRUE(runUntil([&] { return storedLogins()[0].isAutoLogin() == "0"; }));
    const auto rows = storedLogins();
    ASSERT_EQ(rows.size(), 2u);
    // The next login may start from the account name, never from the last user's password.
    EXPECT_EQ(rows[0].loginName(), "ravo_demo");
    EXPECT_EQ(rows[0].password(), "");
    // Only the first row is changed; the other login keeps its automatic sign-in.
    EXPECT_EQ(rows[1].isAutoLogin(), "1");
}

TEST_F(SettingsTest, SignOutWithoutAStoredLoginWritesNothing) {
    signInDemo();
    openSettings();
    ASSERT_TRUE(ui::tapText("退出登录"));
    pump();
    ASSERT_TRUE(tapAlert("确定"));
    pump();
    bool fetched = false;
    // When nothing is written there is no change to wait for. This fetch, asked for after the
    // sign-out, gives the store time to answer, so the list isn't judged empty before a late write
    // could show.
    RVLoginModel::fetchFirst([&](const auto&) { fetched = true; });
    ASSERT_TRUE(runUntil([&] { return fetched; }));
    EXPECT_TRUE(storedLogins().empty());
}

}  // namespace
}  // namespace ravo
