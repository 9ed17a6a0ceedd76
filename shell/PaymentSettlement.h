#pragma once

#include <functional>
#include <string>

namespace ravo::shell {

// A paid payment reaches the agency as the real channel tells it: these send that message to the
// payment host of the settings (over HTTPS when the settings say so), so the order the app just
// paid is settled on the server before the app hears the outcome. `done` runs on the main thread
// once the host has answered: true only when it took the payment ("success"); a refusal, any other
// answer or no answer means the channel took no money.
using Settled = std::function<void(bool settled)>;

// Alipay: the signed order text to "/gateway/alipay", which checks its signature.
void settleAlipayPayment(const std::string& signedOrder, Settled done);
// UnionPay: "/notify/unionpay?tn=<transaction number>".
void settleUnionPayPayment(const std::string& transactionNumber, Settled done);
// WeChat Pay: "/notify/wxpay?prepayid=<prepay id>".
void settleWeChatPayment(const std::string& prepayId, Settled done);

}  // namespace ravo::shell
