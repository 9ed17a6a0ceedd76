// The pay sheet's dispatch in the web product host: payment numbers per row and pay state, the
// payment host's failures with their toast and retry, and orders that cannot be paid.
#include <nlohmann/json.hpp>

#include "PaymentTest.h"
#include "api/RVClient.h"
#include "api/RVMyHomeService.h"
#include "booking/RVProdcutWebVC.h"
#include "foundation/FenAmount.h"
#include "kit/AlertView.h"
#include "kit/NavigationController.h"
#include "kit/Toast.h"
#include "kit/Window.h"
#include "net/HttpClient.h"
#include "orders/RVOrderListVC.h"
#include "parts/PaymentChannels.h"
#include "payment/PayViewController.h"
#include "sdk/AlipayService.h"
#include "sdk/UnionPayPlugin.h"
#include "sdk/WeChatApi.h"
#include "shell/PaymentSettlement.h"
#include "support/UiDriver.h"
#include "sys/NotificationCenter.h"

namespace ravo::test {

namespace {

// UnionPay gets its transaction number from kPayData; Alipay and WeChat Pay ask for kConfig.
// Counting requests to both shows which way a choice went.
constexpr const char* kConfig = "/GetPayConfig";
constexpr const char* kPayData = "/GetAppPayData";

class DispatchTest : public PaymentTest {
protected:
    // Code and amount come from the server's own order, so the payments below match what the
    // payment host checks. Reading them also sends order requests, which tests that count such
    // reads must allow for.
    void SetUp() override {
        PaymentTest::SetUp();
        host = openHost(webAddress("/test/links.html"));
        code = orderCode(kUnpaidOrder);
        due = orderDue(kUnpaidOrder);
    }

    // Pays as the sheet would: the order and the pay state are set first, because the host reads
    // them when a row is clicked. With oneRow the single-row sheet is used and row is ignored. The
    // waits cover the business API first, then the payment hosts, then what their replies put on
    // the screen.
    void choose(std::uint64_t row, WebPageHost::Pairs order, std::uint64_t payState = 0, bool oneRow = false) {
        host->dataDic = std::move(order);
        RVClient::shareInstance()->payState = payState;
        if (oneRow) {
            host->ClickIndex1(0);
        } else {
            host->ClickIndex(row);
        }
        settleRequests();
        EXPECT_TRUE(runUntil([] { return net::HttpClient::shared().pendingCount() == 0; }));
        settle();
    }

    WebPageHost::Pairs order(const std::string& id, const std::string& orvex = "0") {
        return {{"orderid", id}, {"ordercode", code}, {"IsOrvex", orvex}, {"IsSSL", "1"},
                {"pname", "邮轮"}, {"prepayment", due}};
    }

    std::vector<std::string> toasts() { return ui::toastTexts(); }

