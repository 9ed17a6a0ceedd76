// What the web product host says after each channel, as the shell's channel stand-ins settle a
// payment on the payment host: answered, refused, or its settlement's reply lost after or before
// the host took the money. The order as the server has it decides what is said and where the user
// goes; nothing unpaid is said paid and nothing paid is said failed.
#include <nlohmann/json.hpp>

#include "PaymentTest.h"
#include "api/RVClient.h"
#include "api/RVMyHomeService.h"
#include "booking/RVProdcutWebVC.h"
#include "kit/ActionSheet.h"
#include "kit/AlertView.h"
#include "kit/Application.h"
#include "kit/ApplicationDelegate.h"
#include "kit/NavigationController.h"
#include "net/HttpClient.h"
#include "orders/RVOrderListVC.h"
#include "shell/ShellStandIns.h"
#include "support/UiDriver.h"
#include "sys/NotificationCenter.h"

namespace ravo::test {

namespace {

enum class Settlement { Paid, Refused, LostAfterTaking, LostBeforeTaking };

struct Case {
    const char* name;
    std::uint64_t row;           // of the four-row pay sheet
    const char* settlementPath;  // where the stand-in settles a paid payment
    Settlement settlement;
    std::vector<std::string> said;
    bool paid;
};

constexpr const char* kPaidMessage = "支付成功";
constexpr const char* kUnknownMessage = "支付结果未知，请核对订单";

// Tells the screens the app is back from a channel's app, as the app's own delegate does.
struct ReturningApp : kit::ApplicationDelegate {
    void applicationDidBecomeActive(kit::Application&) override {
        sys::NotificationCenter::defaultCenter().post("appDidBecomeAcive");
    }
};

class ChannelOutcomeTest : public PaymentTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        PaymentTest::SetUp();
        kit::Application::shared().launch(std::make_shared<ReturningApp>());
        shell::installShellStandIns(false);
        host = openHost(webAddress("/test/links.html"));
        status = orderStatus(kUnpaidOrder);
        host->dataDic = WebPageHost::Pairs{{"orderid", kUnpaidOrder}, {"ordercode", orderCode(kUnpaidOrder)},
                                           {"IsOrvex", "0"},          {"IsSSL", "1"},
                                           {"pname", "邮轮"},         {"prepayment", orderDue(kUnpaidOrder)}};
        RVClient::shareInstance()->payState = 0;
    }

    // Runs until the business API, then the channels' hosts (WeChat's, the payment host), then the
    // business API again have answered and their blocks have run.
    void settleNetwork() {
        settleRequests();
        ASSERT_TRUE(runUntil([] { return net::HttpClient::shared().pendingCount() == 0; }));
        settleRequests();
        finishTransitions();
    }

    // The toasts shown, then the alerts' messages, the alerts closed.
    std::vector<std::string> said() {
        std::vector<std::string> texts = ui::toastTexts();
        for (const auto& alert : ui::alerts()) {
            texts.push_back(alert->message());
            ui::tapAlertButton(alert, alert->buttonTitleAtIndex(0));
        }
        settle();
        return texts;
    }

    std::shared_ptr<RVProdcutWebVC> host;
    std::string status;
};

TEST_P(ChannelOutcomeTest, TheOrderDecidesWhatIsSaidAfterTheChannel) {
    const Case& c = GetParam();
    host->ClickIndex(c.row);
    settleNetwork();
    ASSERT_EQ(kit::ActionSheet::visibleSheets().size(), 1u) << "the channel's sheet";
    const std::string path = c.settlementPath;
    if (c.settlement == Settlement::LostAfterTaking)
        server().inject(path, devserver::Fault::dropBeforeAnyByte());
    if (c.settlement == Settlement::LostBeforeTaking) {
        // Passed on unserved to an address whose reply is lost: the host never took the money.
        server().inject(path, devserver::Fault::redirect(path + "-lost"));
        server().inject(path + "-lost", devserver::Fault::dropBeforeAnyByte());
    }
    ASSERT_TRUE(ui::tapText(c.settlement == Settlement::Refused ? "失败" : "支付"));
    settleNetwork();

    EXPECT_EQ(said(), c.said);
    EXPECT_EQ(orderStatus(kUnpaidOrder), c.paid ? "已付款" : status);
    if (c.paid) {
        auto list = std::dynamic_pointer_cast<RVOrderListVC>(top());
        ASSERT_TRUE(list);
        EXPECT_EQ(list->service->orderState, 2u);
        navigation->popToViewController(host, false);
    } else {
        EXPECT_EQ(top(), host);
    }
    // Leaving the check page asks only while the order is not known paid.
    host->paramsString = webAddress(std::string("/touch_three/") + kUnpaidOrder + "/" + kDemoUserID);
    host->bsBackBarClicked();
    const auto asked = ui::alerts();
    ASSERT_EQ(asked.size(), c.paid ? 0u : 1u);
    if (!c.paid) {
        EXPECT_EQ(asked[0]->message(), "订单尚未支付,是否确认退出?");
    }
}

constexpr const char* kAlipay = "/gateway/alipay";
constexpr const char* kUnionPay = "/notify/unionpay";
constexpr const char* kWeChat = "/notify/wxpay";

INSTANTIATE_TEST_SUITE_P(
    Channels, ChannelOutcomeTest,
    ::testing::Values(
        // Alipay's own success leads on without a word; its failure is its alert.
        Case{"AlipayPaid", 1, kAlipay, Settlement::Paid, {}, true},
        Case{"AlipayRefused", 1, kAlipay, Settlement::Refused, {"支付失败"}, false},
        Case{"AlipayLostAfterTaking", 1, kAlipay, Settlement::LostAfterTaking, {kPaidMessage}, true},
        Case{"AlipayLostBeforeTaking", 1, kAlipay, Settlement::LostBeforeTaking, {kUnknownMessage}, false},
        Case{"UnionPayPaid", 0, kUnionPay, Settlement::Paid, {kPaidMessage}, true},
        Case{"UnionPayRefused", 0, kUnionPay, Settlement::Refused, {"支付失败"}, false},
        Case{"UnionPayLostAfterTaking", 0, kUnionPay, Settlement::LostAfterTaking, {kPaidMessage}, true},
        Case{
            "UnionPayLostBeforeTaking", 0, kUnionPay, Settlement::LostBeforeTaking, {kUnknownMessage}, false},
        // WeChat tells nothing: back from it, only a paid order is said.
        Case{"WeChatPaid", 2, kWeChat, Settlement::Paid, {kPaidMessage}, true},
        Case{"WeChatRefused", 2, kWeChat, Settlement::Refused, {}, false},
        Case{"WeChatLostAfterTaking", 2, kWeChat, Settlement::LostAfterTaking, {kPaidMessage}, true},
        Case{"WeChatLostBeforeTaking", 2, kWeChat, Settlement::LostBeforeTaking, {}, false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace ravo::test
