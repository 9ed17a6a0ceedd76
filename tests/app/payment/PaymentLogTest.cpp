// What the payment roads write to the log: every request its line, no secret.
#include <nlohmann/json.hpp>

#include "PaymentTest.h"
#include "api/RVClient.h"
#include "api/RVProductDetailService.h"
#include "foundation/FenAmount.h"
#include "kit/Button.h"
#include "kit/NavigationController.h"
#include "kit/TextField.h"
#include "kit/ViewController.h"
#include "net/HttpClient.h"
#include "parts/PaymentChannels.h"
#include "payment/PayViewController.h"
#include "sdk/WeChatApi.h"

namespace ravo::test {

namespace {

// Secrets are searched for in the whole log as one text, so it does not matter which line or
// component wrote them.
class PaymentLogTest : public PaymentTest {
protected:
    // The newline after each line keeps the end of one and the start of the next from joining into
    // a false match.
    std::string logged() const {
        std::string all;
        for (const auto& line : logs().lines()) all += line.text + "\n";
        return all;
    }
};

TEST_F(PaymentLogTest, TheAlipayAndWeChatRoadsLogNoSecret) {
    auto screen = std::make_shared<kit::ViewController>();
    navigation->pushViewController(screen, false);
    settle();
    // orderCode and orderDue ask the server themselves, so the log is cleared only after the order
    // is built.
    const PayOrder order{{"orderid", kUnpaidOrder}, {"ordercode", orderCode(kUnpaidOrder)}, {"pname", "邮轮"},
                         {"prepayment", orderDue(kUnpaidOrder)}};
    logs().clear();
    paySpecialSaleOrder(screen, PayChannel::Alipay, order);
    settleRequests();
    paySpecialSaleOrder(screen, PayChannel::WeChatPay, order);
    settleRequests();
    // The WeChat road makes several requests, one following another; the log is read only when
    // none is pending, so late lines are searched as well.
    ASSERT_TRUE(runUntil([] { return net::HttpClient::shared().pendingCount() == 0; }));
    settle();
    ASSERT_EQ(sdk::WeChatApi::control().requests.size(), 1u);
    const auto client = RVClient::shareInstance();
    const std::string text = logged();
    // The first 40 characters of the private key are searched for separately: a log line that cut
    // the key short would not contain the whole of it. The size check above makes requests[0]
    // valid here.
    for (const std::string& secret : {*client->aliObj->PrivateKey, client->aliObj->PrivateKey->substr(0, 40),
                                      *client->wexinObj->appSecret, *client->wexinObj->PartnerKey,
                                      *client->wexinObj->paySignKey, sdk::WeChatApi::control().requests[0].prepayId}) {
        // A failure prints just 12 characters, so that the test's own output does not spell out
        // the secret.
        EXPECT_EQ(text.find(secret), std::string::npos) << secret.substr(0, 12);
    }
    // Compares the first token parameter with the first masked one. An unmasked one at 50 before a
    // masked one at 200 would fail; with neither present both are npos and equal.
    EXPECT_EQ(text.find("access_token="), text.find("access_token=******"));
    // Each request still has its line.
    for (const char* request : {"/GetPayConfig", "/cgi-bin/token?", "/pay/genprepay?"}) {
        EXPECT_NE(text.find(request), std::string::npos) << request;
    }
}

// The three password fields each get "97", and the joined form "97-97-97" must be absent. Finding
// the request's name first proves that the call was made and logged, so the absence means
// something.
TEST_F(PaymentLogTest, TheGiftCardPasswordStaysOutOfTheLog) {
    auto screen = std::make_shared<PayViewController>();
    screen->setOrderID(kUnpaidOrder);
    screen->setOrderSonID("0");
    navigation->pushViewController(screen, false);
    settle();
    logs().clear();
    auto field = [&](long tag) { return std::dynamic_pointer_cast<kit::TextField>(screen->view()->viewWithTag(tag)); };
    field(101)->setText("8800000001");
    for (long tag : {102L, 103L, 104L}) field(tag)->setText("97");
    screen->doSurePress(*std::dynamic_pointer_cast<kit::Button>(screen->view()->viewWithTag(10)));
    settleRequests();
    const std::string text = logged();
    EXPECT_NE(text.find("ValidateGiftCard"), std::string::npos);
    EXPECT_EQ(text.find("97-97-97"), std::string::npos);
}

}  // namespace

}  // namespace ravo::test
