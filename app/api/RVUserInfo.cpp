/*
 * Keeps the profile row in step with user-info replies. userInfoWithDict() fetches the stored rows
 * through async(), then picks or creates one, fills it from the table below by way of setValue()
 * and saves.
 */
#include "api/RVUserInfo.h"

#include <array>
#include <nlohmann/json.hpp>

#include "api/RVClient.h"
#include "foundation/JsonRead.h"
#include "store/Object.h"

namespace ravo {
namespace {

struct Field {
    std::string_view attribute;
    std::string_view replyKey;
};

// A new entry needs the size raised and the same attribute name added to the entity in
// mmDAO::managedObjectModel().
constexpr std::array<Field, 13> kFields = {{
    {"bday", "Bday"},
    {"canCommentCount", "CanCommentCount"},
    {"headImg", "HeadImg"},
    {"isBindUserCard", "IsBindUserCard"},
    {"realName", "RealName"},
    {"score", "Score"},
    {"sex", "Sex"},
    {"userFrom", "UserFrom"},
    {"userLevel", "UserLevel"},
    {"userLevelNum", "UserLevelNum"},
    {"userName", "UserName"},
    {"ravoAccount", "RavoAccount"},
    {"ravoMoney", "RavoMoney"},
}};

}  // namespace

std::optional<std::string> RVUserInfo::value(std::string_view attribute) const {
    return object_ ? object_->value(attribute) : std::nullopt;
}

bool RVUserInfo::setValue(std::string_view attribute, std::optional<std::string> value) {
    // The birthday lives in this C++ object only, so another RVUserInfo built around the same
    // stored object doesn't have it. Without a stored object this still returns true, whereas the
    // other attributes give false.
    if (attribute == "bday") {
        bday_ = std::move(value);
        // Also empties what an earlier version stored.
        return !object_ || object_->setValue(attribute, std::nullopt);
    }
    return object_ && object_->setValue(attribute, std::move(value));
}

void RVUserInfo::userInfoWithDict(const nlohmann::json& dict, const std::string& userID,
                                  std::function<void(const std::optional<RVUserInfo>&)> result) {
    async(
        [](store::Context& context, const std::string& entity) {
            return context.fetch(managed::makeRequest(entity, std::nullopt, {"userName"}, 0, 0));
        },
        [info = dict, userID, result = std::move(result)](Objects rows, std::optional<store::Error>) {
            // Checked after the fetch because the login can change while it runs, and before
            // createNew() so that a late reply leaves no new row behind.
            if (!RVClient::shareInstance()->acceptsReplyFor(userID)) {
                if (result) result(std::nullopt);
                return;
            }
            std::optional<RVUserInfo> row =
                rows.empty() ? createNew() : std::optional<RVUserInfo>(rows.front());
            // Without a store there is nothing to keep, but the caller still gets its (empty) row.
            if (!row) row.emplace(nullptr);
            for (const Field& field : kFields)
                row->setValue(field.attribute, textField(info, field.replyKey));
            // No completion is passed, so `result` gets the row whether or not the write succeeds.
            save(nullptr);
            if (result) result(*row);
        });
}

}  // namespace ravo
