/*
 * Gives screen tests a fresh stage and one way to wait. SetUp opens a window with its navigation
 * stack and image fetcher; open pushes a screen there and lets it settle, and top and stackSize
 * then read the result from that same stack. Event recording starts before the stage opens, so
 * calls made while it opens are recorded too.
 */
#include "ScreenTest.h"

#include "api/RVProductDetailService.h"
#include "kit/Application.h"
#include "kit/NavigationController.h"
#include "kit/Window.h"
#include "sdk/EventHooks.h"
#include "support/UiDriver.h"
#include "support/app/ScreenStage.h"
#include "sys/RunLoop.h"

namespace ravo::test {

void ScreenTest::SetUp() {
    AppTest::SetUp();
    recordEvents();
    const auto stage = ScreenStage::open();
    fetcher = stage.images;
    window = stage.window;
    navigation = stage.navigation;
    settle();
}

void ScreenTest::TearDown() {
    // The fixture's own references go first, then the shared application and the hooks; the main
    // run loop is reset last, after the base class has finished.
    navigation.reset();
    window.reset();
    kit::Application::shared().reset();
    sdk::EventHooks::reset();
    AppTest::TearDown();
    sys::RunLoop::main().reset();
}

void ScreenTest::recordEvents() {
    sdk::EventHooks::reset();
    sdk::EventHooks::setRecording(true);
}

void ScreenTest::open(const std::shared_ptr<kit::ViewController>& screen) {
    navigation->pushViewController(screen, false);
    settleFor();
}

void ScreenTest::settleFor(double seconds) {
    settleRequests();
    ui::awaitWebPages();
    advance(seconds);
    // Picks up requests that started during the page wait or the elapsed time, since the first
    // pass ran before both.
    settleRequests();
}

std::shared_ptr<kit::ViewController> ScreenTest::top() const {
    return navigation->topViewController();
}

std::size_t ScreenTest::stackSize() const {
    return navigation->viewControllers().size();
}

std::string ScreenTest::oldReply(nlohmann::json fields) {
    // Replaces an ErrorMessage already in the fields. A null value turns into an object here,
    // while an array or a string makes the JSON library throw.
    fields["ErrorMessage"] = {{"ID", "0"}, {"Message", ""}};
    return fields.dump();
}

std::shared_ptr<RVProductDetailService> ScreenTest::serviceFor(const std::string& productId) {
    auto service = std::make_shared<RVProductDetailService>();
    service->productId = productId;
    return service;
}

}  // namespace ravo::test
