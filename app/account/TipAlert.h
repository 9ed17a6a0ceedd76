#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kit {
class ViewController;
}

namespace ravo {

// The account screens' alert "温馨提示" with the message and the one button "确定".
void showTipAlert(const std::string& message);

// The failure block of a screen's request: hides the screen's loading overlay, then shows the
// failure's message in that alert.
std::function<void(const std::optional<std::string>& code, const std::optional<std::string>& message)>
hideLoadingAndAlert(const std::shared_ptr<kit::ViewController>& screen);

}  // namespace ravo
