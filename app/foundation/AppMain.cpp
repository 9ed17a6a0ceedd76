/*
 * Starts the program by registering its interfaces, then launching the shared application with a
 * new delegate, which the caller receives.
 */
#include "foundation/AppMain.h"

#include "foundation/AppDelegate.h"
#include "foundation/FoundationNibs.h"
#include "home/HomeStoryboards.h"
#include "home/ListPageInterfaces.h"
#include "kit/Application.h"

namespace ravo {

void registerBundleInterfaces() {
    registerFoundationNibs();
    registerHomeStoryboards();
    registerListPageInterfaces();
}

std::shared_ptr<AppDelegate> startApplication() {
    // Comes before the launch so the registrations are in place once the delegate runs.
    registerBundleInterfaces();
    auto delegate = std::make_shared<AppDelegate>();
    kit::Application::shared().launch(delegate);
    return delegate;
}

}  // namespace ravo
