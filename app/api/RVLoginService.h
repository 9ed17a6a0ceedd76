#pragma once

#include <memory>
#include <optional>
#include <string>

#include "api/RVBSService.h"

namespace ravo {

// Service of signing in and of the account's password recovery. Every request travels in the
// old generation except the invitation check. The login password leaves the device only as
// cipher text under the business key. What a reply changes in the session is the actions' work.
class RVLoginService : public RVBSService {
public:
    // The process-wide instance, made on first use (safe from any thread), never released.
    static std::shared_ptr<RVLoginService> shareInstance();

    void loginWithLoginName(const std::string& loginName, const std::string& loginPassword,
                            SuccessBlock success, FailedBlock failed);
    void unionLoginWithUserCode(const std::string& UserCode, const std::string& UnionLoginType,
                                SuccessBlock success, FailedBlock failed);
    // The password travels as given.
    void UserzhuceWithUserName(const std::string& UserName, const std::string& Phone,
                               const std::string& Password, const std::string& UserCardNum,
                               const std::string& OxStoreID, SuccessBlock success, FailedBlock failed);
    // The signed-in user's record, for the session's user id and token as they are now.
    void UsersInfoWithSuccessBlock(SuccessBlock success, FailedBlock failed);
    // Success hands on the reply's message.
    void getPassWithMobile(const std::string& Mobile, ValuesBlock<std::optional<std::string>> success,
                           FailedBlock failed);
    // Success hands on the fixed confirmation text.
    void PassWithEmailAddress(const std::string& EmailAddress, ValuesBlock<std::string> success,
                              FailedBlock failed);
    // The new password travels as given.
    void getChangePassWordWithCheckCode(const std::string& CheckCode, const std::string& NewPassWord,
                                        const std::string& Phone, SuccessBlock success, FailedBlock failed);
    // The store invitation check (new generation).
    void scoreforUser(const std::string& InviteID, SuccessBlock success, FailedBlock failed);
};

}  // namespace ravo
