/*
 * Puts the login screen in front of an action that needs a signed-in user.
 */
#include "sale/SignInGate.h"

#include "account/RVLoginVC.h"

namespace ravo {

void afterSignIn(const std::shared_ptr<kit::ViewController>& screen, bool signedIn, std::function<void()> action) {
    if (signedIn) {
        action();
        return;
    }
    // The action becomes the login's success block; the empty block stands for a cancelled login.
    RVLoginVC::showWithController(screen, std::move(action), [] {});
}

}  // namespace ravo
