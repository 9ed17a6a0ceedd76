#pragma once

#include <memory>
#include <string>

namespace kit {
class AlertViewDelegate;
}

namespace ravo {

// A one-button alert of the order and traveller screens; the delegate (if any) hears the tap.
void showAlert(const std::string& title, const std::string& message, const std::string& button,
               const std::weak_ptr<kit::AlertViewDelegate>& delegate = {});
// "温馨提示" / `message` / "确定", the screens' usual alert.
void showTip(const std::string& message);

}  // namespace ravo
