#pragma once

#include <memory>

#include "support/PlatformTest.h"

namespace kit {
class ViewController;
class Window;
}  // namespace kit

namespace ravo::test {

// Fixture for view and screen tests: a platform test (manual clock, clean run loop) with a fresh
// application (no windows, alerts, toasts, focus, animations or appearance settings) before and
// after each test. Work still posted when a test ends is dropped, not run.
class UiTest : public PlatformTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A visible key window of the screen's size, made on first use.
    std::shared_ptr<kit::Window> window();
    // Makes `controller` the window's root and settles.
    void show(const std::shared_ptr<kit::ViewController>& controller);
    // Runs posted work, then lays out and displays every visible window.
    void settle();

private:
    std::shared_ptr<kit::Window> window_;
};

}  // namespace ravo::test
