#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ViewsOf.h"
#include "support/app/AppTest.h"

namespace kit {
class FakeImageFetcher;
class NavigationController;
class ViewController;
class Window;
}  // namespace kit

namespace ravo {
class RVProductDetailService;
}

namespace ravo::test {

// Screens of the area against the fixture servers: a visible window with a navigation stack,
// the app's interface files registered, remote pictures held.
class ScreenTest : public AppTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Forgets the analytics and share calls so far and records those that follow.
    static void recordEvents();
    // Pushes `screen` without animation and waits for its requests and their replies.
    void open(const std::shared_ptr<kit::ViewController>& screen);
    // Waits for the requests, then lets `seconds` pass: by default one cycle of the loading
    // overlay, which leaves (and stops taking touches) at the end of its cycle.
    void settleFor(double seconds = kOverlayCycle);
    static constexpr double kOverlayCycle = 5;
    std::shared_ptr<kit::ViewController> top() const;
    template <class T>
    std::shared_ptr<T> topAs() const {
        return std::dynamic_pointer_cast<T>(top());
    }
    std::size_t stackSize() const;
    // An old-generation reply of these fields, as the server sends a success.
    static std::string oldReply(nlohmann::json fields);
    // A service for a product, as the screens' creators make it.
    static std::shared_ptr<RVProductDetailService> serviceFor(const std::string& productId);


    std::shared_ptr<kit::Window> window;
    std::shared_ptr<kit::NavigationController> navigation;
    std::shared_ptr<kit::FakeImageFetcher> fetcher;
};

}  // namespace ravo::test
