#include "parts/RVAliPayUtil.h"

#include <filesystem>

#include "api/RVClient.h"
#include "crypto/Base64.h"
#include "crypto/Cleanse.h"
#include "crypto/RsaSha1.h"
#include "foundation/Settings.h"
#include "kit/Toast.h"
#include "kit/URLOpener.h"
#include "net/PercentEncoding.h"
#include "parts/PaymentReadBack.h"
#include "parts/PlainAlert.h"
#include "sdk/AlipayService.h"
#include "sys/AppDirectories.h"
#include "sys/Device.h"
#include "sys/NotificationCenter.h"

namespace ravo {

namespace {

constexpr std::size_t kPemLine = 79;
constexpr const char* kPaidStatus = "9000";
constexpr const char* kCancelledStatus = "6001";
constexpr const char* kFailedStatus = "4000";

void appendPair(std::string& text, const char* key, const std::optional<std::string>& value) {
    if (!value) return;
    if (!text.empty()) text += "&";
    text += std::string(key) + "=\"" + *value + "\"";
}

void removeLegacyKeyFile() {
    std::error_code ignored;
    std::filesystem::remove(sys::AppDirectories::documents() / RVAliPayUtil::kLegacyKeyFile, ignored);
}

std::string valueOf(const sdk::AlipayResult& result, const char* key) {
    const auto found = result.find(key);
    return found == result.end() ? std::string() : found->second;
}

void announcePaid() {
    sys::NotificationCenter::defaultCenter().post(
        RVClient::getNontStateString(RVClient::shareInstance()->payState));
}

void announceFailed(const std::string& memo) {
    showPlainAlert("温馨提示", memo, "确定");
    sys::NotificationCenter::defaultCenter().post("payCancel");
}

// Paid and the user's cancel are Alipay's word; after any other answer the order tells.
void finished(const sdk::AlipayResult& result, const std::string& orderId) {
    const std::string status = valueOf(result, "resultStatus");
    const std::string memo = valueOf(result, "memo");
    if (status == kPaidStatus) {
        announcePaid();
    } else if (status == kCancelledStatus) {
        announceFailed(memo);
    } else {
        readPaymentBack(
            orderId, status == kFailedStatus ? OpenAnswer::Refused : OpenAnswer::Unknown,
            [] {
                // Up as long as an error, over the window: the order list is about to cover the payer.
                kit::Toast::show("支付成功");
                announcePaid();
            },
            [memo] { announceFailed(memo); });
    }
}

}  // namespace

std::shared_ptr<RVAliPayUtil> RVAliPayUtil::sharedAliPayUtil() {
    static const auto shared = std::make_shared<RVAliPayUtil>();
    return shared;
}

std::string RVAliPayUtil::orderString(const RVAlipayObj& config, const std::string& tradeNo,
                                      const std::optional<std::string>& name,
                                      const std::optional<std::string>& description,
                                      const std::optional<std::string>& price) {
    std::string text;
    appendPair(text, "partner", config.Partner);
    appendPair(text, "seller_id", config.Seller);
    appendPair(text, "out_trade_no", tradeNo);
    appendPair(text, "subject", name);
    appendPair(text, "body", description);
    appendPair(text, "total_fee", price);
    appendPair(text, "notify_url", config.NotifyUrl);
    return text;
}

std::string RVAliPayUtil::privateKeyPem(const std::string& base64Key) {
    std::string body;
    body.reserve(base64Key.size() + base64Key.size() / kPemLine + 1);
    std::size_t inLine = 0;
    for (const char c : base64Key) {
        if (c == '\r' || c == '\n') continue;
        body += c;
        if (++inLine == kPemLine) {
            body += '\n';
            inLine = 0;
        }
    }
    std::string pem = "-----BEGIN PRIVATE KEY-----\n" + body + "\n-----END PRIVATE KEY-----";
    crypto::cleanse(body);
    return pem;
}

std::optional<std::string> RVAliPayUtil::signature(const std::string& text, const std::string& base64Key) {
    std::string pem = privateKeyPem(base64Key);
    const auto signed_ = crypto::rsaSha1Sign(pem, text);
    crypto::cleanse(pem);
    if (!signed_) return std::nullopt;
    return net::addingPercentEscapes(crypto::base64Encode(*signed_), net::kReservedCharacters);
}

void RVAliPayUtil::payWithOrderID(const std::string& tradeNo, const std::optional<std::string>& name,
                                  const std::optional<std::string>& description,
                                  const std::optional<std::string>& price, const std::string& orderId) {
    removeLegacyKeyFile();
    const auto& config = RVClient::shareInstance()->aliObj;
    const Settings& settings = Settings::current();
    const std::string scheme = sys::Device::isPad() ? settings.alipaySchemePad : settings.alipayScheme;
    const std::string order = orderString(config.value_or(RVAlipayObj{}), tradeNo, name, description, price);
    const auto sign = config && config->PrivateKey ? signature(order, *config->PrivateKey) : std::nullopt;
    if (!sign) return;
    const std::string signedOrder = order + "&sign=\"" + *sign + "\"&sign_type=\"RSA\"";
    if (!kit::URLOpener::shared().canOpenURL(*net::URL::fromString("alipay://"))) {
        showPlainAlert("温馨提示", "没有安装支付宝客户端", "确定");
        return;
    }
    sdk::AlipayService::defaultService().payOrder(
        signedOrder, scheme, [orderId](const sdk::AlipayResult& result) { finished(result, orderId); });
}

}  // namespace ravo
