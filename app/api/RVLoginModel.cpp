#include "api/RVLoginModel.h"

#include "api/KeychainStorage.h"
#include "api/RVClient.h"
#include "foundation/Settings.h"
#include "store/Object.h"
#include "sys/RunLoop.h"

namespace ravo {
namespace {

// What one event writes into the stored login; an absent field stays as it is.
struct LoginChange {
    std::optional<std::string> loginName;
    std::optional<std::string> password;
    std::optional<std::string> isUninLogin;
    std::optional<std::string> isAutoLogin;
    std::optional<std::string> userID;
};

const std::string& keychainService() {
    return Settings::current().loginKeychainService;
}

void fetchRows(std::function<void(RVLoginModel::Objects)> rows) {
    RVLoginModel::async(
        [](store::Context& context, const std::string& entity) {
            return context.fetch(managed::makeRequest(entity, std::nullopt, {"loginName"}, 0, 0));
        },
        // A failed fetch counts as finding no row.
        [rows = std::move(rows)](RVLoginModel::Objects found, std::optional<store::Error>) {
            rows(std::move(found));
        });
}

// `saved` runs once the change is in the store (or nothing was changed), whatever the outcome. The
// change is made on the main context at once, so events land in the order they came: a sign-out
// right after a login stands.
void write(LoginChange change, bool createIfMissing, std::function<void()> saved = {}) {
    const auto rows = RVLoginModel::filter(std::nullopt, {"loginName"}, 0, 1);
    std::optional<RVLoginModel> row;
    if (!rows.empty())
        row = rows.front();
    else if (createIfMissing)
        row = RVLoginModel::createNew();
    if (!row) {
        if (saved) sys::RunLoop::main().post(std::move(saved));
        return;
    }
    if (change.loginName) row->setLoginName(change.loginName);
    if (change.password) row->setPassword(*change.password);
    if (change.isUninLogin) row->setIsUninLogin(change.isUninLogin);
    if (change.isAutoLogin) row->setIsAutoLogin(change.isAutoLogin);
    if (change.userID) row->setUserID(change.userID);
    RVLoginModel::save([saved = std::move(saved)](const std::optional<store::Error>&) {
        if (saved) saved();
    });
}

}  // namespace

std::optional<std::string> RVLoginModel::value(std::string_view attribute) const {
    return object_ ? object_->value(attribute) : std::nullopt;
}

void RVLoginModel::setValue(std::string_view attribute, const std::optional<std::string>& text) {
    if (object_) object_->setValue(attribute, text);
}

std::optional<std::string> RVLoginModel::keptInKeychain(std::string_view attribute) const {
    const auto column = value(attribute);
    if (column && !column->empty()) {
        // Written by an older version: move it into the keychain, then blank the column.
        KeychainStorage::save(keychainService(), *column);
        if (KeychainStorage::load(keychainService()) == column) {
            object_->setValue(attribute, "");
            save(nullptr);
        }
        return column;
    }
    return KeychainStorage::load(keychainService());
}

std::optional<std::string> RVLoginModel::password() const {
    return keptInKeychain("password");
}

std::optional<std::string> RVLoginModel::userCode() const {
    if (isUninLogin() != "1") return std::nullopt;
    return keptInKeychain("loginName");
}

void RVLoginModel::setPassword(const std::string& text) {
    KeychainStorage::save(keychainService(), text);
    setValue("password", "");
}

void RVLoginModel::fetchFirst(std::function<void(std::optional<RVLoginModel>)> result) {
    fetchRows([result = std::move(result)](Objects rows) {
        result(rows.empty() ? std::nullopt : std::optional<RVLoginModel>(rows.front()));
    });
}

void RVLoginModel::recordAccountLogin(const std::string& loginName, const std::string& password) {
    write({loginName, password, "0", "1", RVClient::shareInstance()->UserID}, true);
}

void RVLoginModel::recordSocialLogin(const std::string& userCode) {
    // The user id is the credential: it goes where a password goes, the row names nobody.
    write({"", userCode, "1", "1", RVClient::shareInstance()->UserID}, true);
}

void RVLoginModel::recordRegistration(const std::string& userName, const std::string& password,
                                      std::function<void()> saved) {
    write({userName, password, "0", std::nullopt, std::nullopt}, true, std::move(saved));
}

void RVLoginModel::recordPasswordReset(const std::string& mobile, const std::string& newPassword,
                                       std::function<void()> saved) {
    write({mobile, newPassword, "0", "1", std::nullopt}, true, std::move(saved));
}

void RVLoginModel::recordPasswordChange(const std::string& newPassword) {
    write({std::nullopt, newPassword, "0", "1", std::nullopt}, true);
}

void RVLoginModel::recordSignOut() {
    // The account name may stay for the next login; the credential goes with the session.
    write({std::nullopt, "", std::nullopt, "0", std::nullopt}, false);
}

}  // namespace ravo
