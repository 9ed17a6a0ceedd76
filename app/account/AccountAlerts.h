#pragma once

#include <string>

namespace ravo {

// The alert "温馨提示" / `message` / "确定" of the account screens, without a delegate.
void showTipAlert(const std::string& message);

}  // namespace ravo
