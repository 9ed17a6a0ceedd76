#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/app/AppTest.h"

namespace kit {
class NavigationController;
class ViewController;
class Window;
}  // namespace kit

namespace ravo {
class RVLoginModel;
class RVLoginVC;
}  // namespace ravo

namespace ravo::test {

// The account screens against the fixture servers: a visible window whose navigation stack has a
// plain root screen, the app's interface files registered and pictures never fetched.
class AccountTest : public AppTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Pushes `screen` on the stack (not animated) and waits for the requests it sends.
    void open(const std::shared_ptr<kit::ViewController>& screen);
    // Lets transitions end and replies arrive.
    void pump();
    // Lets a loading overlay end its animation cycle and leave; until then it takes the touches.
    void overlayGone();
    // Signs the demo user in as the login screen does.
    void signInDemo();
    // Logs in on a login screen and waits until it has closed.
    void logInOn(RVLoginVC& login, const std::string& name, const std::string& password);

    // Titles and messages of the alerts up now, oldest first, as "title/message".
    static std::vector<std::string> alertTexts();
    // Taps a button of the newest alert; false without one.
    static bool tapAlert(const std::string& button);
    // Dismisses every alert.
    static void dismissAlerts();

    // Stores a login row as the login screen would, and waits for it.
    void storeLogin(const std::string& name, const std::string& password,
                    const std::string& isAutoLogin = "1");
    // The stored logins, by login name.
    static std::vector<RVLoginModel> storedLogins();
    // Whether any file of the object store (the store and its -wal and -shm) holds `text`.
    bool storeFilesHold(const std::string& text) const;

    // Whether a line written to either log holds `text`.
    bool logHolds(const std::string& text) const;

    std::shared_ptr<kit::Window> window;
    std::shared_ptr<kit::NavigationController> navigation;
};

}  // namespace ravo::test
