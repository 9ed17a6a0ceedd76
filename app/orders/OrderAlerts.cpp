/*
 * Builds a one-button alert and shows it at once; the tip goes through the general form with a
 * fixed title and button and no delegate.
 */
#include "orders/OrderAlerts.h"

#include <vector>

#include "kit/AlertView.h"

namespace ravo {

void showAlert(const std::string& title, const std::string& message, const std::string& button,
               const std::weak_ptr<kit::AlertViewDelegate>& delegate) {
    std::make_shared<kit::AlertView>(title, message, delegate, button, std::vector<std::string>{})->show();
}

void showTip(const std::string& message) {
    showAlert("温馨提示", message, "确定");
}

}  // namespace ravo
