/*
 * Prepares the home directory, registers the interfaces and launches the application with a new
 * delegate.
 */
#include "startup/AppMain.h"

#include "kit/Application.h"
#include "startup/AppDelegate.h"
#include "startup/BundleInterfaces.h"
#include "sys/AppDirectories.h"

namespace ravo {

std::shared_ptr<AppDelegate> startApplication() {
    sys::AppDirectories::secureHome();
    // Must come before the launch, which loads the home and search screens from their storyboards
    // by name.
    registerBundleInterfaces();
    auto delegate = std::make_shared<AppDelegate>();
    kit::Application::shared().launch(delegate);
    return delegate;
}

}  // namespace ravo
