#include "account/TipAlert.h"

#include <vector>

#include "foundation/ViewControllerHUD.h"
#include "kit/AlertView.h"
#include "kit/ViewController.h"

namespace ravo {

void showTipAlert(const std::string& message) {
    std::make_shared<kit::AlertView>("温馨提示", message, std::weak_ptr<kit::AlertViewDelegate>(), "确定",
                                     std::vector<std::string>{})
        ->show();
}

std::function<void(const std::optional<std::string>&, const std::optional<std::string>&)> hideLoadingAndAlert(
    const std::shared_ptr<kit::ViewController>& screen) {
    return [screen](const std::optional<std::string>&, const std::optional<std::string>& message) {
        hideLoading(*screen);
        showTipAlert(message.value_or(""));
    };
}

}  // namespace ravo
