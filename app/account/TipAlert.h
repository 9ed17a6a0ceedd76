#pragma once

#include <string>

namespace ravo {

// The account screens' alert "温馨提示" with the message and the one button "确定".
void showTipAlert(const std::string& message);

}  // namespace ravo
