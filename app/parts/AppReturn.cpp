/*
 * Ties a callback to the app becoming active, checking at that moment whether the screen is still
 * shown.
 */
#include "parts/AppReturn.h"

#include "kit/View.h"
#include "kit/ViewController.h"

namespace ravo {

bool isOnScreen(kit::ViewController& screen) {
    // The load check comes first, so `view()` is not asked of a screen without a loaded view.
    return screen.isViewLoaded() && screen.view()->window();
}

sys::ObserverToken whenAppReturnsWhileShown(kit::ViewController& screen, std::function<void()> back) {
    return sys::NotificationCenter::defaultCenter().addObserver(
        &screen, "appDidBecomeAcive",
        [weak = kit::weakOf(&screen), back = std::move(back)](const sys::Notification&) {
            auto shown = weak.lock();
            if (shown && isOnScreen(*shown)) back();
        });
}

}  // namespace ravo
