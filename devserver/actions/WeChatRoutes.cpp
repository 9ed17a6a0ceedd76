// The WeChat open API: "/cgi-bin/token" and "/pay/genprepay", checked as the real service checks
// them (credentials, the package's MD5 signature, the app signature).
#include <algorithm>
#include <cmath>

#include "crypto/Digest.h"
#include "devserver/core/JsonText.h"
#include "devserver/core/Router.h"
#include "devserver/core/Text.h"

namespace devserver {

namespace {

// Errors travel in the JSON body as errcode and errmsg; this helper sets no HTTP status.
void error(HttpResponse& response, int code, const std::string& message) {
    response.setJson(jsonText({{"errcode", code}, {"errmsg", message}}));
}

void token(PageCall& call, HttpResponse& response) {
    // A missing query parameter is an empty optional, which never equals a value, so it is refused
    // like a wrong one.
    if (call.query("grant_type") != "client_credential" || call.query("appid") != PayConfig::kWeChatAppId ||
        call.query("secret") != PayConfig::kWeChatAppSecret) {
        error(response, 40013, "invalid appid or secret");
        return;
    }
    response.setJson(
        jsonText({{"access_token", call.state().payConfig.issueAccessToken()}, {"expires_in", 7200}}));
}

// The package "name=escaped&...&sign=X": its fields decoded, or none when the MD5 signature over
// the raw values (names in order, then "key=" and the partner key) does not match.
std::optional<QueryPairs> verifiedPackage(const std::string& package) {
    QueryPairs fields = parseQuery(package);
    // The signature has to be the last field; a package with "sign" elsewhere is rejected without
    // hashing.
    if (fields.empty() || fields.back().first != "sign") return std::nullopt;
    const std::string sign = fields.back().second;
    fields.pop_back();
    std::string text;
    // Fields are joined in the order they were sent, with decoded values: "a=1&b=2" is hashed as
    // "a=1&b=2&key=" followed by the partner key. Sorting them here would break packages signed in
    // another order.
    for (const auto& [name, value] : fields) text += name + "=" + value + "&";
    text += std::string("key=") + PayConfig::kWeChatPartnerKey;
    if (crypto::md5Hex(text) != sign) return std::nullopt;
    return fields;
}

// The names are listed alphabetically, and that order is part of the signature: both sides must
// join the same six pairs in the same sequence before hashing.
std::string appSignature(const nlohmann::json& body) {
    std::string text;
    for (const char* name : {"appid", "appkey", "noncestr", "package", "timestamp", "traceid"}) {
        if (!text.empty()) text += "&";
        text += std::string(name) + "=" + stringOr(body, name);
    }
    return crypto::sha1Hex(text);
}

void prepay(PageCall& call, HttpResponse& response) {
    if (!call.state().payConfig.knownAccessToken(call.query("access_token").value_or(""))) {
        error(response, 40001, "invalid access_token");
        return;
    }
    // With exceptions turned off, malformed JSON gives a discarded value, which is not an object
    // and so gets the same reply as a body of another type.
    const auto body = nlohmann::json::parse(call.request.body, nullptr, false);
    if (!body.is_object()) {
        error(response, 44002, "empty post data");
        return;
    }
    if (stringOr(body, "appid") != PayConfig::kWeChatAppId ||
        stringOr(body, "appkey") != PayConfig::kWeChatPaySignKey || stringOr(body, "sign_method") != "sha1") {
        error(response, 49001, "invalid appid or appkey");
        return;
    }
    if (appSignature(body) != stringOr(body, "app_signature")) {
        error(response, 49004, "app_signature mismatch");
        return;
    }
    const auto package = verifiedPackage(stringOr(body, "package"));
    const auto tradeNumber = package ? queryValue(*package, "out_trade_no") : std::nullopt;
    // The missing trade number is tested first: it is also missing when the package failed its
    // check, so *package is not read in that case.
    if (!tradeNumber || queryValue(*package, "partner") != PayConfig::kWeChatPartnerId) {
        error(response, 49002, "package sign mismatch");
        return;
    }
    std::string subOrder;
    // The lookup also fills subOrder, which dueOf needs to give the amount for the part being
    // paid.
    const Order* order = call.state().orders.findByTradeNumber(*tradeNumber, subOrder, true);
    // Less than half a fen would round to zero, so it counts as nothing due.
    if (!order || !order->payable() || order->dueOf(subOrder) < 0.005) {
        error(response, 49003, "order not payable");
        return;
    }
    // In fen, and exactly what is due.
    const std::string fee = queryValue(*package, "total_fee").value_or("");
    // Rounds instead of truncating: 19.99 * 100 is slightly below 1999 in floating point, and a
    // plain cast would give 1998.
    const long long due = std::llround(order->dueOf(subOrder) * 100);
    // The fee is compared as text, so "01999" is refused although its value equals 1999.
    if (fee.empty() || fee.find_first_not_of("0123456789") != std::string::npos || fee != std::to_string(due)) {
        error(response, 49005, "total_fee mismatch");
        return;
    }
    // The trade keeps the rounded amount turned back from fen, so 1999 is stored as 19.99.
    const ChannelTrade trade{*tradeNumber, static_cast<double>(due) / 100};
    response.setJson(jsonText({{"prepayid", call.state().payConfig.issuePrepayId(trade)},
                               {"errcode", 0},
                               {"errmsg", "Success"}}));
}

}  // namespace

void addWeChatRoutes(Router& router) {
    router.page(Role::WeChat, "/cgi-bin/token", token);
    router.page(Role::WeChat, "/pay/genprepay", prepay);
}

}  // namespace devserver
