#include "parts/PlainAlert.h"

#include <memory>
#include <vector>

#include "kit/AlertView.h"

namespace ravo {

void showPlainAlert(const std::string& title, const std::string& message, const std::string& button) {
    std::make_shared<kit::AlertView>(title, message, std::weak_ptr<kit::AlertViewDelegate>(), button,
                                     std::vector<std::string>{})
        ->show();
}

}  // namespace ravo
