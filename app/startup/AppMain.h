#pragma once

#include <memory>

namespace ravo {

class AppDelegate;

// What the program's entry point does: registers the bundle's interfaces and launches the
// application on the kit with an AppDelegate, which opens the store, shows the tab bar and
// starts the automatic login. The caller then runs the main run loop.
std::shared_ptr<AppDelegate> startApplication();

}  // namespace ravo
