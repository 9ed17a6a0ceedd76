#pragma once

#include <string>

namespace ravo {

// An alert with one button and no delegate: closing it does nothing further.
void showPlainAlert(const std::string& title, const std::string& message, const std::string& button);

}  // namespace ravo
