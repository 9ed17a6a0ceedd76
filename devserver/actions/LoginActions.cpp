// Login, registration and password recovery: Login, UnionLogin, GetIndexUser, RegUser,
// SendMobileCheckCode, SendEmailForFindPassword, CheckCodeAndChangePwd, SearchInvite.
#include <algorithm>

#include "crypto/DesCbc.h"
#include "devserver/DevServer.h"
#include "devserver/core/Router.h"

namespace devserver {

namespace {

// The length test comes first, so front() is not called on an empty string. Accepts exactly eleven
// digits beginning with 1.
bool isMobile(const std::string& text) {
    return text.size() == 11 && text.front() == '1' && std::all_of(text.begin(), text.end(), ::isdigit);
}

// The common end of login and unionLogin: opens a session for the user and returns its token with
// the user id.
ActionResult signedIn(ActionCall& call, const User& user) {
    return ActionResult::success(
        {{"UserID", user.id}, {"RavoToken", call.state().accounts.openSession(user)}});
}

ActionResult login(ActionCall& call) {
    const auto name = call.text("UserName");
    const auto cipher = call.text("Password");
    if (!name || !cipher) return ActionResult::fail(Failure::BadRequest, "请输入用户名和密码");
    // The password travels enciphered with the business key.
    const auto password = crypto::desDecryptText(*cipher, call.context.keys.business);
    User* user = call.state().accounts.byLogin(*name);
    // An unknown name, a password that cannot be deciphered and a wrong password share one answer.
    // The order of the tests also guards the dereferences that follow them.
    if (!user || !password || *password != user->password) {
        return ActionResult::fail(Failure::BadRequest, "用户名或密码错误");
    }
    return signedIn(call, *user);
}

ActionResult unionLogin(ActionCall& call) {
    const auto code = call.text("UserCode");
    // An absent UnionLoginType compares unequal to "4", so it is refused like any other kind.
    if (!code || call.text("UnionLoginType") != "4")
        return ActionResult::fail(Failure::BadRequest, "第三方登录参数错误");
    auto& accounts = call.state().accounts;
    User* user = accounts.byUnionCode(*code);
    if (!user) {
        // A social account seen for the first time gets an account of its own, named after its
        // new id (the platform's user id is a credential, never shown back).
        User fresh;
        // Stored so that the next login with the same code finds this account instead of creating
        // another.
        fresh.unionCode = *code;
        fresh.info = {{"RealName", ""}, {"Score", "0"}, {"UserLevel", "普通会员"}};
        // add() has to come before the name is built, because the name uses the id of the added
        // account. user then points at the account add() returned, so the lines below work on that
        // one and not on the moved-from fresh.
        user = &accounts.add(std::move(fresh));
        user->userName = "ravo_" + user->id;
        user->info["UserName"] = user->userName;
    }
    return signedIn(call, *user);
}

// Returns the count as text. Orders awaiting payment are counted by payable(), the other states by
// an exact match, so NoPay follows the same test that gift-card payment applies.
std::string countOrders(ActionCall& call, const User& user, OrderState state) {
    const auto orders = call.state().orders.ofUser(user.id);
    return std::to_string(std::count_if(orders.begin(), orders.end(), [&](const Order* order) {
        return state == OrderState::AwaitingPayment ? order->payable() : order->state == state;
    }));
}

ActionResult userInfo(ActionCall& call) {
    User* user = call.sessionUser();
    if (!user) return ActionCall::noSession();
    // The image address, mobile number and counts go into a copy, so the stored profile does not
    // pick them up.
    nlohmann::json info = user->info;
    info["HeadImg"] = call.context.imageUrl(info.value("HeadImg", ""));
    info["Mobile"] = user->mobile;
    // The same figure is sent again as NoEvaluate beside UserInfo; change the two together.
    info["CanCommentCount"] = countOrders(call, *user, OrderState::Travelled);
    return ActionResult::success({{"UserInfo", std::move(info)},
                                  {"UserCard", user->userCard},
                                  {"TemplateID", user->templateId},
                                  {"NoEvaluate", countOrders(call, *user, OrderState::Travelled)},
                                  {"NoPay", countOrders(call, *user, OrderState::AwaitingPayment)}});
}

// Validates the phone and password, then creates the account. It opens no session, so the client
// has to log in afterwards.
ActionResult registerUser(ActionCall& call) {
    const std::string phone = call.textOr("Phone", "");
    const std::string password = call.textOr("Password", "");
    if (!isMobile(phone)) return ActionResult::fail(Failure::BadRequest, "请输入正确的手机号码");
    // Counted in bytes, as in changePassword and resetPassword; keep the three limits equal.
    if (password.size() < 6) return ActionResult::fail(Failure::BadRequest, "密码长度至少6位");
    auto& accounts = call.state().accounts;
    // Without a UserName the phone number serves as the name too.
    const std::string name = call.textOr("UserName", phone);
    // Both are looked up because either can be used to log in; one that already leads to an
    // account refuses the registration.
    if (accounts.byLogin(phone) || accounts.byLogin(name))
        return ActionResult::fail(Failure::BadRequest, "该用户已注册");
    User user;
    user.userName = name;
    user.mobile = phone;
    user.password = password;
    user.info = {
        {"UserName", name}, {"RealName", ""}, {"Score", "0"}, {"UserLevel", "普通会员"}, {"Sex", "1"}};
    accounts.add(std::move(user));
    return ActionResult::success({}, "注册成功");
}

// Only checks that the number belongs to an account and reports success. No code is generated or
// stored here: resetPassword compares with the fixed DevServer::kCheckCode.
ActionResult sendCheckCode(ActionCall& call) {
    const auto mobile = call.text("Mobile");
    if (!mobile || !call.state().accounts.byLogin(*mobile)) {
        return ActionResult::fail(Failure::NotFound, "该手机号未注册");
    }
    return ActionResult::success({}, "验证码已发送至" + *mobile);
}

// Like sendCheckCode, answers from the account lookup alone; no recovery state is kept for a later
// step.
ActionResult sendRecoveryMail(ActionCall& call) {
    const auto address = call.text("EmailAddress");
    if (!address || !call.state().accounts.byLogin(*address))
        return ActionResult::fail(Failure::NotFound, "该邮箱未注册");
    return ActionResult::success({}, "邮件已发送");
}

// Checks account, code and new password in that order, so an unknown number is reported before a
// wrong code. It does not require an earlier sendCheckCode call.
ActionResult resetPassword(ActionCall& call) {
    const auto mobile = call.text("Mobile");
    const auto password = call.text("NewPwd");
    User* user = mobile ? call.state().accounts.byLogin(*mobile) : nullptr;
    if (!user) return ActionResult::fail(Failure::NotFound, "该手机号未注册");
    // An absent CheckCode compares unequal and is refused as a wrong one.
    if (call.text("CheckCode") != DevServer::kCheckCode)
        return ActionResult::fail(Failure::BadRequest, "验证码错误");
    if (!password || password->size() < 6) return ActionResult::fail(Failure::BadRequest, "密码长度至少6位");
    user->password = *password;
    return ActionResult::success({}, "密码修改成功");
}

ActionResult searchInvite(ActionCall& call) {
    // Keeps a request without the key (bad request) apart from a code that is not on the list (not
    // found).
    if (!call.params.contains("InviteID")) return ActionResult::fail(Failure::BadRequest, "缺少InviteID");
    if (!call.state().inviteCodes.contains(call.textOr("InviteID", "")))
        return ActionResult::fail(Failure::NotFound, "邀请码不存在");
    return ActionResult::success();
}

}  // namespace

void addLoginActions(Router& router) {
    router.action("/Api/MobileUser450/Login", Generation::Old, login);
    router.action("/Api/MobileUser450/UnionLogin", Generation::Old, unionLogin);
    router.action("/Api/MobileUser500/GetIndexUser", Generation::Old, userInfo);
    router.action("/Api/MobileUser450/RegUser", Generation::Old, registerUser);
    // The three MobileUser511 actions pass SuccessTest::MsgCode; the other registrations here
    // leave that argument at its default.
    router.action("/Api/MobileUser511/SendMobileCheckCode", Generation::Old, sendCheckCode,
                  SuccessTest::MsgCode);
    router.action("/Api/MobileUser511/SendEmailForFindPassword", Generation::Old, sendRecoveryMail,
                  SuccessTest::MsgCode);
    router.action("/Api/MobileUser511/CheckCodeAndChangePwd", Generation::Old, resetPassword,
                  SuccessTest::MsgCode);
    router.action("/Api/MobileProduct530/SearchInvite", Generation::New, searchInvite);
}

}  // namespace devserver
