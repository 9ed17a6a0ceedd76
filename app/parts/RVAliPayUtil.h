#pragma once

#include <memory>
#include <optional>
#include <string>

namespace ravo {

struct RVAlipayObj;

// Pays one order through the Alipay service: the order text built from the trade and the Alipay
// configuration the payment host handed out for this payment (RVClient::aliObj), signed with
// RSA-SHA1 by the configuration's private key (in memory only), handed to the Alipay SDK with
// the app's scheme. Alipay's answer becomes a notification: the pay-success name of the pay state
// held when it arrives for "9000"; "payCancel" after an alert of Alipay's message for the user's
// cancel ("6001"). Any other answer (a failure, pending, unknown) may come after the money was
// taken: the order is read back first (readPaymentBack), and found paid it is said ("支付成功")
// and announced as paid; a failure on an order not paid is answered as a cancel is.
class RVAliPayUtil {
public:
    static std::shared_ptr<RVAliPayUtil> sharedAliPayUtil();

    // Absent name, description or price leave their pair out of the order text. `orderId` is the
    // order paid (the marker's "orderid"), read back after an open answer.
    void payWithOrderID(const std::string& tradeNo, const std::optional<std::string>& name,
                        const std::optional<std::string>& description,
                        const std::optional<std::string>& price, const std::string& orderId);

    // The order text: partner, seller_id, out_trade_no, subject, body, total_fee, notify_url as
    // key="value" joined by "&", values unescaped; a pair with an absent value is left out.
    static std::string orderString(const RVAlipayObj& config, const std::string& tradeNo,
                                   const std::optional<std::string>& name,
                                   const std::optional<std::string>& description,
                                   const std::optional<std::string>& price);
    // The key in PEM form: the marker lines around the base64 text, its line breaks removed and
    // cut into lines of 79 characters.
    static std::string privateKeyPem(const std::string& base64Key);
    // The signature of the text, base64 and percent-encoded; none when the key does not sign.
    static std::optional<std::string> signature(const std::string& text, const std::string& base64Key);

    // The file where earlier versions kept the key, in Documents; removed before signing.
    static constexpr const char* kLegacyKeyFile = "AlixPay-RSAPrivateKey";
};

}  // namespace ravo
