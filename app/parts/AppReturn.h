#pragma once

#include <functional>

#include "sys/NotificationCenter.h"

namespace kit {
class ViewController;
}

namespace ravo {

// Whether `screen`'s view is in a window, where the user sees it.
bool isOnScreen(kit::ViewController& screen);

// Runs `back` whenever the app becomes active again ("appDidBecomeAcive": back from a payment
// channel's app, say) while `screen` is on screen; the registration lasts as long as the token.
sys::ObserverToken whenAppReturnsWhileShown(kit::ViewController& screen, std::function<void()> back);

}  // namespace ravo
