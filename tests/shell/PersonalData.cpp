#include "PersonalData.h"

#include <nlohmann/json.hpp>
#include <set>

#include "devserver/DevServer.h"
#include "store/Database.h"
#include "sys/FileManager.h"

namespace ravo::shell {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

void add(std::vector<PersonalValue>& values, const std::string& kind, const json& object, const char* key) {
    if (!object.is_object()) return;
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string() || found->get<std::string>().empty()) return;
    const std::string value = found->get<std::string>();
    for (const auto& known : values)
        if (known.value == value) return;
    values.push_back({kind, value});
}

// The login names the store's login record keeps, which the login screen shows again.
std::set<std::string> storedLoginNames(const fs::path& storeFile) {
    std::set<std::string> names;
    auto database = store::Database::open(storeFile, store::OpenMode::ReadOnly);
    if (!database) return names;
    auto statement = database->prepare("SELECT loginName FROM RVLoginModel");
    if (!statement) return names;
    while (statement->step() == store::Statement::Step::Row)
        if (auto name = statement->columnText(0)) names.insert(*name);
    return names;
}

// Every run of exactly 32 capital hexadecimal digits, the shape of the fixture's session tokens.
std::vector<std::string> tokensIn(const std::string& bytes) {
    std::vector<std::string> tokens;
    auto isDigit = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t end = at;
        while (end < bytes.size() && isDigit(bytes[end])) ++end;
        if (end - at == 32) tokens.push_back(bytes.substr(at, 32));
        at = end == at ? at + 1 : end;
    }
    return tokens;
}

}  // namespace

std::vector<PersonalValue> fixturePersonalValues(const fs::path& fixtures) {
    std::vector<PersonalValue> values = {{"check code", devserver::DevServer::kCheckCode}};
    const auto users = sys::FileManager::readFile(fixtures / "users.json");
    const json all = json::parse(users.value_or(""), nullptr, false);
    if (!all.is_object()) return values;
    for (const auto& user : all.value("users", json::array())) {
        add(values, "password", user, "Password");
        add(values, "phone", user, "Mobile");
        add(values, "social user id", user, "UnionCode");
        add(values, "card number", user, "UserCard");
        add(values, "birthday", user.value("UserInfo", json::object()), "Bday");
        const json card = user.value("saveCard", json::object());
        add(values, "card number", card, "cardNo");
        add(values, "pay password", card, "password");
        for (const auto& traveller : user.value("travellers", json::array())) {
            add(values, "ID number", traveller, "UserPaperID");
            add(values, "phone", traveller, "UserPhone");
            add(values, "birthday", traveller, "UserBirthTime");
        }
    }
    for (const auto& card : all.value("giftCards", json::array())) add(values, "card number", card, "GiftCardNO");
    return values;
}

std::vector<std::string> personalDataFound(const std::vector<PersonalValue>& values, const fs::path& home,
                                           const std::string& log) {
    std::vector<std::string> found;
    auto scan = [&](const std::string& where, const std::string& bytes, const std::set<std::string>& allowed) {
        for (const auto& [kind, value] : values) {
            if (!allowed.contains(value) && bytes.find(value) != std::string::npos)
                found.push_back(where + ": " + kind + " " + value);
        }
        for (const auto& token : tokensIn(bytes)) found.push_back(where + ": token " + token);
    };
    scan("log", log, {});
    const fs::path keychain = home / "Keychain";
    const fs::path storeFile = home / "Documents" / "RavoDB.sqlite";
    std::error_code error;
    for (fs::recursive_directory_iterator entry(home, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->path() == keychain) {
            entry.disable_recursion_pending();
            continue;
        }
        if (!entry->is_regular_file()) continue;
        // The store file and its journal files ("-wal", "-shm").
        const bool store = entry->path().string().starts_with(storeFile.string());
        const std::string bytes = sys::FileManager::readFile(entry->path()).value_or("");
        scan(fs::relative(entry->path(), home).string(), bytes,
             store ? storedLoginNames(storeFile) : std::set<std::string>{});
    }
    return found;
}

}  // namespace ravo::shell
