#include <gtest/gtest.h>

#include <optional>

#include "foundation/Settings.h"
#include "kit/ActionSheet.h"
#include "kit/AlertView.h"
#include "kit/URLOpener.h"
#include "kit/ViewController.h"
#include "sdk/AlipayService.h"
#include "sdk/StandIns.h"
#include "sdk/UPPayPluginDelegate.h"
#include "sdk/UnionPayPlugin.h"
#include "sdk/WXApiDelegate.h"
#include "sdk/WeChatApi.h"
#include "shell/ShellStandIns.h"
#include "shell/UserInput.h"
#include "support/UiTest.h"
#include "support/http/PageServer.h"

namespace ravo::shell {
namespace {

// Keeps the last result. Empty means that none has come yet, which lets a test wait for the first
// one.
struct UnionPayReceiver : sdk::UPPayPluginDelegate {
    std::optional<std::string> result;
    void UPPayPluginResult(const std::string& text) override { result = text; }
};

// Keeps the last error code: 0 for a paid payment, -2 for a cancelled one.
struct WeChatReceiver : sdk::WXApiDelegate {
    std::optional<int> errCode;
    void onResp(const sdk::PayResp& response) override { errCode = response.errCode; }
};

class StandInSheetsTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        sdk::resetStandIns();
        kit::URLOpener::shared().reset();
        // With false, opened addresses are shown in full; the last test installs again with true.
        installShellStandIns(false);
        // The payment host that hears of paid payments, and takes them.
        for (const char* path : {"/gateway/alipay", "/notify/unionpay", "/notify/wxpay"}) payHost_.page(path, "success");
        Settings settings = Settings::current();
        settings.payHost = payHost_.address("").substr(std::string("http://").size());
        settings.payHostSsl = "0";
        Settings::install(settings);
        screen_ = std::make_shared<kit::ViewController>();
        show(screen_);
    }

    void TearDown() override {
        sdk::resetStandIns();
        kit::URLOpener::shared().reset();
        // Without this, later tests in the process would still read the address of this test's
        // server, which ends with the fixture.
        Settings::reset();
        UiTest::TearDown();
    }

    // The title of the one sheet up, or "" when none or several are.
    std::string sheetTitle() {
        auto sheets = kit::ActionSheet::visibleSheets();
        return sheets.size() == 1 ? sheets.front()->title() : "";
    }

    // Returns whether the button could be tapped. It settles before returning, so the caller sees
    // the sheet's reaction to the tap.
    bool choose(const std::string& button) {
        const bool tapped = tapText(button) == TapResult::Tapped;
        settle();
        return tapped;
    }

    // GoogleTest makes a new fixture object for each test, so the request counts start at zero
    // each time.
    test::PageServer payHost_;
    std::shared_ptr<kit::ViewController> screen_;
};

TEST_F(StandInSheetsTest, EachPaymentAsksOnASheetOfItsOwnAndHandsOnTheChoice) {
    std::optional<sdk::AlipayResult> alipay;
    sdk::AlipayService::defaultService().payOrder("order", "Ravo",
                                                  [&](const auto& result) { alipay = result; });
    settle();
    EXPECT_EQ(sheetTitle(), "支付宝：请选择付款结果");
    // Nothing may be reported while the sheet still waits for a choice.
    EXPECT_FALSE(alipay);
    ASSERT_TRUE(choose("支付"));
    // The payment host hears of the paid order text first, as from Alipay itself.
    ASSERT_TRUE(runUntil([&] { return alipay.has_value(); }));
    EXPECT_EQ(alipay->at("resultStatus"), "9000");
    EXPECT_TRUE(kit::ActionSheet::visibleSheets().empty());
    // Asserted rather than expected, because back() below needs at least one received request.
    ASSERT_EQ(payHost_.requestCount("/gateway/alipay"), 1u);
    EXPECT_EQ(payHost_.received().back().body, "order");

    auto unionPay = std::make_shared<UnionPayReceiver>();
    sdk::UnionPayPlugin::startPay("201512250001", "00", screen_, unionPay);
    settle();
    EXPECT_EQ(sheetTitle(), "银联支付：请选择付款结果");
    // The result is read right after the choice, without runUntil: only a paid choice has to wait
    // for the payment host's answer.
    ASSERT_TRUE(choose("失败"));
    EXPECT_EQ(unionPay->result, "fail");

    auto weChat = std::make_shared<WeChatReceiver>();
    // WeChat takes no callback or receiver with the request, so the delegate has to be set before
    // sending.
    sdk::WeChatApi::control().delegate = weChat;
    sdk::WeChatApi::safeSendReq({});
    settle();
    EXPECT_EQ(sheetTitle(), "微信支付：请选择付款结果");
    ASSERT_TRUE(choose("取消"));
    EXPECT_EQ(weChat->errCode, -2);

    // Paid: UnionPay and WeChat Pay notify by the transaction number and the prepay id.
    sdk::UnionPayPlugin::startPay("201512250002", "00", screen_, unionPay);
    settle();
    ASSERT_TRUE(choose("支付"));
    // The receiver still holds "fail" from the first payment, so waiting for just any result would
    // end at once. The WeChat wait below names its code for the same reason, as -2 is still there.
    ASSERT_TRUE(runUntil([&] { return unionPay->result == "success"; }));
    EXPECT_EQ(payHost_.received().back().path, "/notify/unionpay");
    EXPECT_EQ(payHost_.received().back().query, "tn=201512250002");
    sdk::PayReq request;
    request.prepayId = "wx2015";
    sdk::WeChatApi::safeSendReq(request);
    settle();
    ASSERT_TRUE(choose("支付"));
    ASSERT_TRUE(runUntil([&] { return weChat->errCode == 0; }));
    EXPECT_EQ(payHost_.received().back().path, "/notify/wxpay");
    EXPECT_EQ(payHost_.received().back().query, "prepayid=wx2015");
}

