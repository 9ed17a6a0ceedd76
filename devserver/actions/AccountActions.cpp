// Password change, profile and vouchers: ChangePassWord, ChangeUserInfo, GetDiYongQuanList.
#include "crypto/Base64.h"
#include "devserver/core/Router.h"

namespace devserver {

namespace {

// Checks the old password, then the new one, and changes the stored password only after both pass.
// A missing OldPassWord gets the same answer as a wrong one.
ActionResult changePassword(ActionCall& call) {
    User* user = call.sessionUser();
    if (!user) return ActionCall::noSession();
    const auto oldPassword = call.text("OldPassWord");
    const auto newPassword = call.text("NewPassWord");
    if (!oldPassword || *oldPassword != user->password)
        return ActionResult::fail(Failure::BadRequest, "原密码错误");
    // size() counts bytes, so two three-byte Chinese characters already make 6.
    if (!newPassword || newPassword->size() < 6)
        return ActionResult::fail(Failure::BadRequest, "新密码长度至少6位");
    user->password = *newPassword;
    return ActionResult::success({}, "密码修改成功");
}

// Each field is optional, and one that is absent from the request keeps its stored value.
ActionResult changeProfile(ActionCall& call) {
    User* user = call.sessionUser();
    if (!user) return ActionCall::noSession();
    // Kept as text: the integer 1 is stored as "1".
    if (const auto sex = call.integer("Sex")) user->info["Sex"] = std::to_string(*sex);
    if (const auto day = call.text("Bday")) user->info["Bday"] = *day;
    if (const auto name = call.text("RealName")) user->info["RealName"] = *name;
    if (const auto stream = call.text("PictureStream")) {
        const auto bytes = crypto::base64Decode(*stream);
        if (!bytes || bytes->empty()) return ActionResult::fail(Failure::BadRequest, "头像数据错误");
        user->info["HeadImg"] = call.state().addUpload(*bytes);
    }
    // A copy, so the full image address goes only into the reply while the user keeps the stored
    // name.
    nlohmann::json reply = user->info;
    reply["HeadImg"] = call.context.imageUrl(reply.value("HeadImg", ""));
    return ActionResult::success(std::move(reply), "修改成功");
}

ActionResult vouchers(ActionCall& call) {
    User* user = call.sessionUser();
    if (!user) return ActionCall::noSession();
    // The two senders name the kind "Type" or "typeID"; kind 3 asks for every voucher, any other
    // kind that is given filters the list.
    auto kind = call.text("Type") ? call.text("Type") : call.text("typeID");
    // An absent kind compares unequal to "3" and stays empty; an empty kind switches off the
    // filter below.
    if (kind == "3") kind.reset();
    const Paging page = call.paging(20);
    nlohmann::json rows = nlohmann::json::array();
    long long seen = 0;
    for (const auto& voucher : user->vouchers) {
        if (kind && voucher.value("Type", "") != *kind) continue;
        // seen counts matching vouchers only, and its test stands first so that it rises on every
        // match. With first() at 20 and a size of 20, matches 0 to 19 are skipped and 20 to 39
        // kept.
        if (seen++ < page.first() || static_cast<long long>(rows.size()) >= page.size) continue;
        rows.push_back(voucher);
    }
    return ActionResult::success({{"DiYongQuan", std::move(rows)}});
}

}  // namespace

void addAccountActions(Router& router) {
    router.action("/Api/MobileUser450/ChangePassWord", Generation::Old, changePassword);
    router.action("/Api/MobileUser500/ChangeUserInfo", Generation::Old, changeProfile);
    router.action("/Api/MobileUser500/GetDiYongQuanList", Generation::Old, vouchers);
}

}  // namespace devserver
