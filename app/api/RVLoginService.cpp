/*
 * Gives signing in, registration, password recovery and the invitation check one entry point
 * apiece, which hands its arguments to a network action and moves both callbacks into it. Replies
 * therefore reach the caller straight from the action, and nothing is kept between calls. The
 * login password is encrypted before it is handed on, and the user record request draws on the
 * session, so it belongs after a login has filled that. Storing the login for the next start is
 * separate work, done through RVLoginModel.
 */
#include "api/RVLoginService.h"

#include "api/DesEncrypt.h"
#include "foundation/Settings.h"

namespace ravo {

std::shared_ptr<RVLoginService> RVLoginService::shareInstance() {
    // The static holds a reference of its own, so a caller that drops its pointer does not end the
    // instance.
    static const auto instance = std::make_shared<RVLoginService>();
    return instance;
}

void RVLoginService::loginWithLoginName(const std::string& loginName, const std::string& loginPassword,
                                        SuccessBlock success, FailedBlock failed) {
    // Encryption may yield no value; an empty text is then sent, so the plain password never takes
    // its place.
    const auto cipher =
        DesEncrypt::TripleDES(loginPassword, DesOperation::Encrypt, Settings::current().desKeyBusiness);
    oldInterface().loginWithLoginName(loginName, cipher.value_or(""), std::move(success), std::move(failed));
}

void RVLoginService::unionLoginWithUserCode(const std::string& UserCode, const std::string& UnionLoginType,
                                            SuccessBlock success, FailedBlock failed) {
    // No password is involved: the user code and the login type are the whole request, so nothing
    // is encrypted.
    oldInterface().unionLoginWithUserCode(UserCode, UnionLoginType, std::move(success), std::move(failed));
}

void RVLoginService::UserzhuceWithUserName(const std::string& UserName, const std::string& Phone,
                                           const std::string& Password, const std::string& UserCardNum,
                                           const std::string& OxStoreID, SuccessBlock success,
                                           FailedBlock failed) {
    oldInterface().zhuceWithUserName(UserName, Phone, Password, UserCardNum, OxStoreID, std::move(success),
                                     std::move(failed));
}

void RVLoginService::UsersInfoWithSuccessBlock(SuccessBlock success, FailedBlock failed) {
    // Id and token are read when the call is made; a sign-in that completes later does not change
    // this request.
    oldInterface().getUsersInfoWithUserId(sessionUserID(), sessionToken(), std::move(success),
                                          std::move(failed));
}

void RVLoginService::getPassWithMobile(const std::string& Mobile,
                                       ValuesBlock<std::optional<std::string>> success, FailedBlock failed) {
    // The message handed to success is optional, so the callback must cope with none.
    oldInterface().getPassWithMobile(Mobile, std::move(success), std::move(failed));
}

void RVLoginService::PassWithEmailAddress(const std::string& EmailAddress, ValuesBlock<std::string> success,
                                          FailedBlock failed) {
    oldInterface().getPassWithEmailAddress(EmailAddress, std::move(success), std::move(failed));
}

void RVLoginService::getChangePassWordWithCheckCode(const std::string& CheckCode,
                                                    const std::string& NewPassWord, const std::string& Phone,
                                                    SuccessBlock success, FailedBlock failed) {
    // The check code and phone identify the account in place of a session, so this works while
    // signed out.
    oldInterface().getChangePassWordWithCheckCode(CheckCode, NewPassWord, Phone, std::move(success),
                                                  std::move(failed));
}

void RVLoginService::scoreforUser(const std::string& InviteID, SuccessBlock success, FailedBlock failed) {
    // This goes through the network member directly, not through oldInterface() like the other
    // requests here.
    network.GetUserScore(InviteID, std::move(success), std::move(failed));
}

}  // namespace ravo
