/*
 * Shows the account alert, either directly or from a ready-made failure callback that first hides
 * the loading overlay.
 */
#include "account/TipAlert.h"

#include "api/RVHttpResponse.h"
#include "kit/ViewController.h"
#include "parts/PlainAlert.h"
#include "parts/ViewControllerHUD.h"

namespace ravo {

void showTipAlert(const std::string& message) {
    showPlainAlert("温馨提示", message, "确定");
}

std::function<void(const std::optional<std::string>&, const std::optional<std::string>&)> hideLoadingAndAlert(
    const std::shared_ptr<kit::ViewController>& screen) {
    // The strong capture keeps the screen alive until the callback is released, so the overlay can
    // still be hidden. The failure code plays no part here.
    return [screen](const std::optional<std::string>&, const std::optional<std::string>& message) {
        hideLoading(*screen);
        showTipAlert(failureText(message));
    };
}

}  // namespace ravo
