/*
 * Holds the users and their open sessions in memory. The lookups by id, login and union code all
 * go through findIf, a scan in order of arrival, so among duplicates the earliest user wins.
 * Sessions are kept apart as token to user id, and a session is accepted only when both agree.
 * Each user has its own heap allocation, so pointers and references handed out stay valid as the
 * list grows.
 */
#include "devserver/state/Accounts.h"

#include <algorithm>

#include "crypto/Digest.h"
#include "crypto/Random.h"
#include "devserver/core/Text.h"

namespace devserver {

// Adds to the users already present. A missing field takes its default, while one of the wrong
// JSON type throws.
void Accounts::load(const nlohmann::json& users) {
    for (const auto& entry : users) {
        User user;
        user.id = entry.value("UserID", "");
        user.userName = entry.value("UserName", "");
        user.mobile = entry.value("Mobile", "");
        user.email = entry.value("Email", "");
        user.password = entry.value("Password", "");
        user.unionCode = entry.value("UnionCode", "");
        user.userCard = entry.value("UserCard", "");
        user.templateId = entry.value("TemplateID", "");
        user.info = entry.value("UserInfo", nlohmann::json::object());
        user.favourites = entry.value("favourites", std::vector<std::string>{});
        user.history = entry.value("history", std::vector<std::string>{});
        user.travellers = entry.value("travellers", nlohmann::json::array());
        user.vouchers = entry.value("vouchers", nlohmann::json::array());
        user.messages = entry.value("messages", nlohmann::json::array());
        user.ravoCodes = entry.value("ravoCodes", nlohmann::json::object());
        user.scores = entry.value("scores", nlohmann::json::object());
        user.saveCard = entry.value("saveCard", nlohmann::json());
        // Keeps new ids above the loaded ones: "10250" moves the next id to 10251, while "7" or an
        // id that is not a number leaves it alone.
        if (auto number = parseInteger(user.id); number && *number >= nextId_) nextId_ = *number + 1;
        users_.push_back(std::make_unique<User>(std::move(user)));
    }
}

User* Accounts::byId(const std::string& id) {
    return findIf([&](const User& u) { return u.id == id; });
}

User* Accounts::findIf(const std::function<bool(const User&)>& predicate) {
    for (auto& user : users_) {
        if (predicate(*user)) return user.get();
    }
    return nullptr;
}

User* Accounts::byLogin(const std::string& login) {
    // Users may lack a mobile number or e-mail address, and an empty login would match the first
    // of them.
    if (login.empty()) return nullptr;
    return findIf(
        [&](const User& u) { return u.userName == login || u.mobile == login || u.email == login; });
}

User* Accounts::byUnionCode(const std::string& code) {
    if (code.empty()) return nullptr;
    return findIf([&](const User& u) { return u.unionCode == code; });
}

// Any id the caller has set is overwritten.
User& Accounts::add(User user) {
    user.id = std::to_string(nextId_++);
    users_.push_back(std::make_unique<User>(std::move(user)));
    return *users_.back();
}

std::string Accounts::openSession(const User& user) {
    // Sixteen random bytes give a token of 32 hex digits.
    const std::string token = crypto::hexString(crypto::Random::shared().bytes(16), crypto::HexCase::Upper);
    sessions_[token] = user.id;
    return token;
}

User* Accounts::session(const std::string& userId, const std::string& token) {
    const auto found = sessions_.find(token);
    if (found == sessions_.end() || found->second != userId) return nullptr;
    return byId(userId);
}

void Accounts::closeSessions(const std::string& userId) {
    std::erase_if(sessions_, [&](const auto& entry) { return entry.second == userId; });
}

}  // namespace devserver
