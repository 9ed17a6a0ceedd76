#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "Receivers.h"
#include "StandInTest.h"
#include "sdk/AlipayService.h"
#include "sdk/SocialLogin.h"
#include "sdk/SocialPlatform.h"
#include "sdk/UnionPayPlugin.h"
#include "sdk/WeChatApi.h"

namespace {

using sdk::Delivery;
using AnswerCount = std::function<std::size_t()>;

// One stand-in that answers an operation: how a test sets its delivery, and a start that returns
// how many answers have come so far (it keeps alive any receiver the stand-in holds weakly).
struct Channel {
    // Becomes the first half of the generated test name, so it may hold only letters, digits and
    // underscores, and must be unique.
    const char* name;
    std::function<void(Delivery)> setDelivery;
    std::function<AnswerCount()> start;
};

const Channel kChannels[] = {
    {"Alipay", [](Delivery d) { sdk::AlipayService::control().delivery = d; },
     [] {
         // The callback and the returned counter share ownership of the number, because an answer
         // may arrive after this function has returned, when a plain local variable would be gone.
         auto answers = std::make_shared<std::size_t>(0);
         sdk::AlipayService::defaultService().payOrder("order", "Ravo",
                                                       [answers](const sdk::AlipayResult&) { ++*answers; });
         return AnswerCount([answers] { return *answers; });
     }},
    {"UnionPay", [](Delivery d) { sdk::UnionPayPlugin::control().delivery = d; },
     [] {
         auto receiver = std::make_shared<sdktest::UnionPayReceiver>();
         sdk::UnionPayPlugin::startPay("tn", "00", nullptr, receiver);
         return AnswerCount([receiver] { return receiver->results.size(); });
     }},
    {"WeChat",
     [](Delivery d) {
         sdk::WeChatApi::control().delivery = d;
         // WeChat sends no answer by itself, so a response has to be set as well; without it the
         // count would stay 0 for each delivery.
         sdk::WeChatApi::control().response = sdk::PayResp{0, "", 0};
     },
     [] {
         auto receiver = std::make_shared<sdktest::WeChatReceiver>();
         // The delegate must be in place before the request, since with immediate delivery the
         // answer comes inside safeSendReq.
         sdk::WeChatApi::control().delegate = receiver;
         sdk::WeChatApi::safeSendReq(sdk::PayReq{});
         return AnswerCount([receiver] { return receiver->responses.size(); });
     }},
    {"SocialLogin", [](Delivery d) { sdk::SocialLogin::control().delivery = d; },
     [] {
         auto answers = std::make_shared<std::size_t>(0);
         sdk::SocialLogin::platformWithName(sdk::kSocialPlatformQQ)
             ->login(nullptr, nullptr, true, [answers](const sdk::SocialResponse&) { ++*answers; });
         return AnswerCount([answers] { return *answers; });
     }},
};

// The parameter pairs a channel with a delivery, so four channels and three deliveries give twelve
// tests.
class DeliveryTimingTest : public sdktest::StandInTest,
                           public ::testing::WithParamInterface<std::tuple<Channel, Delivery>> {};

TEST_P(DeliveryTimingTest, AnswersAtTheChosenTime) {
    const auto& [channel, delivery] = GetParam();
    channel.setDelivery(delivery);

    AnswerCount answers = channel.start();
    // The two readings tell the deliveries apart: Immediately gives 1 and 1, LaterTurn 0 and 1,
    // Never 0 and 0. They also catch a second answer that comes once the loop runs.
    EXPECT_EQ(answers(), delivery == Delivery::Immediately ? 1u : 0u) << "inside the call";
    runUntilIdle();
    EXPECT_EQ(answers(), delivery == Delivery::Never ? 0u : 1u) << "after the loop ran";
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Channel, Delivery>>& info) {
    // Indexed by the numeric value of Delivery, so the texts must follow the order of that enum,
    // and a new value needs an entry here or the index runs past the end.
    static const char* const kTimes[] = {"AtOnce", "LaterTurn", "Never"};
    return std::string(std::get<0>(info.param).name) + kTimes[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(EveryStandIn, DeliveryTimingTest,
                         ::testing::Combine(::testing::ValuesIn(kChannels),
                                            ::testing::Values(Delivery::Immediately, Delivery::LaterTurn,
                                                              Delivery::Never)),
                         caseName);

}  // namespace
