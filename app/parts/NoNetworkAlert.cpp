/*
 * Shows a one-button notice with no delegate, so closing it runs no code of the caller's.
 */
#include "parts/NoNetworkAlert.h"

#include <memory>
#include <string>
#include <vector>

#include "kit/AlertView.h"

namespace ravo {

void showNoNetworkAlert() {
    std::make_shared<kit::AlertView>("温馨提示", "当前暂无网络", std::weak_ptr<kit::AlertViewDelegate>(),
                                     "确定", std::vector<std::string>{})
        ->show();
}

}  // namespace ravo
