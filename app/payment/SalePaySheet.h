#pragma once

#include <functional>
#include <memory>
#include <string>

#include "parts/PaymentChannels.h"

namespace ravo {

class RVBaseVC;
class RVProductDetailService;

// A special-sale order to pay by one of the five channels: its "orderid", "ordercode", "pname"
// and "prepayment", and where the bank's page opens (the service it is created on, a new one when
// none is given, and the breadcrumb it is given), which differ between the order screens.
struct SpecialSalePayment {
    PayOrder order;
    std::shared_ptr<RVProductDetailService> bankService;
    std::string bankBreadcrumb;
};

// The special sale's pay sheet, opened by the order screens of orders and of the sale.
class SalePaySheet {
public:
    // The sheet "建行手机支付", "信用卡快捷支付", "支付宝支付", "微信支付", "代金卡支付"; a choice gives its
    // position to `chosen`, cancelling gives nothing.
    static void show(std::function<void(long index)> chosen);

    // Pays by the channel at `index` of the sheet: the bank's or the card quick-pay page, Alipay or
    // WeChat Pay (the payment configuration first; when that fails, the host's message and an
    // offer to try again), or a gift card for the exact amount due. An order without its id, code
    // or amount gets "温馨提示" / "参数出错" / "确定" and nothing starts. Other indexes do nothing.
    // `started` runs once Alipay or WeChat Pay really has the payment.
    static void payBy(const std::shared_ptr<RVBaseVC>& screen, const SpecialSalePayment& payment, long index,
                      PayStarted started = {});
};

}  // namespace ravo
