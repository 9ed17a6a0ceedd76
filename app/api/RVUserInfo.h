#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "api/ManagedObjectHelper.h"

namespace store {
class Object;
}

namespace ravo {

// The signed-in user's profile: one stored row of thirteen texts, refreshed from every
// user-info reply. Main thread only.
class RVUserInfo : public ManagedObjectHelper<RVUserInfo> {
public:
    static constexpr std::string_view kEntityName = "RVUserInfo";

    explicit RVUserInfo(std::shared_ptr<store::Object> object) : object_(std::move(object)) {}

    std::optional<std::string> bday() const { return bday_; }
    std::optional<std::string> canCommentCount() const { return value("canCommentCount"); }
    std::optional<std::string> headImg() const { return value("headImg"); }
    std::optional<std::string> isBindUserCard() const { return value("isBindUserCard"); }
    std::optional<std::string> realName() const { return value("realName"); }
    std::optional<std::string> score() const { return value("score"); }
    std::optional<std::string> sex() const { return value("sex"); }
    std::optional<std::string> userFrom() const { return value("userFrom"); }
    std::optional<std::string> userLevel() const { return value("userLevel"); }
    std::optional<std::string> userLevelNum() const { return value("userLevelNum"); }
    std::optional<std::string> userName() const { return value("userName"); }
    std::optional<std::string> ravoAccount() const { return value("ravoAccount"); }
    std::optional<std::string> ravoMoney() const { return value("ravoMoney"); }

    // Sets one attribute by its name (unsaved); false for a name the entity lacks. The birthday
    // is personal data no screen reads back from the store: it stays with this row in memory,
    // and the stored attribute is kept empty.
    bool setValue(std::string_view attribute, std::optional<std::string> value);

    const std::shared_ptr<store::Object>& object() const { return object_; }

    // Takes the first stored profile (by `userName`), whoever it belonged to, or creates one;
    // sets all thirteen attributes from the reply's "UserInfo" object (a missing key clears its
    // attribute, JSON null gives "<null>"), saves, and hands the row to `result` on the main
    // thread. A failed fetch counts as finding no row. The reply was sent for `userID`: when that
    // user is no longer signed in once the fetch is back (RVClient::acceptsReplyFor), nothing is
    // written and `result` gets none.
    static void userInfoWithDict(const nlohmann::json& dict, const std::string& userID,
                                 std::function<void(const std::optional<RVUserInfo>&)> result);

private:
    std::optional<std::string> value(std::string_view attribute) const;

    std::shared_ptr<store::Object> object_;
    std::optional<std::string> bday_;
};

}  // namespace ravo
