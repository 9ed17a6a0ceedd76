#include "startup/RVAppDelegateService.h"

#include <memory>

#include "account/RVLoginVC.h"
#include "foundation/RVLoginModel.h"

namespace ravo {

void RVAppDelegateService::autoLogin() {
    RVLoginModel::fetchFirst([](std::optional<RVLoginModel> record) {
        if (!record || record->isAutoLogin() != "1") return;
        // The screen stays alive while its requests run: their blocks hold it.
        auto login = std::make_shared<RVLoginVC>();
        if (record->isUninLogin() == "1") {
            login->unionLoginWithUserCode(record->userCode().value_or(""), "4");
        } else {
            login->loginWithUserName(record->loginName().value_or(""), record->password().value_or(""));
        }
    });
}

}  // namespace ravo
