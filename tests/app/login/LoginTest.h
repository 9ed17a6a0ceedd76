#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/app/AppTest.h"

namespace kit {
class FakeImageFetcher;
class NavigationController;
class ViewController;
class Window;
}  // namespace kit

namespace ravo {
class RVLoginModel;
class RVLoginVC;
}  // namespace ravo

namespace ravo::test {

// The login and account pages against the fixture servers: a visible window whose root is a
// navigation stack on a plain screen, the app's interface files registered, the SDK stand-ins
// fresh and pictures never fetched.
class LoginTest : public AppTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Pushes the screen onto the stack, waits for its requests and lets the loading overlay go.
    void push(const std::shared_ptr<kit::ViewController>& screen);
    // Waits for the requests, then lets animations and the overlay's cycle end.
    void settleAll();
    // Opens the login gate from the stack's root, as a screen that needs a user does, and returns
    // the presented login screen.
    std::shared_ptr<RVLoginVC> openGate(std::function<void()> success, std::function<void()> cancel = nullptr);

    // The screen on top of the stack, and of a presented stack when there is one.
    std::shared_ptr<kit::ViewController> topScreen() const;

    // Stores one last login as a writer would leave it.
    void storeLogin(const std::string& name, const std::string& password, const std::string& isUninLogin,
                    const std::string& isAutoLogin, const std::optional<std::string>& userID = std::nullopt);
    // The stored logins, read back on the main context.
    static std::vector<RVLoginModel> storedLogins();

    // The texts of the alerts up now, as "title|message", oldest first; and a tap on the last
    // alert's button.
    static std::vector<std::string> alertTexts();
    static bool tapAlert(const std::string& button);
    static void dismissAlerts();

    static constexpr double kOverlayCycle = 5;

    std::shared_ptr<kit::Window> window;
    std::shared_ptr<kit::NavigationController> navigation;
    // Holds every picture fetch; counts them by address.
    std::shared_ptr<kit::FakeImageFetcher> images;
};

}  // namespace ravo::test
