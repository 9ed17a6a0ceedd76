#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace devserver {

struct User {
    std::string id;
    std::string userName;
    std::string mobile;
    std::string email;
    std::string password;   // in clear: the old-generation actions send it so
    std::string unionCode;  // social-login user code
    std::string userCard;
    std::string templateId;
    nlohmann::json info = nlohmann::json::object();  // the "UserInfo" reply object
    std::vector<std::string> favourites;             // product ids, newest first
    std::vector<std::string> history;                // product ids, newest first
    nlohmann::json travellers = nlohmann::json::array();
    nlohmann::json vouchers = nlohmann::json::array();
    nlohmann::json messages = nlohmann::json::array();
    nlohmann::json ravoCodes = nlohmann::json::object();
    nlohmann::json scores = nlohmann::json::object();
    nlohmann::json saveCard;  // null when the user has no stored-value card
    std::vector<nlohmann::json> feedback;
};

// Users and their sessions. Not thread-safe: the server holds its state lock while handling.
class Accounts {
public:
    void load(const nlohmann::json& users);

    User* byId(const std::string& id);
    // By user name, mobile number or e-mail address.
    User* byLogin(const std::string& login);
    User* byUnionCode(const std::string& code);
    User* findIf(const std::function<bool(const User&)>& predicate);
    // A new user; the id is the next free number.
    User& add(User user);

    // A new session token for the user (several sessions may be open at once).
    std::string openSession(const User& user);
    // The user when `token` is one of their open sessions; null otherwise.
    User* session(const std::string& userId, const std::string& token);
    void closeSessions(const std::string& userId);

private:
    std::vector<std::unique_ptr<User>> users_;
    std::map<std::string, std::string> sessions_;  // token -> user id
    long long nextId_ = 10100;
};

}  // namespace devserver
