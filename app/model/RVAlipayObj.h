#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace ravo {

// The Alipay configuration of the last payment-configuration reply, held in memory only.
struct RVAlipayObj {
    std::optional<std::string> Partner;
    std::optional<std::string> Seller;
    // The RSA private key that signs the order text: base64 without PEM marker lines.
    std::optional<std::string> PrivateKey;
    std::optional<std::string> Alipaypublick;
    std::optional<std::string> NotifyUrl;

    // Every field as text; a value that is no object (or missing) gives empty fields.
    static RVAlipayObj alipayObjWithDict(const nlohmann::json& dict);
};

}  // namespace ravo
