#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ravo::shell {

// One value the fixture's users own that must never be kept outside the keychain.
struct PersonalValue {
    std::string kind;  // "password", "phone", ...
    std::string value;
};

// Every password, pay password, card number, social user id, phone number, ID number and
// birthday of the fixture's users (users.json in `fixtures`), and the recovery check code.
std::vector<PersonalValue> fixturePersonalValues(const std::filesystem::path& fixtures);

// Where personal data shows up: in `log`, or in a file of the app `home` outside its keychain.
// The specified login record may keep the name typed at login (a phone number, say), and the
// fixture's session tokens (32 capital hexadecimal digits) are looked for by their shape. One
// line per finding: where, what kind, which value.
std::vector<std::string> personalDataFound(const std::vector<PersonalValue>& values,
                                           const std::filesystem::path& home, const std::string& log);

}  // namespace ravo::shell
