// Stored-value card, coins and scores (new generation): UserCardChangePassWord, GetUserRavoCode,
// GetUserSaveCardInfo, ChangeUserSaveCard, GetUserScore. None carries a session token; the card
// actions name the card by number (or the member template) and its password.
#include "devserver/core/Router.h"

namespace devserver {

namespace {

// Hands the predicate only cards that are JSON objects, because value() throws on other types.
// Callers must handle the null that means no user fits.
User* cardHolder(ActionCall& call, const std::function<bool(const nlohmann::json&)>& matches) {
    return call.state().accounts.findIf(
        [&](const User& user) { return user.saveCard.is_object() && matches(user.saveCard); });
}

// Names the first absent key in the order given. An empty result proves that every listed key has
// text, which is what lets callers dereference call.text(key) without a test of their own.
std::optional<ActionResult> missing(ActionCall& call, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        if (!call.text(key)) return ActionResult::fail(Failure::BadRequest, std::string("缺少") + key);
    }
    return std::nullopt;
}

// Finds the holder by card password, then compares the TemplateID with that holder's. An absent or
// empty TemplateID is not compared.
ActionResult changeMemberCardPassword(ActionCall& call) {
    if (auto failure = missing(call, {"PassWord", "NewPassWord"})) return *failure;
    const std::string password = *call.text("PassWord");
    const std::string templateId = call.textOr("TemplateID", "");
    User* user =
        cardHolder(call, [&](const nlohmann::json& card) { return card.value("password", "") == password; });
    if (!user || (!templateId.empty() && user->templateId != templateId)) {
        return ActionResult::fail(Failure::BadRequest, "原密码错误");
    }
    // Written into the stored card, so later card requests must send the new password.
    user->saveCard["password"] = *call.text("NewPassWord");
    return ActionResult::success({}, "密码修改成功");
}

// The user comes from namedUser() rather than from a session; the reply is the stored ravoCodes
// value as it stands.
ActionResult coins(ActionCall& call) {
    User* user = call.namedUser();
    if (!user) return ActionResult::fail(Failure::NotFound, "用户不存在");
    return ActionResult::success(user->ravoCodes);
}

// Number and password must match on the same card; a mismatch in either gives one shared message.
ActionResult cardInfo(ActionCall& call) {
    // "PassWrod" is spelled so by this action alone.
    if (auto failure = missing(call, {"PassWrod", "cardNo"})) return *failure;
    const std::string number = *call.text("cardNo");
    const std::string password = *call.text("PassWrod");
    User* user = cardHolder(call, [&](const nlohmann::json& card) {
        return card.value("cardNo", "") == number && card.value("password", "") == password;
    });
    if (!user) return ActionResult::fail(Failure::BadRequest, "卡号或密码错误");
    // Fields the card lacks get defaults in the reply: missing records become an empty array, a
    // missing balance "0.00".
    const auto& card = user->saveCard;
    return ActionResult::success(
        {{"ListeEntityRecord", card.value("ListeEntityRecord", nlohmann::json::array())},
         {"Balance", card.value("Balance", "0.00")},
         {"Msg", card.value("Msg", "")}});
}

// Two cards may share a password here, since the card number has to match as well.
ActionResult changeCardPassword(ActionCall& call) {
    if (auto failure = missing(call, {"PassWord", "cardNo", "NewPassWord"})) return *failure;
    const std::string number = *call.text("cardNo");
    const std::string password = *call.text("PassWord");
    User* user = cardHolder(call, [&](const nlohmann::json& card) {
        return card.value("cardNo", "") == number && card.value("password", "") == password;
    });
    if (!user) return ActionResult::fail(Failure::BadRequest, "卡号或密码错误");
    user->saveCard["password"] = *call.text("NewPassWord");
    return ActionResult::success({}, "密码修改成功");
}

// Uses the same lookup as coins; an unknown user is answered with not found, not with an empty
// list.
ActionResult scores(ActionCall& call) {
    User* user = call.namedUser();
    if (!user) return ActionResult::fail(Failure::NotFound, "用户不存在");
    return ActionResult::success(user->scores);
}

}  // namespace

void addCardActions(Router& router) {
    router.action("/Api/MobileProduct530/UserCardChangePassWord", Generation::New, changeMemberCardPassword);
    router.action("/Api/MobileProduct530/GetUserRavoCode", Generation::New, coins);
    router.action("/Api/MobileProduct530/GetUserSaveCardInfo", Generation::New, cardInfo);
    router.action("/Api/MobileProduct530/ChangeUserSaveCard", Generation::New, changeCardPassword);
    router.action("/Api/MobileProduct530/GetUserScore", Generation::New, scores);
}

}  // namespace devserver