// The payment host refusing the payment (another amount, a paid order) or the request: the channel
// took no money, and its app says it failed. An answer lost or unreadable (a server error, another
// text) leaves it open whether the money was taken: the channel says the payment is pending.
TEST_F(StandInSheetsTest, TheHostsAnswerDecidesWhatTheChannelReports) {
    // The status counts before the text: a 404 is a refusal even with the body "success". A 200
    // refuses only with a text that says so, while "<html>" leaves the payment pending, just as a
    // 500 does.
    const struct {
        const char* name;
        test::PageServer::Answer answer;
        const char* alipayStatus;
        const char* unionPayResult;
    } cases[] = {
        {"refused", {200, "fail"}, "4000", "fail"},
        {"not found", {404, "success"}, "4000", "fail"},
        {"server error", {500, ""}, "8000", "pending"},
        {"unreadable", {200, "<html>"}, "8000", "pending"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the "success" answer that SetUp gave these paths.
        payHost_.serve("/gateway/alipay", c.answer);
        payHost_.serve("/notify/unionpay", c.answer);
        std::optional<sdk::AlipayResult> alipay;
        sdk::AlipayService::defaultService().payOrder("order", "Ravo", [&](const auto& result) { alipay = result; });
        settle();
        ASSERT_TRUE(choose("支付"));
        ASSERT_TRUE(runUntil([&] { return alipay.has_value(); }));
        EXPECT_EQ(alipay->at("resultStatus"), c.alipayStatus);

        // A new receiver for each case, so that the wait below cannot end on the result of the
        // case before.
        auto unionPay = std::make_shared<UnionPayReceiver>();
        sdk::UnionPayPlugin::startPay("201512250003", "00", screen_, unionPay);
        settle();
        ASSERT_TRUE(choose("支付"));
        ASSERT_TRUE(runUntil([&] { return unionPay->result.has_value(); }));
        EXPECT_EQ(unionPay->result, c.unionPayResult);
    }
}

TEST_F(StandInSheetsTest, TheAlipaySchemeOpensWhenTheStandInCountsAsInstalled) {
    const auto alipay = *net::URL::fromString("alipay://pay");
    EXPECT_TRUE(kit::URLOpener::shared().canOpenURL(alipay));
    sdk::AlipayService::control().installed = false;
    EXPECT_FALSE(kit::URLOpener::shared().canOpenURL(alipay));
}

// An opened address is shown; in reproducible runs without the embedded servers' ports, which
// change every run.
TEST_F(StandInSheetsTest, AnOpenedAddressIsShownWithoutLoopbackPortsWhenAsked) {
    const auto address = *net::URL::fromString("http://127.0.0.1:41234/about/index.html");
    ASSERT_TRUE(kit::URLOpener::shared().openURL(address));
    runUntilIdle();
    auto alerts = kit::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts.front()->message(), "http://127.0.0.1:41234/about/index.html");
    // The first alert has to be gone before the second address is opened, or two would be counted
    // below.
    alerts.front()->dismissWithClickedButtonIndex(0, false);
    runUntilIdle();

    // Installing again with true changes only how the address is shown: 41234 becomes PORT, while
    // host and path stay.
    installShellStandIns(true);
    ASSERT_TRUE(kit::URLOpener::shared().openURL(address));
    runUntilIdle();
    alerts = kit::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts.front()->message(), "http://127.0.0.1:PORT/about/index.html");
}

}  // namespace
}  // namespace ravo::shell
