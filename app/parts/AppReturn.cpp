#include "parts/AppReturn.h"

#include "kit/View.h"
#include "kit/ViewController.h"

namespace ravo {

sys::ObserverToken whenAppReturnsWhileShown(kit::ViewController& screen, std::function<void()> back) {
    return sys::NotificationCenter::defaultCenter().addObserver(
        &screen, "appDidBecomeAcive",
        [weak = kit::weakOf(&screen), back = std::move(back)](const sys::Notification&) {
            auto shown = weak.lock();
            if (shown && shown->isViewLoaded() && shown->view()->window()) back();
        });
}

}  // namespace ravo
