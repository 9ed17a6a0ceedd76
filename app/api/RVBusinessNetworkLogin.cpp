// Login, registration and password-recovery actions of RVBusinessNetwork.

#include "api/ActionBody.h"
#include "api/RVClient.h"
#include "api/RVUserInfo.h"
#include "foundation/Conversion.h"
#include "foundation/JsonRead.h"

namespace ravo {
namespace {

// A login reply signs the user in only when it names the user: one without "UserID" (or with
// JSON null) would leave the session signed in as the text "(null)", so it is a failed login.
// Its own code says success and its message is empty or a success text, so the failure block gets
// the app's own.
constexpr const char* kNoUserCode = "-1";
constexpr const char* kNoUserMessage = "登录失败，请稍后再试";

// An empty id names nobody: signing in as it would let every gate through with no user.
bool namesUser(const nlohmann::json& reply) {
    const auto* userID = jsonField(reply, "UserID");
    return userID && !userID->is_null() && !formatted(userID).empty();
}

// The success handling of the two logins: the session takes the reply's user and token (and, for
// the account login, the password as sent).
std::function<void(const RVHttpResponse&)> signIn(std::optional<std::string> password,
                                                  RVBusinessNetwork::SuccessBlock success,
                                                  RVBusinessNetwork::FailedBlock failed) {
    return [password = std::move(password), success = std::move(success),
            failed = std::move(failed)](const RVHttpResponse& response) {
        const auto& reply = response.oldReply();
        if (!namesUser(reply)) {
            if (failed) failed(std::string(kNoUserCode), std::string(kNoUserMessage));
            return;
        }
        const auto client = RVClient::shareInstance();
        client->UserID = formattedField(reply, "UserID");
        client->RavoToken = formattedField(reply, "RavoToken");
        if (password) client->password = password;
        if (success) success();
    };
}

// Once the user record's profile is stored, the session takes the reply's figures; a reply dropped
// when its store write lands writes nothing.
std::function<void(const std::optional<RVUserInfo>&)> takeFigures(JsonValue reply,
                                                                  RVBusinessNetwork::SuccessBlock success,
                                                                  RVBusinessNetwork::FailedBlock failed) {
    return [reply = std::move(reply), success = std::move(success),
            failed = std::move(failed)](const std::optional<RVUserInfo>& row) {
        if (!row) return dropReply(failed);
        const auto client = RVClient::shareInstance();
        client->Mobile = textField(valueOrNull(jsonField(*reply, "UserInfo")), "Mobile");
        client->UserCard = textField(*reply, "UserCard");
        client->TemplateID = textField(*reply, "TemplateID");
        client->userInfo = row;
        client->NoEvaluate = textField(*reply, "NoEvaluate");
        client->NoPay = textField(*reply, "NoPay");
        if (success) success();
    };
}

// The success handling of the user record of `userId`: its profile is stored first.
std::function<void(const RVHttpResponse&)> takeUserRecord(std::string userId,
                                                          RVBusinessNetwork::SuccessBlock success,
                                                          RVBusinessNetwork::FailedBlock failed) {
    return [userId = std::move(userId), success = std::move(success),
            failed = std::move(failed)](const RVHttpResponse& response) {
        const JsonValue reply = response.oldDataList.front();
        RVUserInfo::userInfoWithDict(valueOrNull(jsonField(*reply, "UserInfo")), userId,
                                     takeFigures(reply, success, failed));
    };
}

}  // namespace

void RVBusinessNetwork::loginWithLoginName(const std::string& loginName, const std::string& loginPassword,
                                           SuccessBlock success, FailedBlock failed) {
    ActionBody body;
    body.text("UserName", loginName).text("Password", loginPassword);
    // `failed` serves both a failed reply and a success that names no user.
    postWithAction("/Api/MobileUser450/Login", body.params(),
                   completion(SuccessTest::ID, signIn(loginPassword, std::move(success), failed), failed));
}

void RVBusinessNetwork::unionLoginWithUserCode(const std::string& UserCode, const std::string& UnionLoginType,
                                               SuccessBlock success, FailedBlock failed) {
    ActionBody body;
    body.text("UserCode", UserCode).text("UnionLoginType", UnionLoginType);
    postWithAction("/Api/MobileUser450/UnionLogin", body.params(),
                   completion(SuccessTest::ID, signIn(std::nullopt, std::move(success), failed), failed));
}

void RVBusinessNetwork::getUsersInfoWithUserId(const std::string& userId, const std::string& ravoToken,
                                               SuccessBlock success, FailedBlock failed) {
    ActionBody body;
    body.text("UserID", userId).text("RavoToken", ravoToken);
    postWithAction(
        "/Api/MobileUser500/GetIndexUser", body.params(),
        forUser(userId,
                completion(SuccessTest::ID, takeUserRecord(userId, std::move(success), failed), failed),
                failed));
}

void RVBusinessNetwork::zhuceWithUserName(const std::string& UserName, const std::string& Phone,
                                          const std::string& Password, const std::string& UserCardNum,
                                          const std::string& OxStoreID, SuccessBlock success,
                                          FailedBlock failed) {
    ActionBody body;
    body.text("UserName", UserName).text("Phone", Phone).text("Password", Password);
    body.text("UserCardNum", UserCardNum).text("OxStoreID", OxStoreID);
    postWithAction("/Api/MobileUser450/RegUser", body.params(),
                   completion(SuccessTest::ID, noPayload(std::move(success)), std::move(failed)));
}

void RVBusinessNetwork::getPassWithMobile(const std::string& Mobile,
                                          ValuesBlock<std::optional<std::string>> success,
                                          FailedBlock failed) {
    ActionBody body;
    body.text("Mobile", Mobile);
    postWithAction("/Api/MobileUser511/SendMobileCheckCode", body.params(),
                   completion(
                       SuccessTest::MsgCode,
                       [success](const RVHttpResponse& response) {
                           if (success) success(textField(response.oldReply(), "MsgStr"));
                       },
                       std::move(failed)));
}

void RVBusinessNetwork::getPassWithEmailAddress(const std::string& EmailAddress,
                                                ValuesBlock<std::string> success, FailedBlock failed) {
    ActionBody body;
    body.text("EmailAddress", EmailAddress);
    postWithAction("/Api/MobileUser511/SendEmailForFindPassword", body.params(),
                   completion(
                       SuccessTest::MsgCode,
                       [success](const RVHttpResponse&) {
                           if (success) success("请求发送成功");
                       },
                       std::move(failed)));
}

void RVBusinessNetwork::getChangePassWordWithCheckCode(const std::string& CheckCode,
                                                       const std::string& NewPassWord,
                                                       const std::string& Phone, SuccessBlock success,
                                                       FailedBlock failed) {
    ActionBody body;
    body.text("CheckCode", CheckCode).text("NewPwd", NewPassWord).text("Mobile", Phone);
    postWithAction("/Api/MobileUser511/CheckCodeAndChangePwd", body.params(),
                   completion(SuccessTest::MsgCode, noPayload(std::move(success)), std::move(failed)));
}

void RVBusinessNetwork::GetUserScore(const std::string& InviteID, SuccessBlock success, FailedBlock failed) {
    ActionBody body;
    body.always("InviteID", InviteID);
    postWithAction("/Api/MobileProduct530/SearchInvite", body.params(),
                   completion(SuccessTest::MC1000, noPayload(std::move(success)), std::move(failed)));
}

}  // namespace ravo
