#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace ravo {

// The WeChat Pay configuration of the last payment-configuration reply, held in memory only.
struct RVWeXinObj {
    std::optional<std::string> PartnerId;
    std::optional<std::string> PartnerKey;
    std::optional<std::string> AppId;
    std::optional<std::string> appSecret;   // reply key "AppSecret"
    std::optional<std::string> paySignKey;  // reply key "PaySignKey"
    std::optional<std::string> NotifyUrl;

    // Every field as text; a value that is no object (or missing) gives empty fields.
    static RVWeXinObj wexinObjWithDict(const nlohmann::json& dict);
};

}  // namespace ravo
