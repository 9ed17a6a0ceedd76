#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Receivers.h"
#include "StandInTest.h"
#include "kit/ViewController.h"
#include "sdk/AlipayService.h"
#include "sdk/UnionPayPlugin.h"
#include "sdk/WeChatApi.h"

namespace {

using sdk::PaymentOutcome;

class PaymentStandInsTest : public sdktest::StandInTest {};

TEST_F(PaymentStandInsTest, AlipayRecordsTheOrderAndAnswersTheSetResult) {
    auto& control = sdk::AlipayService::control();
    EXPECT_TRUE(control.installed);
    // The script is set before the payment starts, and both values come back in the result map
    // under the names of these fields.
    control.resultStatus = "6001";
    control.memo = "用户中途取消";
    std::vector<sdk::AlipayResult> results;

    // The order holds quotes and an ampersand, and it must be recorded character for character,
    // neither parsed nor escaped.
    sdk::AlipayService::defaultService().payOrder("partner=\"p\"&sign=\"s\"", "RavoHD",
                                                  [&](const sdk::AlipayResult& r) { results.push_back(r); });
    runUntilIdle();

    ASSERT_EQ(control.payments.size(), 1u);
    EXPECT_EQ(control.payments[0].orderString, "partner=\"p\"&sign=\"s\"");
    EXPECT_EQ(control.payments[0].scheme, "RavoHD");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].at("resultStatus"), "6001");
    EXPECT_EQ(results[0].at("memo"), "用户中途取消");
}

TEST_F(PaymentStandInsTest, UnionPayRecordsTheStartAndReportsEveryResultToTheLatestReceiver) {
    auto screen = std::make_shared<kit::ViewController>();
    auto first = std::make_shared<sdktest::UnionPayReceiver>();
    auto second = std::make_shared<sdktest::UnionPayReceiver>();
    sdk::UnionPayPlugin::control().result = "fail";

    // Both payments start before the loop runs, so two answers can be open at once. Each goes to
    // the receiver given at its own start: "first" gets one "fail" and so does "second". A result
    // delivered later by hand goes to "second" alone, which ends with "fail" and "success".
    EXPECT_TRUE(sdk::UnionPayPlugin::startPay("201701010000001", "00", screen, first));
    EXPECT_TRUE(sdk::UnionPayPlugin::startPay("201701010000002", "00", screen, second));
    runUntilIdle();
    sdk::UnionPayPlugin::deliverResult("success");  // a second report, without a new start

    const auto& starts = sdk::UnionPayPlugin::control().starts;
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].transactionNumber, "201701010000001");
    EXPECT_EQ(starts[1].mode, "00");
    // The start keeps weak references to the screen and the receiver, so these checks work only
    // while the test owns both.
    EXPECT_EQ(starts[1].viewController.lock(), screen);
    EXPECT_EQ(starts[1].delegate.lock(), second);
    EXPECT_EQ(first->results, std::vector<std::string>{"fail"});
    EXPECT_EQ(second->results, (std::vector<std::string>{"fail", "success"}));
}

TEST_F(PaymentStandInsTest, UnionPayResultWithoutStartOrReceiverGoesNowhere) {
    sdk::UnionPayPlugin::deliverResult("success");  // no start yet: nothing to crash on

    auto receiver = std::make_shared<sdktest::UnionPayReceiver>();
    sdk::UnionPayPlugin::startPay("tn", "00", nullptr, receiver);
    // Drops the only owner before the loop runs. The scripted answer and the later manual one must
    // both find the receiver gone and do nothing, yet the start stays on record.
    receiver.reset();
    runUntilIdle();
    sdk::UnionPayPlugin::deliverResult("fail");
    EXPECT_EQ(sdk::UnionPayPlugin::control().starts.size(), 1u);
}

