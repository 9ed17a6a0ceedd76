/*
 * Tries the delegate's own window first and falls back to the key window, also when the delegate
 * has no window.
 */
#include "parts/AppWindow.h"

#include "foundation/Tool.h"
#include "kit/Application.h"
#include "kit/ApplicationDelegate.h"
#include "kit/Window.h"

namespace ravo {

std::shared_ptr<kit::Window> appDelegateWindow() {
    if (auto delegate = Tool::getAppDelegate()) {
        if (auto window = delegate->delegateWindow()) return window;
    }
    return kit::Application::shared().keyWindow();
}

}  // namespace ravo
