#pragma once

#include <memory>

namespace kit {
class Window;
}

namespace ravo {

// The application delegate's window, on which sheets and pickers place themselves; the key
// window when the app's delegate is not running (a view shown on its own), else none.
std::shared_ptr<kit::Window> appDelegateWindow();

}  // namespace ravo
