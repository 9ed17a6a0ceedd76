/*
 * Builds a one-button alert from the message and shows it at once; the empty delegate means no
 * object hears of its dismissal.
 */
#include "account/AccountAlerts.h"

#include <memory>
#include <vector>

#include "kit/AlertView.h"

namespace ravo {

void showTipAlert(const std::string& message) {
    std::make_shared<kit::AlertView>("温馨提示", message, std::weak_ptr<kit::AlertViewDelegate>(), "确定",
                                     std::vector<std::string>{})
        ->show();
}

}  // namespace ravo
