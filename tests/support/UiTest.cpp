/*
 * Wraps each test in an application reset and gives it one window, created when first asked for.
 * show and settle bring posted work and layout up to date before the test looks at the views.
 */
#include "support/UiTest.h"

#include "kit/Application.h"
#include "kit/ViewController.h"
#include "kit/Window.h"
#include "sys/RunLoop.h"

namespace ravo::test {

void UiTest::SetUp() {
    PlatformTest::SetUp();
    kit::Application::shared().reset();
}

void UiTest::TearDown() {
    window_.reset();
    kit::Application::shared().reset();
    // Work still posted may capture the test's locals: drop it rather than run it.
    sys::RunLoop::main().reset();
    // The base class runs the loop until idle, so the loop must be emptied before this call.
    PlatformTest::TearDown();
}

std::shared_ptr<kit::Window> UiTest::window() {
    if (!window_) {
        window_ = std::make_shared<kit::Window>();
        window_->makeKeyAndVisible();
    }
    return window_;
}

void UiTest::show(const std::shared_ptr<kit::ViewController>& controller) {
    window()->setRootViewController(controller);
    settle();
}

void UiTest::settle() {
    // Posted work goes first because it may change the views that are then laid out.
    runUntilIdle();
    kit::Application::shared().updateWindows();
}

}  // namespace ravo::test
