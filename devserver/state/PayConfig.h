#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "devserver/state/ChannelTrade.h"

namespace devserver {

// The payment configuration the payment host hands out: WeChat Pay and Alipay records. The
// Alipay private key is a real RSA key made on first use, so the client's signing can be checked.
class PayConfig {
public:
    // "Configs" of the reply: {"WeiXin": {...}, "Alipay": {...}}. Notification addresses point at `payBase`.
    nlohmann::json configs(const std::string& payBase);
    // WeChat access tokens handed out by "/cgi-bin/token".
    std::string issueAccessToken();
    bool knownAccessToken(const std::string& token) const;
    // Prepay ids handed out by "/pay/genprepay", with the trade they stand for.
    std::string issuePrepayId(const ChannelTrade& trade);
    std::optional<ChannelTrade> tradeOfPrepayId(const std::string& prepayId) const;
    // Whether `signature` (raw bytes) is the RSA-SHA1 signature of `text` by the Alipay key handed out.
    bool verifiesAlipaySignature(const std::string& text, const std::string& signature) const;

    // PEM of the public half of the Alipay key (empty before first use or when it cannot be made).
    const std::string& alipayPublicPem() const { return publicPem_; }

    static constexpr const char* kWeChatAppId = "wx5ae2d0c3f1b4a906";
    static constexpr const char* kWeChatAppSecret = "3c6e0b8a9c15224a8228b9a98ca1531d";
    static constexpr const char* kWeChatPartnerId = "1900000109";
    static constexpr const char* kWeChatPartnerKey = "8934e7d15453e97507ef794cf7b0519d";
    static constexpr const char* kWeChatPaySignKey =
        "L8LrMqqeGRxST5reouB0K66CaYAWpqhAVsq7ggKkxHCOastWksvuX1uvmvQc";

private:
    bool makeKey();
    std::string privateBase64_;  // PKCS#8 DER as base64, no marker lines
    std::string publicPem_;
    std::set<std::string> accessTokens_;
    std::map<std::string, ChannelTrade> prepayIds_;
};

}  // namespace devserver
