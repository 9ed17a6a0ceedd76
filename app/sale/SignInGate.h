#pragma once

#include <functional>
#include <memory>

namespace kit {
class ViewController;
}

namespace ravo {

// Runs `action` at once when `signedIn`, else once a login through the gate over `screen` has
// succeeded (a cancelled login runs nothing).
void afterSignIn(const std::shared_ptr<kit::ViewController>& screen, bool signedIn, std::function<void()> action);

}  // namespace ravo