    std::shared_ptr<RVProdcutWebVC> host;
    std::string code;
    std::string due;
};

// Rows 0, 1 and 2 are UnionPay, Alipay and WeChat Pay, sent as PayType 3, 2 and 1; row 3 opens the
// gift-card screen. The single row of the other sheet is WeChat Pay, so it sends 1 as well.
// UnionPay's number is 01 and the order id alone, while Alipay's also ends with the order code.
TEST_F(DispatchTest, EachRowAsksThePaymentHostForWhatItsChannelNeeds) {
    choose(0, order(kUnpaidOrder));
    auto payData = requestsTo(kPayData);
    ASSERT_EQ(payData.size(), 1u);
    EXPECT_EQ(payData[0]["OutOrderCode"], std::string("01") + kUnpaidOrder);
    EXPECT_EQ(payData[0]["PayType"], "3");
    EXPECT_EQ(payData[0]["IsOrvex"], "false");
    ASSERT_EQ(sdk::UnionPayPlugin::control().starts.size(), 1u);
    // The scripted plugin reports success: the toast, and all orders.
    EXPECT_EQ(toasts(), std::vector<std::string>{"支付成功"});
    // Over the window, so the order list pushed over the host does not hide it.
    ASSERT_EQ(kit::Toast::visibleToasts().size(), 1u);
    EXPECT_EQ(kit::Toast::visibleToasts()[0]->superview(), window);
    finishTransitions();
    EXPECT_TRUE(std::dynamic_pointer_cast<RVOrderListVC>(top()));
    // Success left the order list on top; the next row is chosen from the host again.
    navigation->popToViewController(host, false);

    choose(1, order(kUnpaidOrder, "2"));
    auto config = requestsTo(kConfig);
    ASSERT_EQ(config.size(), 1u);
    // IsOrvex "2" in the order goes out as true, where "0" above went out as false.
    EXPECT_EQ(config[0]["PayType"], "2");
    EXPECT_EQ(config[0]["IsOrvex"], "true");
    ASSERT_EQ(sdk::AlipayService::control().payments.size(), 1u);
    EXPECT_NE(sdk::AlipayService::control().payments[0].orderString.find(
                  std::string("out_trade_no=\"01") + kUnpaidOrder + "_" + code + "\""),
              std::string::npos);

    choose(2, order(kUnpaidOrder));
    EXPECT_EQ(requestsTo(kConfig).back()["PayType"], "1");
    EXPECT_EQ(sdk::WeChatApi::control().requests.size(), 1u);
    choose(0, order(kUnpaidOrder, "1"), 0, true);
    EXPECT_EQ(requestsTo(kConfig).back()["PayType"], "1");
    EXPECT_EQ(sdk::WeChatApi::control().requests.size(), 2u);

    // Back to the host first, so that the screen found on top afterwards is the one row 3 pushed.
    navigation->popToViewController(host, false);
    choose(3, order(kUnpaidOrder));
    finishTransitions();
    auto giftCard = std::dynamic_pointer_cast<PayViewController>(top());
    ASSERT_TRUE(giftCard);
    EXPECT_EQ(giftCard->orderID, kUnpaidOrder);
    EXPECT_EQ(giftCard->orderSonID, "0");
    // The screen takes the amount in fen, converted from the same text the order carries.
    EXPECT_EQ(giftCard->nRemainMoney, fenFromText(due));
    EXPECT_TRUE(giftCard->payDriect);
}

// WeChat tells the app nothing: back from it the host reads the order. Paid, it says so and leads
// to all orders; still due, it stays and leaving asks as before. A start that never reached
// WeChat reads nothing.
TEST_F(DispatchTest, BackFromWeChatTheOrderSaysWhetherItIsPaid) {
    constexpr const char* kDetail = "/Api/MobileOrder450/GetOrderDetailByID";
    // Stands for the user's return: the notification is posted by hand, then the order read it may
    // cause is given time to finish.
    auto backInTheApp = [this] {
        sys::NotificationCenter::defaultCenter().post("appDidBecomeAcive");
        settleRequests();
        settle();
    };
    // The set-up read the order already.
    const std::size_t reads = requestsTo(kDetail).size();
    // The token request fails, so WeChat gets no payment. Its alert is closed, and coming back
    // must not read the order.
    server().inject("/cgi-bin/token", devserver::Fault::httpStatus(500).withBody("<html>"));
    choose(2, order(kUnpaidOrder));
    ui::tapAlertButton(ui::alerts().at(0), "确定");
    backInTheApp();
    EXPECT_EQ(requestsTo(kDetail).size(), reads);

    // This start does reach WeChat, but nothing settles it: exactly one more read, no toast, and
    // the host stays on top.
    choose(2, order(kUnpaidOrder));
    ASSERT_EQ(sdk::WeChatApi::control().requests.size(), 1u);
    backInTheApp();
    EXPECT_EQ(requestsTo(kDetail).size(), reads + 1);
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(top(), host);

    // A new start, because the money is taken under the prepay id of the latest request. The
    // outcome is optional so that the wait can tell "not answered yet" from any answer; only once
    // the host reports Paid does the app come back.
    choose(2, order(kUnpaidOrder));
    std::optional<sdk::PaymentOutcome> taken;
    shell::settleWeChatPayment(sdk::WeChatApi::control().requests.back().prepayId,
                               [&](sdk::PaymentOutcome outcome) { taken = outcome; });
    ASSERT_TRUE(runUntil([&] { return taken.has_value(); }));
    ASSERT_EQ(*taken, sdk::PaymentOutcome::Paid);
    backInTheApp();
    EXPECT_EQ(toasts(), std::vector<std::string>{"支付成功"});
    finishTransitions();
    // Still there to read once the order list has slid in over the page.
    EXPECT_EQ(toasts(), std::vector<std::string>{"支付成功"});
    auto list = std::dynamic_pointer_cast<RVOrderListVC>(top());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->service->orderState, 2u);
    // The check page is not asked about as unpaid any more.
    navigation->popToViewController(host, false);
    host->paramsString = webAddress("/touch_three/700002/10086");
    host->bsBackBarClicked();
    EXPECT_TRUE(ui::alerts().empty());
}

// With pay state 3 the id A_S_B is cut at its underscores and B is the part paid. UnionPay sends
// 02B. Alipay keeps the first part in front and the order code behind: A_02B_ and then the code.
TEST_F(DispatchTest, ASubOrderPaysByTheThirdPartOfItsId) {
    choose(0, order("A_S_B"), 3);
    ASSERT_EQ(requestsTo(kPayData).size(), 1u);
    EXPECT_EQ(requestsTo(kPayData)[0]["OutOrderCode"], "02B");
    // The host does not know that order: its own message.
    EXPECT_EQ(toasts().size(), 1u);
    // The payment host's own text is shown, not the general system error.
    EXPECT_NE(toasts()[0], "系统错误");

    choose(1, order("A_S_B"), 3);
    ASSERT_EQ(sdk::AlipayService::control().payments.size(), 1u);
    EXPECT_NE(sdk::AlipayService::control().payments[0].orderString.find("out_trade_no=\"A_02B_" + code + "\""),
              std::string::npos);
}

// Each case must end in the same single alert with the host still on top. The refusal comes before
// any request, whatever the channel: a missing order code, a missing or unpayable amount, or, in
// pay state 3, an id that does not have exactly three parts, such as A_B or A_B_C_D.
TEST_F(DispatchTest, OrdersThatCannotBePaidStartNothing) {
    auto withoutCode = order(kUnpaidOrder);
    withoutCode.erase("ordercode");
    auto withoutAmount = order(kUnpaidOrder);
    withoutAmount.erase("prepayment");
    auto withAmount = [&](const char* amount) {
        auto paid = order(kUnpaidOrder);
        paid["prepayment"] = amount;
        return paid;
    };
    const struct {
        const char* name;
        std::uint64_t row;
        WebPageHost::Pairs order;
        std::uint64_t payState;
        bool oneRow;
    } cases[] = {
        {"UnionPay", 0, withoutCode, 0, false},     {"Alipay", 1, withoutCode, 0, false},
        {"WeChat Pay", 2, withoutCode, 0, false},   {"gift card", 3, withoutCode, 0, false},
        {"one-row sheet", 0, withoutCode, 0, true}, {"sub-order of two parts", 0, order("A_B"), 3, false},
        {"sub-order id for Alipay", 1, order("A_B_C_D"), 3, false},
        {"WeChat Pay, no amount", 2, withoutAmount, 0, false},
        {"Alipay, no amount", 1, withoutAmount, 0, false},
        {"gift card, no amount", 3, withoutAmount, 0, false},
        {"UnionPay, no amount", 0, withoutAmount, 0, false},
        {"one-row sheet, no amount", 0, withoutAmount, 0, true},
    };
    // Eight amounts on four rows, 32 refusals. " 5" and "5yuan" show that a number inside other
    // text is not picked out, and "1.005" that a third decimal is not rounded away.
    for (const char* amount : {"", "abc", "-5", "0", "0.00", "1.005", " 5", "5yuan"}) {
        SCOPED_TRACE(amount);
        for (std::uint64_t row = 0; row < 4; ++row) {
            choose(row, withAmount(amount));
            ASSERT_EQ(ui::alerts().size(), 1u);
            EXPECT_EQ(ui::alerts()[0]->message(), "参数出错");
            // Closed each time, or the next choice would find two alerts.
            ui::tapAlertButton(ui::alerts()[0], "确定");
            finishTransitions();
        }
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        choose(c.row, c.order, c.payState, c.oneRow);
        const auto alerts = ui::alerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0]->title(), "温馨提示");
        EXPECT_EQ(alerts[0]->message(), "参数出错");
        ui::tapAlertButton(alerts[0], "确定");
        finishTransitions();
        EXPECT_EQ(top(), host);
    }
    // Nothing is cleared between the cases, so these empty lists speak for both loops at once: no
    // request went out and no channel was started.
    EXPECT_TRUE(requestsTo(kConfig).empty());
    EXPECT_TRUE(requestsTo(kPayData).empty());
    EXPECT_TRUE(sdk::AlipayService::control().payments.empty());
    EXPECT_TRUE(sdk::UnionPayPlugin::control().starts.empty());
    EXPECT_TRUE(sdk::WeChatApi::control().requests.empty());
}

