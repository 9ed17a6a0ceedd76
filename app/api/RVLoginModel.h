#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "api/ManagedObjectHelper.h"

namespace store {
class Object;
}

namespace ravo {

// The stored last login, from which the login screen is pre-filled and the automatic login
// starts. Flags are the texts "0" and "1"; any other value counts as not "1". Main thread only.
//
// No credential reaches the store file: the password, or for a social login the platform's user
// id (which the automatic login replays alone), is kept in the keychain (one item for the stored
// login); the row's `password` attribute is written as "", and a social login's `loginName` too.
// A row written by an older version that still holds one hands it to the keychain on first read
// and is blanked.
class RVLoginModel : public ManagedObjectHelper<RVLoginModel> {
public:
    static constexpr std::string_view kEntityName = "RVLoginModel";

    explicit RVLoginModel(std::shared_ptr<store::Object> object) : object_(std::move(object)) {}

    std::optional<std::string> loginName() const { return value("loginName"); }
    // The keychain item's credential: the password as typed, or after a social login its user id
    // (userCode); none when nothing is stored.
    std::optional<std::string> password() const;
    // The platform's user id of a stored social login; none for any other row.
    std::optional<std::string> userCode() const;
    std::optional<std::string> isUninLogin() const { return value("isUninLogin"); }
    std::optional<std::string> isAutoLogin() const { return value("isAutoLogin"); }
    std::optional<std::string> userID() const { return value("userID"); }

    void setLoginName(const std::optional<std::string>& text) { setValue("loginName", text); }
    void setPassword(const std::string& text);
    void setIsUninLogin(const std::optional<std::string>& text) { setValue("isUninLogin", text); }
    void setIsAutoLogin(const std::optional<std::string>& text) { setValue("isAutoLogin", text); }
    void setUserID(const std::optional<std::string>& text) { setValue("userID", text); }

    const std::shared_ptr<store::Object>& object() const { return object_; }

    // The first stored login (by `loginName`), fetched in the background, on the main thread;
    // none when there is none or the fetch failed.
    static void fetchFirst(std::function<void(std::optional<RVLoginModel>)> result);

    // The writers: each takes the first row or creates one (sign-out only acts on an existing
    // row), sets what its event changes, and saves. `userID` comes from the session.
    static void recordAccountLogin(const std::string& loginName, const std::string& password);
    static void recordSocialLogin(const std::string& userCode);
    // `saved` runs once the row is in the store, so a reader started then finds it.
    static void recordRegistration(const std::string& userName, const std::string& password,
                                   std::function<void()> saved = {});
    static void recordPasswordReset(const std::string& mobile, const std::string& newPassword,
                                    std::function<void()> saved = {});
    static void recordPasswordChange(const std::string& newPassword);
    static void recordSignOut();

private:
    // The credential of the keychain item, after moving an older row's `attribute` into it.
    std::optional<std::string> keptInKeychain(std::string_view attribute) const;
    std::optional<std::string> value(std::string_view attribute) const;
    void setValue(std::string_view attribute, const std::optional<std::string>& text);

    std::shared_ptr<store::Object> object_;
};

}  // namespace ravo
