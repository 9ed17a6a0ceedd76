// Frequent travellers: TouristUpdate (Type 0 list, 1 add, 2 update, 3 delete).
#include <algorithm>

#include "devserver/core/Router.h"
#include "devserver/core/Text.h"

namespace devserver {

namespace {

// The only request fields that reach a stored record. "Id" and "Type" are not among them, so an
// add or update cannot change a record's number through copyFields.
constexpr const char* kFields[] = {"UserName",   "UserPhone",        "UserPaper",    "UserPaperID",
                                   "UserSex",    "UserPaperUseTime", "UserNational", "IsChina",
                                   "PersonType", "UserBirthTime"};

// Gives end() when no record has the id; callers must test for that before they use or erase the
// result.
nlohmann::json::iterator findTraveller(User& user, const std::string& id) {
    return std::find_if(user.travellers.begin(), user.travellers.end(),
                        [&](const nlohmann::json& t) { return t.value("Id", "") == id; });
}

// A field for which the request gives no text keeps its stored value, so an update may send only
// what changes.
void copyFields(ActionCall& call, nlohmann::json& record) {
    for (const char* key : kFields) {
        if (const auto value = call.text(key)) record[key] = *value;
    }
}

ActionResult update(ActionCall& call) {
    // The records hold identity and passport numbers: only the signed-in user's own.
    User* user = call.sessionUser();
    if (!user) return ActionCall::noSession();
    const auto type = call.params.find("Type");
    // Needs a JSON integer: the text "1" and the number 1.0 are both refused.
    if (type == call.params.end() || !type->is_number_integer()) {
        return ActionResult::fail(Failure::BadRequest, "Type必须为数字");
    }
    const long long kind = type->get<long long>();
    // The request spells the key "iD", while the stored records use "Id".
    const std::string id = call.textOr("iD", "");
    switch (kind) {
        case 0: {
            nlohmann::json list = nlohmann::json::array();
            // Iterates over copies, so UserID is added to the reply and not to the stored records.
            for (auto traveller : user->travellers) {
                traveller["UserID"] = user->id;
                list.push_back(std::move(traveller));
            }
            return ActionResult::success(std::move(list));
        }
        case 1: {
            if (!call.text("UserName")) return ActionResult::fail(Failure::BadRequest, "请填写姓名");
            // Numbering starts at 501 and continues from the highest id: records 501 and 503 lead
            // to 504, leaving the gap at 502 unused. An unreadable id counts as 0.
            long long next = 500;
            for (const auto& traveller : user->travellers) {
                next = std::max(next, parseInteger(traveller.value("Id", "0")).value_or(0));
            }
            nlohmann::json record = {{"Id", std::to_string(next + 1)}, {"Type", "1"}};
            copyFields(call, record);
            user->travellers.push_back(std::move(record));
            return ActionResult::success({}, "添加成功");
        }
        case 2: {
            auto found = findTraveller(*user, id);
            if (found == user->travellers.end())
                return ActionResult::fail(Failure::NotFound, "常用旅客不存在");
            // Writes straight into the user's stored record through the iterator.
            copyFields(call, *found);
            return ActionResult::success({}, "修改成功");
        }
        case 3: {
            auto found = findTraveller(*user, id);
            if (found == user->travellers.end())
                return ActionResult::fail(Failure::NotFound, "常用旅客不存在");
            user->travellers.erase(found);
            return ActionResult::success({}, "删除成功");
        }
        default:
            return ActionResult::fail(Failure::BadRequest, "Type错误");
    }
}

}  // namespace

void addTravellerActions(Router& router) {
    router.action("/Api/MobileUser530/TouristUpdate", Generation::New, update);
}

}  // namespace devserver
