/*
 * Finds the window to use: the one held by the AppDelegate if it has one, otherwise the
 * application's key window.
 */
#include "foundation/AppWindow.h"

#include "foundation/AppDelegate.h"
#include "foundation/Tool.h"
#include "kit/Application.h"
#include "kit/Window.h"

namespace ravo {

std::shared_ptr<kit::Window> appDelegateWindow() {
    if (auto delegate = std::dynamic_pointer_cast<AppDelegate>(Tool::getAppDelegate())) {
        if (delegate->window) return delegate->window;
    }
    return kit::Application::shared().keyWindow();
}

}  // namespace ravo
