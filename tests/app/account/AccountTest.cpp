/*
 * Gives the account tests a window with a navigation stack, and helpers that drive it, read its
 * alerts and look into the login store and the logs. Much of the work is asynchronous: pump lets
 * requests, half a second of the clock and the work that follows pass, while runUntil waits for a
 * given condition. A failed ASSERT in a helper ends that helper only, not the test calling it.
 */
#include "AccountTest.h"

#include <fstream>
#include <iterator>

#include "account/RVLoginVC.h"
#include "api/RVClient.h"
#include "api/RVLoginModel.h"
#include "api/mmDAO.h"
#include "kit/AlertView.h"
#include "kit/Application.h"
#include "kit/NavigationController.h"
#include "kit/Window.h"
#include "support/UiDriver.h"
#include "support/app/ScreenStage.h"
#include "sys/RunLoop.h"

namespace ravo::test {

void AccountTest::SetUp() {
    AppTest::SetUp();
    const auto stage = ScreenStage::open();
    window = stage.window;
    navigation = stage.navigation;
    settle();
}

void AccountTest::TearDown() {
    // The fixture's own references go first, so that it keeps no screen alive when the application
    // is reset.
    navigation.reset();
    window.reset();
    kit::Application::shared().reset();
    AppTest::TearDown();
    sys::RunLoop::main().reset();
}

void AccountTest::open(const std::shared_ptr<kit::ViewController>& screen) {
    navigation->pushViewController(screen, false);
    pump();
}

void AccountTest::pump() {
    settleRequests();
    advance(0.5);
    settle();
}

void AccountTest::overlayGone() {
    advance(5);
    settle();
}

void AccountTest::signInDemo() {
    ASSERT_TRUE(signIn());
}

void AccountTest::logInOn(RVLoginVC& login, const std::string& name, const std::string& password) {
    // Cleared first, or the record of an earlier sign-in would satisfy the wait below before this
    // login has stored anything.
    RVClient::shareInstance()->userInfo.reset();
    login.loginWithUserName(name, password);
    // The screen's success comes once the user's record is stored.
    ASSERT_TRUE(runUntil([] { return RVClient::shareInstance()->userInfo.has_value(); }));
    pump();
}

std::vector<std::string> AccountTest::alertTexts() {
    std::vector<std::string> texts;
    for (const auto& alert : ui::alerts()) texts.push_back(alert->title() + "/" + alert->message());
    return texts;
}

bool AccountTest::tapAlert(const std::string& button) {
    const auto alerts = ui::alerts();
    // The empty check has to come first, because back() on an empty vector is undefined.
    return !alerts.empty() && ui::tapAlertButton(alerts.back(), button);
}

void AccountTest::dismissAlerts() {
    for (const auto& alert : ui::alerts()) alert->dismissWithClickedButtonIndex(0, false);
}

void AccountTest::storeLogin(const std::string& name, const std::string& password,
                             const std::string& isAutoLogin) {
    auto row = RVLoginModel::createNew();
    ASSERT_TRUE(row);
    row->setLoginName(name);
    row->setPassword(password);
    row->setIsUninLogin("0");
    row->setIsAutoLogin(isAutoLogin);
    bool saved = false;
    // The flag tells that the save has reported back; the callback's argument is not looked at.
    RVLoginModel::save([&](const auto&) { saved = true; });
    ASSERT_TRUE(runUntil([&] { return saved; }));
}

std::vector<RVLoginModel> AccountTest::storedLogins() {
    return RVLoginModel::filter(std::nullopt, {"loginName"}, 0, 0);
}

bool AccountTest::storeFilesHold(const std::string& text) const {
    const auto store = mmDAO::applicationDocumentsDirectory() / "RavoDB.sqlite";
    // SQLite may still hold recent writes in the -wal file, so the main file alone could miss the
    // text. A file that does not exist reads as empty and is passed over.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::ifstream in(store.string() + suffix, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (bytes.find(text) != std::string::npos) return true;
    }
    return false;
}

bool AccountTest::logHolds(const std::string& text) const {
    return logs().contains(sys::LogStream::System, text) || logs().contains(sys::LogStream::Stdout, text);
}

}  // namespace ravo::test
