/*
 * Builds and drives the fixture that the login tests share. SetUp opens a stage and keeps its
 * window, navigation stack and image fetcher in members; screens are then pushed onto that stack
 * or presented over it by the login gate. The helpers that change screens settle requests and
 * animations before they return. Logins are written and read back through RVLoginModel, and alerts
 * are looked up among those on display.
 */
#include "LoginTest.h"

#include "account/RVLoginVC.h"
#include "api/RVLoginModel.h"
#include "kit/AlertView.h"
#include "kit/Application.h"
#include "kit/NavigationController.h"
#include "kit/Window.h"
#include "sdk/Analytics.h"
#include "sdk/EventHooks.h"
#include "sdk/StandIns.h"
#include "support/UiDriver.h"
#include "support/app/ScreenStage.h"
#include "sys/RunLoop.h"

namespace ravo::test {

void LoginTest::SetUp() {
    AppTest::SetUp();
    sdk::resetStandIns();
    sdk::Analytics::reset();
    sdk::Analytics::setRecording(true);
    sdk::EventHooks::setRecording(true);
    const auto stage = ScreenStage::open();
    images = stage.images;
    window = stage.window;
    navigation = stage.navigation;
    settle();
}

void LoginTest::TearDown() {
    navigation.reset();
    window.reset();
    kit::Application::shared().reset();
    AppTest::TearDown();
    sys::RunLoop::main().reset();
    sdk::resetStandIns();
}

void LoginTest::push(const std::shared_ptr<kit::ViewController>& screen) {
    navigation->pushViewController(screen, false);
    settleAll();
}

// Requests end first, since a reply can start an animation or the overlay's last cycle, which the
// five-second advance then brings to its end.
void LoginTest::settleAll() {
    settleRequests();
    advance(kOverlayCycle);
    settle();
}

std::shared_ptr<RVLoginVC> LoginTest::openGate(std::function<void()> success, std::function<void()> cancel) {
    RVLoginVC::showWithController(navigation->viewControllers().front(), std::move(success), std::move(cancel));
    advance(0.5);
    settle();
    // The result is null both when nothing was presented and when another screen is on top, so
    // callers assert on it before use.
    auto presented = std::dynamic_pointer_cast<kit::NavigationController>(navigation->presentedViewController());
    if (!presented) return nullptr;
    EXPECT_FALSE(presented->isNavigationBarHidden());
    return std::dynamic_pointer_cast<RVLoginVC>(presented->topViewController());
}

std::shared_ptr<kit::ViewController> LoginTest::topScreen() const {
    auto stack = navigation;
    // Follows stacks presented over stacks; a presented controller that is not a navigation stack
    // ends the walk.
    while (auto presented = std::dynamic_pointer_cast<kit::NavigationController>(stack->presentedViewController()))
        stack = presented;
    return stack->topViewController();
}

void LoginTest::storeLogin(const std::string& name, const std::string& password, const std::string& isUninLogin,
                           const std::string& isAutoLogin, const std::optional<std::string>& userID) {
    auto record = RVLoginModel::createNew();
    ASSERT_TRUE(record);
    record->setLoginName(name);
    record->setPassword(password);
    record->setIsUninLogin(isUninLogin);
    record->setIsAutoLogin(isAutoLogin);
    record->setUserID(userID);
    bool saved = false;
    // Saving reports through a callback, so the helper waits for it before a test relies on the
    // stored row.
    RVLoginModel::save([&](const auto&) { saved = true; });
    ASSERT_TRUE(runUntil([&] { return saved; }));
}

std::vector<RVLoginModel> LoginTest::storedLogins() {
    return RVLoginModel::filter(std::nullopt, {"loginName"}, 0, 0);
}

std::vector<std::string> LoginTest::alertTexts() {
    std::vector<std::string> texts;
    for (const auto& alert : ui::alerts()) texts.push_back(alert->title() + "|" + alert->message());
    return texts;
}

bool LoginTest::tapAlert(const std::string& button) {
    const auto alerts = ui::alerts();
    // Alerts come oldest first, so the last is the newest; with none up the answer is false.
    return !alerts.empty() && ui::tapAlertButton(alerts.back(), button);
}

void LoginTest::dismissAlerts() {
    for (const auto& alert : ui::alerts()) alert->dismissWithClickedButtonIndex(0, false);
}

}  // namespace ravo::test
