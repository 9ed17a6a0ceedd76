#include "startup/RVAppDelegateService.h"

#include <memory>

#include "account/RVLoginVC.h"
#include "api/RVClient.h"
#include "api/RVLoginModel.h"
#include "sys/Keychain.h"

namespace ravo {
namespace {

void replayStoredLogin() {
    RVLoginModel::fetchFirst([](std::optional<RVLoginModel> record) {
        if (!record || record->isAutoLogin() != "1") return;
        const bool social = record->isUninLogin() == "1";
        // Without its secret (a keychain that kept nothing) the server would only refuse it.
        const std::string secret = (social ? record->userCode() : record->password()).value_or("");
        if (secret.empty()) return;
        // The screen stays alive while its requests run: their blocks hold it.
        auto login = std::make_shared<RVLoginVC>();
        if (social) {
            login->unionLoginWithUserCode(secret, "4");
        } else {
            login->loginWithUserName(record->loginName().value_or(""), secret);
        }
    });
}

}  // namespace

void RVAppDelegateService::autoLogin() {
    replayStoredLogin();
    keychainUnlocked_ = sys::NotificationCenter::defaultCenter().addObserver(
        this, sys::kKeychainUnlockedNotification, [](const sys::Notification&) {
            if (!RVClient::shareInstance()->isSignedIn()) replayStoredLogin();
        });
}

}  // namespace ravo