TEST_F(PaymentStandInsTest, WeChatRecordsRegistrationsAndRequestsAndSendsNothingUnlessAsked) {
    auto receiver = std::make_shared<sdktest::WeChatReceiver>();
    auto& control = sdk::WeChatApi::control();
    // Set before any request, so the empty list further down means that no answer was sent, not
    // that nobody was listening.
    control.delegate = receiver;
    const sdk::PayReq request{"1900000109", "wx201410272009395522657a690389285100",
                              "Sign=WXPay", "5K8264ILTKCH16CQ2502SI8ZNMTM67VS",
                              4294967295u,  "c380bec2bfd727a4b6845133519f3ad6"};

    EXPECT_TRUE(sdk::WeChatApi::registerApp("wxd930ea5d5a258f4f"));
    EXPECT_TRUE(sdk::WeChatApi::isWXAppInstalled());
    EXPECT_TRUE(sdk::WeChatApi::safeSendReq(request));
    // The loop has to run before the check, because an answer meant for a later turn would not
    // have arrived yet.
    runUntilIdle();
    EXPECT_TRUE(receiver->responses.empty()) << "WeChat's answer never comes back by itself";

    // Answers come on demand and without reference to a particular request; code, text and type
    // must reach the delegate unchanged.
    sdk::WeChatApi::sendResponse({-2, "用户取消", 0});
    EXPECT_EQ(receiver->responses, (std::vector<sdk::PayResp>{{-2, "用户取消", 0}}));

    // Without the app the request reports false but is still recorded, which is why the list below
    // holds the same request twice.
    control.installed = false;
    EXPECT_FALSE(sdk::WeChatApi::isWXAppInstalled());
    EXPECT_FALSE(sdk::WeChatApi::safeSendReq(request));
    EXPECT_EQ(control.registrations, std::vector<std::string>{"wxd930ea5d5a258f4f"});
    EXPECT_EQ(control.requests, (std::vector<sdk::PayReq>{request, request}));
}

// The shell's sheet: the chooser is asked instead of the script and its first choice is handed on.
struct ChooserCase {
    PaymentOutcome outcome;
    std::string alipayStatus;
    std::string unionPayResult;
    int weChatCode;
};

class OutcomeChooserTest : public sdktest::StandInTest, public ::testing::WithParamInterface<ChooserCase> {};

TEST_P(OutcomeChooserTest, EveryPaymentStandInMapsTheChosenOutcome) {
    const ChooserCase& c = GetParam();
    std::vector<std::function<void(PaymentOutcome)>> sheets;
    auto chooser = [&](std::function<void(PaymentOutcome)> choose) { sheets.push_back(std::move(choose)); };
    sdk::AlipayService::control().outcomeChooser = chooser;
    sdk::UnionPayPlugin::control().outcomeChooser = chooser;
    sdk::WeChatApi::control().outcomeChooser = chooser;
    sdk::AlipayService::control().delivery = sdk::Delivery::Immediately;  // the script must be bypassed
    // Kept in a local variable for the whole test, since UnionPay does not keep its receiver
    // alive.
    auto unionPay = std::make_shared<sdktest::UnionPayReceiver>();
    auto weChat = std::make_shared<sdktest::WeChatReceiver>();
    sdk::WeChatApi::control().delegate = weChat;
    std::vector<sdk::AlipayResult> alipay;

    sdk::AlipayService::defaultService().payOrder("o", "Ravo", [&](const auto& r) { alipay.push_back(r); });
    sdk::UnionPayPlugin::startPay("tn", "00", nullptr, unionPay);
    sdk::WeChatApi::safeSendReq({});
    runUntilIdle();
    ASSERT_EQ(sheets.size(), 3u);
    // Even after the loop has run nothing may be answered, as the payments are still waiting for a
    // choice.
    EXPECT_TRUE(alipay.empty() && unionPay->results.empty() && weChat->responses.empty());

    // In the Cancelled case the extra Paid choice would add "9000", "success" and 0 if it were let
    // through, and the size and list checks below would fail.
    for (auto& choose : sheets) {
        choose(c.outcome);
        choose(PaymentOutcome::Paid);  // a second tap on the sheet changes nothing
    }

    ASSERT_EQ(alipay.size(), 1u);
    EXPECT_EQ(alipay[0].at("resultStatus"), c.alipayStatus);
    // The memo is empty for a paid order only; the other outcomes must come with some text.
    EXPECT_EQ(alipay[0].at("memo").empty(), c.outcome == PaymentOutcome::Paid);
    EXPECT_EQ(unionPay->results, std::vector<std::string>{c.unionPayResult});
    ASSERT_EQ(weChat->responses.size(), 1u);
    EXPECT_EQ(weChat->responses[0].errCode, c.weChatCode);
}

// WeChat reports -1 for both Failed and Pending, so code that sees only its answer cannot tell the
// two apart, while Alipay and UnionPay give each outcome a value of its own.
INSTANTIATE_TEST_SUITE_P(Outcomes, OutcomeChooserTest,
                         ::testing::Values(ChooserCase{PaymentOutcome::Paid, "9000", "success", 0},
                                           ChooserCase{PaymentOutcome::Failed, "4000", "fail", -1},
                                           ChooserCase{PaymentOutcome::Cancelled, "6001", "cancel", -2},
                                           ChooserCase{PaymentOutcome::Pending, "8000", "pending", -1}));

}  // namespace