TEST_F(DispatchTest, FailuresShowTheirToastAndTheConfigurationMayBeAskedAgain) {
    // UnionPay's lost reply ends in a toast alone; no retry is offered.
    server().inject(kPayData, devserver::Fault::dropConnection());
    choose(0, order(kUnpaidOrder));
    EXPECT_EQ(toasts(), std::vector<std::string>{"系统错误"});
    EXPECT_TRUE(ui::alerts().empty());

    // The fault hits the first two configuration requests. The choice sends the first; "是" on its
    // alert sends the second, which fails too and alerts again; the second "是" sends the third,
    // which is answered and starts the one Alipay payment.
    server().inject(kConfig, devserver::Fault::dropConnection(), 1, 2);
    choose(1, order(kUnpaidOrder));
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        const auto alerts = ui::alerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0]->message(), "参数请求失败，是否重试");
        EXPECT_EQ(alerts[0]->tag(), WebPageHost::kConfigurationRetryTag);
        ui::tapAlertButton(alerts[0], "是");
        settleRequests();
        settle();
        // One request from the choice and one for each retry so far: 2, then 3.
        EXPECT_EQ(requestsTo(kConfig).size(), static_cast<std::size_t>(attempt + 1));
        // A retry must still ask for Alipay, the channel first chosen.
        EXPECT_EQ(requestsTo(kConfig).back()["PayType"], "2");
    }
    EXPECT_EQ(sdk::AlipayService::control().payments.size(), 1u);
}

