#pragma once

#include <functional>
#include <string>

#include "sdk/PaymentOutcome.h"

namespace ravo::shell {

// A paid payment reaches the agency as the real channel tells it: these send that message to the
// payment host of the settings (over HTTPS when the settings say so), so the order the app just
// paid is settled on the server before the app hears the outcome. `done` runs on the main thread
// with what the channel then reports: Paid when the host took the payment ("success"), Failed when
// it refused it ("fail", or a refusal of the request itself, a 4xx status), Pending when its answer
// was lost or cannot be read (a 5xx status, another text): the payment may have been taken.
using Settled = std::function<void(sdk::PaymentOutcome outcome)>;

// Alipay: the signed order text to "/gateway/alipay", which checks its signature.
void settleAlipayPayment(const std::string& signedOrder, Settled done);
// UnionPay: "/notify/unionpay?tn=<transaction number>".
void settleUnionPayPayment(const std::string& transactionNumber, Settled done);
// WeChat Pay: "/notify/wxpay?prepayid=<prepay id>".
void settleWeChatPayment(const std::string& prepayId, Settled done);

}  // namespace ravo::shell
