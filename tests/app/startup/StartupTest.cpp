/*
 * Starts the whole application inside the test process and checks what a launch builds on screen,
 * when a stored login is replayed, and how the start copes with a store it cannot read. The replay
 * tests write a login record with storeLogin, call launch, and then compare the requests the
 * server recorded, the session held by RVClient, the stored records and the alerts. The record has
 * to be saved before launch, because launch drops the client and the store object held in memory,
 * so only persisted data reaches the new start. Tests that expect no login wait first, so that
 * absence is judged after the replay had its chance.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "account/RVHistoryListVC.h"
#include "account/RVLoginVC.h"
#include "account/RVMyHomeVC.h"
#include "account/SignOut.h"
#include "api/KeychainStorage.h"
#include "api/RVClient.h"
#include "api/RVLoginModel.h"
#include "api/mmDAO.h"
#include "foundation/ColorHelpers.h"
#include "foundation/Settings.h"
#include "gfx/Image.h"
#include "home/RVHomeVC.h"
#include "home/RVSearchVC.h"
#include "kit/AlertView.h"
#include "kit/Animation.h"
#include "kit/Application.h"
#include "kit/NavigationController.h"
#include "kit/TabBarController.h"
#include "kit/TabBarItem.h"
#include "kit/TextField.h"
#include "kit/Window.h"
#include "parts/LoadingView.h"
#include "parts/RVBaseOfLoginTextField.h"
#include "parts/ViewControllerHUD.h"
#include "startup/AppDelegate.h"
#include "startup/AppMain.h"
#include "support/UiDriver.h"
#include "support/app/AppTest.h"
#include "sys/Device.h"
#include "sys/Keychain.h"
#include "sys/NotificationCenter.h"
#include "sys/Reachability.h"

namespace ravo {
namespace {

namespace ui = test::ui;

constexpr const char* kLoginPath = "/Api/MobileUser450/Login";
constexpr const char* kUnionLoginPath = "/Api/MobileUser450/UnionLogin";
constexpr const char* kUserInfoPath = "/Api/MobileUser500/GetIndexUser";
// Kept out of the login count, since the history list sends this request itself once it shows.
constexpr const char* kHistoryPath = "/Api/MobileUser530/GetUserScanByUserID";

// Holds the delegate of the current launch in app_. The helpers tabs and rootOfTab read through
// it, so they may be called only after launch.
class StartupTest : public test::AppTest {
protected:
    // Resets the shared application after the base fixture is ready, so a test does not begin with
    // what an earlier test in the same process left there.
    void SetUp() override {
        AppTest::SetUp();
        kit::Application::shared().reset();
    }

    // Takes things down in the reverse order of use: pending work runs while the delegate still
    // exists, then the delegate is released, then the shared application is reset, and the base
    // fixture goes last.
    void TearDown() override {
        runUntilIdle();
        app_.reset();
        kit::Application::shared().reset();
        AppTest::TearDown();
    }

    // A new launch in the same home: what the last process held in memory is gone.
    void launch() {
        // Work still queued by an earlier launch runs before the objects it may use are replaced.
        runUntilIdle();
        RVClient::resetSharedInstance();
        mmDAO::resetInstance();
        kit::Application::shared().reset();
        // The singletons are reset before this call so that the new start creates its own. In a
        // second launch app_ holds the earlier delegate until startApplication has returned.
        app_ = startApplication();
        settle();
    }

    // Runs the pending work first and updates the windows afterwards, so that the update takes in
    // the changes that work made.
    void settle() {
        runUntilIdle();
        kit::Application::shared().updateWindows();
    }

    // Stores one login record; an absent flag is left unset.
    void storeLogin(const std::string& name, const std::string& password, const std::string& isUninLogin,
                    const std::optional<std::string>& isAutoLogin) {
        // A failed ASSERT in this helper returns from the helper alone; the calling test carries
        // on, with the failure recorded.
        auto record = RVLoginModel::createNew();
        ASSERT_TRUE(record);
        record->setLoginName(name);
        record->setPassword(password);
        record->setIsUninLogin(isUninLogin);
        record->setIsAutoLogin(isAutoLogin);
        bool saved = false;
        // Saving reports through a callback. Waiting for it below ensures that the record is
        // stored before the test goes on to launch.
        RVLoginModel::save([&](const auto& error) {
            EXPECT_FALSE(error);
            saved = true;
        });
        ASSERT_TRUE(runUntil([&] { return saved; }));
    }

    // The stored logins, read back on the main context.
    static std::vector<RVLoginModel> storedLogins() {
        return RVLoginModel::filter(std::nullopt, {"loginName"}, 0, 0);
    }

    // Requests of the login road (the tab roots send their own).
    std::size_t loginRequests() {
        // Adds up the recorded requests of the three login paths. Nothing is reset here, so
        // requests from an earlier launch in the same test still count until clearRequests is
        // called.
        std::size_t count = 0;
        for (const char* path : {kLoginPath, kUnionLoginPath, kUserInfoPath})
            count += server().requestsTo(path).size();
        return count;
    }

    // Waits until the automatic login's fetch of the stored logins has surely ended (a fetch made
    // after it has delivered, and a further moment for replies and alerts), then tells whether a
    // login request reached the server or an alert showed.
    bool loginSentOrAlertShown() {
        bool read = false;
        RVLoginModel::fetchFirst([&](const auto&) { read = true; });
        EXPECT_TRUE(runUntil([&] { return read; }));
        // Returns true as soon as either sign appears, and false only after the whole 0.3 has
        // passed. A request recorded earlier in the test makes it true at once.
        return runUntil([&] { return loginRequests() > 0 || !ui::alerts().empty(); }, 0.3);
    }

    // With exceptions switched off, a malformed body gives a discarded JSON value here. Reading a
    // field from that value with value() would then throw, because it is not an object.
    static nlohmann::json params(const devserver::RecordedRequest& request) {
        return nlohmann::json::parse(request.params, nullptr, false);
    }

    std::shared_ptr<kit::TabBarController> tabs() const { return app_->tabBar; }
    // Gives the first controller in the tab's navigation stack, or null if the tab holds no
    // navigation controller or an empty stack. The placeholder at index 3 relies on the null
    // result.
    std::shared_ptr<kit::ViewController> rootOfTab(int index) const {
        auto navigation =
            std::dynamic_pointer_cast<kit::NavigationController>(tabs()->viewControllers().at(index));
        return navigation && !navigation->viewControllers().empty() ? navigation->viewControllers().front()
                                                                    : nullptr;
    }

    std::shared_ptr<AppDelegate> app_;
};

TEST_F(StartupTest, LaunchShowsTheFiveTabsInOrderWithTheirIcons) {
    launch();
    ASSERT_NE(app_->window, nullptr);
    EXPECT_TRUE(app_->window->isKeyWindow());
    EXPECT_EQ(app_->window->rootViewController(), tabs());
    const auto& tabList = tabs()->viewControllers();
    ASSERT_EQ(tabList.size(), 5u);
    EXPECT_EQ(tabs()->selectedIndex(), 0);
    // Home, search and the personal page must be the very objects the delegate keeps, whereas the
    // history list is identified by its class.
    EXPECT_EQ(rootOfTab(0), app_->homeVC);
    EXPECT_EQ(rootOfTab(1), app_->searchVC);
    EXPECT_TRUE(kit::isMemberOf<RVHistoryListVC>(rootOfTab(2).get()));
    EXPECT_EQ(rootOfTab(3), nullptr);
    EXPECT_EQ(rootOfTab(4), app_->myHomeVC);
    ASSERT_NE(app_->homeVC->service, nullptr);
    ASSERT_NE(app_->searchVC->service, nullptr);
    // Both screens need a service, and it must not be the same object for the two of them.
    EXPECT_NE(app_->homeVC->service, app_->searchVC->service);
    EXPECT_FALSE(tabList[3]->tabBarItem()->isEnabled());

    // Maps a tab index to the number in its icon's name. The numbering skips the placeholder, so
    // tab 4 uses icon_tabar4_normal; the 0 at index 3 is not read, because the loop leaves that
    // tab out.
    const std::vector<int> imageIndexOfTab = {1, 2, 3, 0, 4};
    for (int tab : {0, 1, 2, 4}) {
        const auto& item = *tabList[tab]->tabBarItem();
        const std::string number = std::to_string(imageIndexOfTab[tab]);
        ASSERT_NE(item.image(), nullptr) << tab;
        ASSERT_NE(item.selectedImage(), nullptr) << tab;
        EXPECT_EQ(item.image()->resourceName(), "icon_tabar" + number + "_normal");
        EXPECT_EQ(item.selectedImage()->resourceName(), "icon_tabar" + number + "_selected");
        EXPECT_EQ(item.selectedImage()->renderingMode(), gfx::RenderingMode::AlwaysOriginal);
        // The opposite values 5 and -5 shift the icon without changing its height.
        EXPECT_EQ(item.imageInsets(), (kit::EdgeInsets{5, 0, -5, 0}));
        EXPECT_FALSE(item.title().empty()) << tab;
    }
    // The title colour is read from the appearance shared by tab bar items, not from a single
    // item.
    EXPECT_EQ(kit::TabBarItem::appearanceTitleTextAttributes(kit::ControlState::Selected).foregroundColor,
              ColorRGBWithString("#3ba5cc"));

    // The white background lies under everything.
    const auto& bottom = app_->window->subviews().front();
    // The first subview is the one drawn lowest, so this checks the background's place in the
    // order as well as its colour.
    EXPECT_EQ(bottom->backgroundColor(), gfx::Color::whiteColor());
    EXPECT_EQ(bottom->frame().origin, (kit::Point{0, 0}));
}

TEST_F(StartupTest, BeforeSystemSevenTheTabIconsAreThePlainNamedImages) {
    // The facts are copied, changed and set as a whole before the image is asked for, since the
    // system version decides the rendering mode. No launch is needed for this static call.
    auto facts = sys::Device::facts();
    facts.systemVersion = "6.1";
    sys::Device::setFacts(facts);
    EXPECT_EQ(AppDelegate::getTabbarImageWithSelected(true, 2)->renderingMode(),
              gfx::RenderingMode::Automatic);
}

TEST_F(StartupTest, FirstLaunchSendsNoLoginRequest) {
    launch();
    EXPECT_FALSE(loginSentOrAlertShown());
    // UserID is an optional, so this checks that it is unset, which is different from holding an
    // empty text.
    EXPECT_FALSE(RVClient::shareInstance()->UserID);
}

TEST_F(StartupTest, AStoredAccountLoginIsReplayedAndRewritten) {
    storeLogin(kDemoUser, kDemoPassword, "0", "1");
    launch();
    // storeLogin leaves the user id unset, so its presence shows that the replay rewrote the
    // record. The call to at(0) throws if no record is stored.
    ASSERT_TRUE(runUntil([&] { return storedLogins().at(0).userID().has_value(); }));
    const auto logins = server().requestsTo(kLoginPath);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(params(logins[0]).value("UserName", ""), kDemoUser);
    EXPECT_EQ(server().requestsTo(kUserInfoPath).size(), 1u);
    EXPECT_TRUE(server().requestsTo(kUnionLoginPath).empty());
    EXPECT_EQ(RVClient::shareInstance()->UserID, kDemoUserID);

    const auto stored = storedLogins();
    // The rewrite updates the existing record and does not add a second one. Flag and password
    // must survive it, or the next launch would have nothing to replay.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].userID(), kDemoUserID);
    EXPECT_EQ(stored[0].isAutoLogin(), "1");
    EXPECT_EQ(stored[0].password(), kDemoPassword);
    EXPECT_TRUE(ui::alerts().empty());
}

TEST_F(StartupTest, AStoredSocialLoginIsReplayedWithTypeFour) {
    // The third argument marks the record as a social login. That flag sends the replay to the
    // union path, with the stored login name travelling as UserCode.
    storeLogin("wx-7f3a", "", "1", "1");
    launch();
    ASSERT_TRUE(runUntil([&] { return RVClient::shareInstance()->userInfo.has_value(); }));
    runUntilIdle();
    const auto logins = server().requestsTo(kUnionLoginPath);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(params(logins[0]).value("UserCode", ""), "wx-7f3a");
    // The type has to be sent as the text "4"; a JSON number would make this read throw.
    EXPECT_EQ(params(logins[0]).value("UnionLoginType", ""), "4");
    EXPECT_TRUE(server().requestsTo(kLoginPath).empty());
    EXPECT_TRUE(RVClient::shareInstance()->UserID.has_value());
}

TEST_F(StartupTest, NothingIsReplayedUnlessTheFlagIsOne) {
    for (const std::optional<std::string>& flag :
         {std::optional<std::string>("0"), std::optional<std::string>(""), std::optional<std::string>("yes"),
          std::optional<std::string>()}) {
        // The records of the previous round are deleted first, so each flag is tried on a single
        // record. The loop runs over a returned list, which deleting from the store does not
        // disturb.
        for (const auto& row : storedLogins()) RVLoginModel::delobject(row);
        storeLogin(kDemoUser, kDemoPassword, "0", flag);
        // A new launch also replaces the client, so the UserID checked below cannot come from an
        // earlier round.
        launch();
        EXPECT_FALSE(loginSentOrAlertShown()) << flag.value_or("(absent)");
        EXPECT_FALSE(RVClient::shareInstance()->UserID);
    }
}

// A keyring locked at launch holds the stored password back, so nothing is replayed then; once
// the keychain announces the unlock, the stored login is read again and replayed, once, and a
// later announcement leaves the signed-in user alone.
TEST_F(StartupTest, TheStoredLoginIsReplayedOnceTheKeyringIsUnlocked) {
    storeLogin(kDemoUser, kDemoPassword, "0", "1");
    // The item is copied and then removed, so that launch finds the record but not its password.
    // The copy allows the same bytes to be put back later.
    const auto item = KeychainStorage::getKeychainQuery(Settings::current().loginKeychainService);
    const auto kept = sys::Keychain::copyData(item);
    ASSERT_TRUE(kept);
    ASSERT_EQ(sys::Keychain::remove(item), sys::KeychainStatus::Success);  // out of reach while locked
    launch();
    EXPECT_FALSE(loginSentOrAlertShown());

    // The item must be back before the announcement is posted, because the announcement is what
    // makes the stored login be read again.
    ASSERT_EQ(sys::Keychain::add(item, *kept), sys::KeychainStatus::Success);
    sys::NotificationCenter::defaultCenter().post(sys::kKeychainUnlockedNotification);
    ASSERT_TRUE(runUntil([] { return RVClient::shareInstance()->isSignedIn(); }));
    settle();
    EXPECT_EQ(RVClient::shareInstance()->UserID, kDemoUserID);
    const auto logins = server().requestsTo(kLoginPath);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(params(logins[0]).value("UserName", ""), kDemoUser);

    sys::NotificationCenter::defaultCenter().post(sys::kKeychainUnlockedNotification);
    // The result is ignored, since the first replay's request is still counted. The call only
    // gives a second replay time to happen before the count is compared with 1.
    loginSentOrAlertShown();
    EXPECT_EQ(server().requestsTo(kLoginPath).size(), 1u);
    EXPECT_TRUE(ui::alerts().empty());
}

// A login whose secret was not kept (a keychain that stored nothing) is not replayed: the server
// would only refuse it.
TEST_F(StartupTest, NothingIsReplayedWithoutAStoredPasswordOrSocialCode) {
    for (const char* social : {"0", "1"}) {
        for (const auto& row : storedLogins()) RVLoginModel::delobject(row);
        // The flag is "1" in both rounds, so the missing password or social code is the only thing
        // left to stop the replay.
        storeLogin(*social == '1' ? "" : kDemoUser, "", social, "1");
        launch();
        EXPECT_FALSE(loginSentOrAlertShown()) << social;
        EXPECT_FALSE(RVClient::shareInstance()->UserID);
    }
}

TEST_F(StartupTest, OfflineTheAccountReplayOnlyShowsTheNoNetworkAlert) {
    storeLogin(kDemoUser, kDemoPassword, "0", "1");
    // Set before launch, because the replay starts as part of it.
    sys::Reachability::setOverride(false);
    launch();
    ASSERT_TRUE(runUntil([] { return !ui::alerts().empty(); }));
    const auto alerts = ui::alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), "温馨提示");
    EXPECT_EQ(alerts[0]->message(), "当前暂无网络");
    EXPECT_EQ(alerts[0]->buttonTitleAtIndex(0), "确定");
    // The replay stops before anything is sent: the alert comes from the connection check, not
    // from a failed request.
    EXPECT_EQ(loginRequests(), 0u);
}

TEST_F(StartupTest, ARefusedReplayLeavesTheSessionSignedOutAndTheRecordAsItWas) {
    storeLogin(kDemoUser, "wrong-password", "0", "1");
    launch();
    // The refusal goes to the hidden screen's own view.
    ASSERT_TRUE(runUntil([&] { return ui::toastTexts() == std::vector<std::string>{"用户名或密码错误"}; }));
    // Lets any follow-up to the refusal run before its absence is checked. The user record is
    // requested only after an accepted login.
    runUntilIdle();
    EXPECT_FALSE(RVClient::shareInstance()->UserID);
    EXPECT_TRUE(server().requestsTo(kUserInfoPath).empty());
    const auto stored = storedLogins();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].password(), "wrong-password");
    EXPECT_FALSE(stored[0].userID());
}

TEST_F(StartupTest, ASignedInPasswordStaysOutOfTheStoreFilesAndTheReplaySendsTheSameBody) {
    launch();
    EXPECT_FALSE(loginSentOrAlertShown());
    // The login screen is used without being presented; its login method is called directly to
    // create the record the way a real sign-in does.
    auto login = std::make_shared<RVLoginVC>();
    login->loginWithUserName(kDemoUser, kDemoPassword);
    ASSERT_TRUE(
        runUntil([&] { return storedLogins().size() == 1 && storedLogins()[0].userID().has_value(); }));
    runUntilIdle();
    const auto first = server().requestsTo(kLoginPath);
    ASSERT_EQ(first.size(), 1u);

    const auto store = mmDAO::applicationDocumentsDirectory() / "RavoDB.sqlite";
    // SQLite can hold recent writes in the -wal file before they reach the database file, so the
    // side files are searched too. A file that does not exist reads as empty here.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::ifstream file(store.string() + suffix, std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        EXPECT_EQ(bytes.str().find(kDemoPassword), std::string::npos) << suffix;
    }

    // Without this the sign-in above would be counted together with the replay, and the size would
    // be 2.
    server().clearRequests();
    launch();
    ASSERT_TRUE(runUntil([&] { return RVClient::shareInstance()->userInfo.has_value(); }));
    const auto replay = server().requestsTo(kLoginPath);
    ASSERT_EQ(replay.size(), 1u);
    // The bodies are compared as parsed JSON, so the order of the keys does not matter.
    EXPECT_EQ(params(replay[0]), params(first[0]));
}

TEST_F(StartupTest, TheHistoryTabAsksForALoginFirstThenOpensAndLoads) {
    launch();
    EXPECT_FALSE(loginSentOrAlertShown());
    // Goes the way of a user's tap, which passes the login gate; setSelectedIndex, used further
    // down, sets the tab directly.
    tabs()->selectTabByUser(2);
    // Gives the presentation animation time to finish before the screens are inspected.
    advance(0.5);
    settle();
    EXPECT_EQ(tabs()->selectedIndex(), 0);
    auto presented = std::dynamic_pointer_cast<kit::NavigationController>(tabs()->presentedViewController());
    ASSERT_NE(presented, nullptr);
    auto login = std::dynamic_pointer_cast<RVLoginVC>(presented->topViewController());
    ASSERT_NE(login, nullptr);
    EXPECT_FALSE(presented->isNavigationBarHidden());
    EXPECT_EQ(loginRequests(), 0u);
    EXPECT_TRUE(server().requestsTo(kHistoryPath).empty());

    // The user signs in on the presented screen.
    ASSERT_TRUE(ui::tap(login->LoginName.lock()));
    // Typing goes to the field that was tapped last, so each tap has to come before its text.
    ASSERT_TRUE(ui::type(kDemoUser));
    ASSERT_TRUE(ui::tap(login->loginPassWord.lock()));
    ASSERT_TRUE(ui::type(kDemoPassword));
    ASSERT_TRUE(ui::tapText("登录"));
    // The list asks for its first page when it first shows, once.
    ASSERT_TRUE(runUntil([&] { return server().requestsTo(kHistoryPath).size() == 1; }));

    advance(0.5);
    settle();
    EXPECT_EQ(tabs()->selectedIndex(), 2);
    EXPECT_EQ(tabs()->presentedViewController(), nullptr);
    ASSERT_TRUE(runUntil(
        [&] { return !std::static_pointer_cast<RVHistoryListVC>(rootOfTab(2))->historyList.empty(); }));
    // Waits for further requests to finish, so that a count of 1 means the page was loaded once
    // and not merely once so far.
    settleRequests();
    EXPECT_EQ(server().requestsTo(kHistoryPath).size(), 1u);

    // Signed out and in again through the gate: the list shown before loads once more, for the
    // user now signed in.
    ravo::signOut();
    // Returns to the home tab so that choosing the history tab again is a real change that meets
    // the gate.
    tabs()->setSelectedIndex(0);
    settle();
    tabs()->selectTabByUser(2);
    advance(0.5);
    settle();
    presented = std::dynamic_pointer_cast<kit::NavigationController>(tabs()->presentedViewController());
    ASSERT_NE(presented, nullptr);
    login = std::dynamic_pointer_cast<RVLoginVC>(presented->topViewController());
    ASSERT_NE(login, nullptr);
    login->LoginName.lock()->setText(kDemoUser);
    login->loginPassWord.lock()->setText(kDemoPassword);
    ASSERT_TRUE(ui::tapText("登录"));
    // The requests were not cleared, so the total of 2 is one load from each sign-in.
    ASSERT_TRUE(runUntil([&] { return server().requestsTo(kHistoryPath).size() == 2; }));
    advance(0.5);
    settle();
    settleRequests();
    EXPECT_EQ(server().requestsTo(kHistoryPath).size(), 2u);
    EXPECT_EQ(tabs()->selectedIndex(), 2);
}

// An empty user id names nobody: the history tab asks for the login, as signed out.
TEST_F(StartupTest, AnEmptyUserIdGatesTheHistoryTabAndThePlaceholderNeverOpens) {
    launch();
    EXPECT_FALSE(loginSentOrAlertShown());
    // The placeholder tab is disabled, so choosing it leaves the selection on the first tab.
    tabs()->selectTabByUser(3);
    EXPECT_EQ(tabs()->selectedIndex(), 0);

    // The optional now has a value, so a gate that asked only whether UserID is set would let the
    // user through.
    RVClient::shareInstance()->UserID = "";
    tabs()->selectTabByUser(2);
    settle();
    EXPECT_EQ(tabs()->selectedIndex(), 0);
    EXPECT_NE(tabs()->presentedViewController(), nullptr);
    runUntilIdle();
    EXPECT_TRUE(server().requestsTo(kHistoryPath).empty());
}

TEST_F(StartupTest, EveryActivationPostsTheNoticeThatRestartsTheLoadingAnimation) {
    int notices = 0;
    // Registered before launch so that the activation during the start is counted as the first
    // notice. The name has to match the posted one letter for letter.
    auto token = sys::NotificationCenter::defaultCenter().addObserver(
        this, "appDidBecomeAcive", [&](const sys::Notification&) { ++notices; });
    launch();
    EXPECT_EQ(notices, 1);

    auto home = app_->homeVC;
    showLoadingWithMessage(*home);
    auto overlay = std::dynamic_pointer_cast<LoadingView>(home->view()->viewWithTag(LoadingView::kTag));
    ASSERT_NE(overlay, nullptr);
    advance(1.8);  // into the cycle's last step
    auto& application = kit::Application::shared();
    application.resignActive();
    application.enterBackground();  // cuts the step short: the dot stops
    runUntilIdle();
    ASSERT_FALSE(overlay->isAnimating());
    // The return mirrors the departure: foreground first, then active. The second notice comes
    // with this activation and starts the overlay's cycle again.
    application.enterForeground();
    application.becomeActive();
    EXPECT_EQ(notices, 2);
    EXPECT_TRUE(overlay->isAnimating());
    EXPECT_TRUE(overlay->hasCycleInFlight());
}

TEST_F(StartupTest, ADamagedStoreIsMovedAsideAndTheAppStillStarts) {
    const auto documents = mmDAO::applicationDocumentsDirectory();
    // Drops any open store object before its file is overwritten, so that the launch has to open
    // the damaged file from disk.
    mmDAO::resetInstance();
    std::filesystem::create_directories(documents);
    // These 4096 equal bytes lack the fixed header of a SQLite database. The temporary stream
    // closes at the end of the statement, so the file is complete before launch.
    std::ofstream(documents / "RavoDB.sqlite", std::ios::binary) << std::string(4096, '\x5a');
    launch();
    EXPECT_FALSE(loginSentOrAlertShown());
    ASSERT_NE(tabs(), nullptr);
    EXPECT_TRUE(app_->window->isKeyWindow());
    bool aside = false;
    for (const auto& entry : std::filesystem::directory_iterator(documents)) {
        // One matching name is enough. Only the prefix is compared, because the rest of the name
        // is not fixed by this test.
        aside = aside || entry.path().filename().string().starts_with("RavoDB-damaged-");
    }
    EXPECT_TRUE(aside);
}

TEST_F(StartupTest, TheProcessEndsWhenNoStoreCanBeOpenedAtAll) {
    // In this style the child process starts the test binary anew and runs this test from its
    // beginning, which avoids forking while other threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto documents = mmDAO::applicationDocumentsDirectory();
    mmDAO::resetInstance();
    std::filesystem::remove_all(documents);
    // A plain file takes the place of the documents folder, so a store can neither be opened there
    // nor created anew after moving a damaged one aside.
    std::ofstream(documents) << "not a folder";
    // The launch runs in the child process, whose exit code is checked; the test process itself
    // goes on.
    EXPECT_EXIT(launch(), ::testing::ExitedWithCode(EXIT_FAILURE), "");
}

}  // namespace
}  // namespace ravo
