#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

// What a social login answers: responseCode 200 for success, and the account data as entries in
// the dictionary's key order; the first entry holds the platform user id under "usid".
struct SocialResponse {
    using Entry = std::pair<std::string, std::map<std::string, std::string>>;

    static constexpr int kSuccess = 200;

    int responseCode = 0;
    std::vector<Entry> data;
};

}  // namespace sdk