// A success without a transaction number starts no payment: there is nothing to pay under.
TEST_F(DispatchTest, AUnionPayReplyWithoutItsNumberIsASystemError) {
    // The number is absent, empty, null, or an array instead of text. RespCode is the same in all
    // four, so only the Data field can decide.
    for (const char* payload : {R"({"RespCode":"0000","Message":""})", R"({"RespCode":"0000","Data":""})",
                                R"({"RespCode":"0000","Data":null})", R"({"RespCode":"0000","Data":[1]})"}) {
        SCOPED_TRACE(payload);
        server().inject(kPayData, devserver::Fault::replacePayload(payload));
        choose(0, order(kUnpaidOrder));
        EXPECT_EQ(toasts(), std::vector<std::string>{"系统错误"});
        // The toast is taken away so that the next payload has to show its own.
        kit::Toast::dismissAll();
    }
    EXPECT_TRUE(sdk::UnionPayPlugin::control().starts.empty());
}

TEST_F(DispatchTest, ASpecialSaleOrderPaysThroughTheSameStepWithItsOwnFlags) {
    // The local variable hides the fixture's method of the same name, hence the explicit this.
    auto order = this->order(kUnpaidOrder, "1");
    paySpecialSaleOrder(host, PayChannel::Alipay, order);
    settleRequests();
    settle();
    const auto config = requestsTo(kConfig);
    ASSERT_EQ(config.size(), 1u);
    // The order carries IsOrvex "1", yet the special-sale step sends false: this flag is not taken
    // from the order.
    EXPECT_EQ(config[0]["IsOrvex"], "false");
    EXPECT_EQ(config[0]["PayType"], "2");
    // The payment host speaks HTTPS alone here: the payment started, so the settings' scheme held.
    ASSERT_EQ(sdk::AlipayService::control().payments.size(), 1u);
    EXPECT_NE(sdk::AlipayService::control().payments[0].orderString.find(
                  std::string("out_trade_no=\"01") + kUnpaidOrder + "_" + code + "\""),
              std::string::npos);
    // Without its code the order is refused on the spot: the alert is there with no waiting, and
    // the count of configuration requests stays at the one Alipay made.
    order.erase("ordercode");
    paySpecialSaleOrder(host, PayChannel::WeChatPay, order);
    ASSERT_EQ(ui::alerts().size(), 1u);
    EXPECT_EQ(ui::alerts()[0]->message(), "参数出错");
    EXPECT_EQ(requestsTo(kConfig).size(), 1u);
}

}  // namespace

}  // namespace ravo::test
