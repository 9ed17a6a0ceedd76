// The detail screens' actions: favourite, share, call and booking.
#include "account/RVLoginVC.h"
#include "api/RVClient.h"
#include "api/RVProductDetailService.h"
#include "api/RVProductService.h"
#include "booking/RVStartFlightVC.h"
#include "detail/DetailJson.h"
#include "detail/DetailScreen.h"
#include "detail/RVSTHeaderView.h"
#include "foundation/Conversion.h"
#include "foundation/EventHooks.h"
#include "gfx/Image.h"
#include "kit/Button.h"
#include "kit/ImageCache.h"
#include "kit/ImageLoader.h"
#include "kit/NavigationController.h"
#include "parts/CallAction.h"
#include "parts/ViewControllerHUD.h"

namespace ravo {

void DetailScreen::favouriteTapped() {
    // A missing and an empty user id both count as signed out. The callback handed to the login
    // screen holds this screen strongly, so saveDatas still has a live screen to work on whenever
    // it runs.
    const auto userId = RVClient::shareInstance()->UserID;
    if (!userId || userId->empty()) {
        RVLoginVC::showWithController(kit::sharedOf(this), [self = kit::sharedOf(this)] { self->saveDatas(); },
                                      nullptr);
        return;
    }
    saveDatas();
}

// Switches the favourite on the server. The flag and the button image change only in a success
// callback, so a failed request leaves both as they were, and each outcome hides the loading
// indicator. Both success callbacks use headerView directly, so the header must exist before this
// is called.
void DetailScreen::saveDatas() {
    if (!service) return;
    const std::string productId = service->productId.value_or("");
    // Chooses the request: "0" adds the favourite and its success stores "1", so the next tap
    // takes the removal branch, which stores "0" again.
    const auto flag = service->prodcut ? service->prodcut->IsFavoriteProductP : std::nullopt;
    auto self = kit::sharedOf(this);
    auto failed = [self](const std::optional<std::string>&, const std::optional<std::string>&) { hideLoading(*self); };
    showLoadingWithMessage(*this);
    if (flag == "0") {
        service->guanzhuWithProductID(
            productId,
            [self] {
                // The detail is looked up again through the service, because it may have changed
                // or gone while the request was running.
                if (self->service->prodcut) self->service->prodcut->IsFavoriteProductP = "1";
                self->headerView->saveButton->setImage(gfx::Image::named("btn_saveSelected.png"),
                                                       kit::ControlState::Normal);
                sendEventWithName("关注", "产品详情页");
                hideLoading(*self);
            },
            failed);
        return;
    }
    // Any flag but "0", a missing one too, removes the favourite.
    service->CancelGuanzhuWithProductID(
        productId,
        [self] {
            sendEventWithName("取消关注", "产品详情页");
            hideLoading(*self);
            self->headerView->saveButton->setImage(gfx::Image::named("btn_save.png"), kit::ControlState::Normal);
            if (self->service->prodcut) self->service->prodcut->IsFavoriteProductP = "0";
        },
        failed);
}

void DetailScreen::ClickLeftButton() {
    showCallSheet();
}

void DetailScreen::ClickRightButton() {
    sendEventWithName("立即预订", "产品页");
    pushDepartureScreen(travelClass());
}

// The booking gets a new service carrying just the product id and the class text, so it shares no
// state with this screen's service. Without a service the id stays empty and the screen is still
// pushed; without a navigation controller nothing is shown.
void DetailScreen::pushDepartureScreen(const std::string& classText) {
    auto booking = std::make_shared<RVProductDetailService>();
    booking->productId = service ? service->productId : std::nullopt;
    booking->RavoTravelClassID = classText;
    auto departure = std::make_shared<RVStartFlightVC>(booking);
    departure->GAStr = GAStr;
    if (auto navigation = navigationController()) navigation->pushViewController(departure, true);
}

std::vector<std::string> DetailScreen::photoAddresses() const {
    if (!service || !service->prodcut) return {};
    return textsOfList(service->prodcut->PicList, "ImgUrl");
}

void DetailScreen::ClickshareButton() {
    const auto photos = photoAddresses();
    // A product named "A" is shared as "A 快来看看".
    const std::string text =
        formatted(service && service->prodcut ? service->prodcut->ProductName : std::nullopt) + " 快来看看";
    // Looks for the first photo in the disk cache alone, so sharing starts no download; with no
    // photos the lookup is made with an empty address.
    const auto image =
        kit::ImageLoader::shared().cache().imageFromDiskCache(photos.empty() ? std::string() : photos.front());
    shareWithText(text, image, shareLink());
}

void DetailScreen::addShareButton() {
    // The callback holds the screen weakly, because a strong reference stored with the screen's
    // own button could keep the screen alive for good.
    setRightButtonWithTitle("", gfx::Image::named("btn_share.png"), nullptr, nullptr, nullptr,
                            [weak = kit::weakOf(this)] {
                                if (auto self = weak.lock()) self->ClickshareButton();
                            });
}

}  // namespace ravo
