// Payment-host actions of RVBusinessNetwork.

#include "api/ActionBody.h"
#include "api/RVClient.h"
#include "foundation/JsonRead.h"
#include "foundation/Settings.h"
#include "sys/NumberScan.h"

namespace ravo {
namespace {

// The payment host's address of `path`: HTTPS when the integer value of `isSSL` is not 0.
std::string payHostAddress(const std::string& isSSL, const char* path) {
    const char* scheme = sys::intValue(isSSL) != 0 ? "https://" : "http://";
    // No separator is added between host and path, so the path must start with a slash, as
    // "/GetPayConfig" does.
    return scheme + Settings::current().payHost + path;
}

// Builds the four fields that both payment requests share. The body is returned by value so that
// payUnionpay can add its order code to its own copy.
ActionBody payHostBody(const std::string& IsOrvex, const std::string& PayType, const std::string& Token,
                       const std::string& Timestamp) {
    ActionBody body;
    body.text("IsOrvex", IsOrvex).text("PayType", PayType).text("Token", Token).text("Timestamp", Timestamp);
    return body;
}

}  // namespace

void RVBusinessNetwork::getPayInfos(const std::string& IsOrvex, const std::string& PayType,
                                    const std::string& Token, const std::string& Timestamp,
                                    const std::string& isSSL, SuccessBlock success, FailedBlock failed) {
    // postPayWithAction is given a full address, where the other actions give postWithAction a
    // path. The temporary body lives until this whole call ends, so its params stay valid for the
    // call.
    postPayWithAction(
        payHostAddress(isSSL, "/GetPayConfig"), payHostBody(IsOrvex, PayType, Token, Timestamp).params(),
        completion(
            SuccessTest::MC1000,
            [success](const RVHttpResponse& response) {
                const auto* configs = jsonField(response.data(), "Configs");
                const auto client = RVClient::shareInstance();
                // The settings are stored in the shared client before success is called, so the
                // block can already use them. They are stored even when the caller passed no
                // success block, and each successful reply replaces the earlier objects.
                client->wexinObj = RVWeXinObj::wexinObjWithDict(valueOrNull(jsonField(configs, "WeiXin")));
                client->aliObj = RVAlipayObj::alipayObjWithDict(valueOrNull(jsonField(configs, "Alipay")));
                if (success) success();
            },
            std::move(failed)));
}

void RVBusinessNetwork::payUnionpay(const std::string& IsOrvex, const std::string& PayType,
                                    const std::string& Token, const std::string& Timestamp,
                                    const std::string& isSSL, const std::string& OutOrderCode,
                                    ValuesBlock<JsonValue> success, FailedBlock failed) {
    ActionBody body = payHostBody(IsOrvex, PayType, Token, Timestamp);
    body.text("OutOrderCode", OutOrderCode);
    postPayWithAction(payHostAddress(isSSL, "/GetAppPayData"), body.params(),
                      completion(
                          SuccessTest::MC1000,
                          [success](const RVHttpResponse& response) {
                              // The payment data is handed over as JSON without being interpreted
                              // here, and unlike getPayInfos nothing is kept in the client.
                              if (success) success(keepJson(jsonField(response.data(), "Data")));
                          },
                          std::move(failed)));
}

}  // namespace ravo
