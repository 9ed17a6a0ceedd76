// The pay token of the two payment-host requests: its plain text, read back from what the payment
// host received, for a frozen clock and device.

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "api/RVProductDetailService.h"
#include "app/services/ServiceTestSupport.h"
#include "crypto/DesCbc.h"
#include "foundation/Settings.h"
#include "support/app/AppTest.h"
#include "sys/Device.h"

namespace ravo {
namespace {

using nlohmann::json;
using test::Outcome;

constexpr const char* kVendor = "6D1C2F3A-1111-4222-8333-00000000ABCD";
// MD5 of the test device's hardware address "02:52:41:56:4F:01".
constexpr const char* kMacDigest = "806e9febd16663e575b8d06c852576ef";
// 2015-06-18 22:05:07, 13:00:00 and 01:00:00 in Shanghai.
constexpr double kEvening = 1434636307;
constexpr double kOnePm = 1434603600;
constexpr double kOneAm = 1434560400;

struct TokenCase {
    std::string name;
    double clock;
    std::function<void(sys::DeviceFacts&)> device;
    std::function<void(RVProductDetailService&, Outcome&)> send;
    std::string path;
    std::string timestamp;
    std::string plainText;
};

void PrintTo(const TokenCase& c, std::ostream* os) { *os << c.name; }

class PayTokenTest : public test::AppTest, public ::testing::WithParamInterface<TokenCase> {};

TEST_P(PayTokenTest, PlainTextOfTheToken) {
    const TokenCase& c = GetParam();
    clock().set(c.clock);
    sys::DeviceFacts facts = sys::Device::facts();
    facts.vendorIdentifier = kVendor;
    c.device(facts);
    sys::Device::setFacts(facts);
    auto service = std::make_shared<RVProductDetailService>();
    Outcome outcome;
    c.send(*service, outcome);
    ASSERT_TRUE(runUntil([&] { return outcome.finished(); }));

    const auto received = server().requestsTo(c.path);
    ASSERT_EQ(received.size(), 1u);
    const json params = json::parse(received[0].params);
    EXPECT_EQ(params.value("Timestamp", ""), c.timestamp);
    EXPECT_EQ(crypto::desDecryptText(params.value("Token", ""), Settings::current().desKeyPay), c.plainText);
}

const auto kPhone = [](sys::DeviceFacts&) {};
const auto kPayConfig = [](RVProductDetailService& s, Outcome& o) {
    s.payInfos("true", "2", "0", o.done(), o.failure());
};
// Upper-case letters are lower-cased in the token but sent unchanged in their own key.
const auto kUnionPay = [](RVProductDetailService& s, Outcome& o) {
    s.payUnionpay("false", "3", "0", "01ABC9", o.done(), o.failure());
};
const std::string kDevice = std::string("0") + "6d1c2f3a-1111-4222-8333-00000000abcd" + kMacDigest;

INSTANTIATE_TEST_SUITE_P(
    Table, PayTokenTest,
    ::testing::Values(
        // Hour on the 12-hour clock, seconds in three digits.
        TokenCase{"PayConfig", kEvening, kPhone, kPayConfig, "/GetPayConfig", "201506181005007",
                  "201506181005007" + kDevice + "1" + "5.3.0" + "2" + "2" + "true"},
        TokenCase{"UnionPay", kEvening, kPhone, kUnionPay, "/GetAppPayData", "201506181005007",
                  "201506181005007" + kDevice + "1" + "5.3.0" + "2" + "3" + "false" + "01abc9"},
        TokenCase{"OnePm", kOnePm, kPhone, kPayConfig, "/GetPayConfig", "201506180100000",
                  "201506180100000" + kDevice + "1" + "5.3.0" + "2" + "2" + "true"},
        TokenCase{"OneAm", kOneAm, kPhone, kPayConfig, "/GetPayConfig", "201506180100000",
                  "201506180100000" + kDevice + "1" + "5.3.0" + "2" + "2" + "true"},
        TokenCase{"Tablet", kEvening, [](sys::DeviceFacts& f) { f.idiom = sys::Idiom::Pad; }, kPayConfig,
                  "/GetPayConfig", "201506181005007",
                  "201506181005007" + kDevice + "3" + "5.3.0" + "2" + "2" + "true"},
        // Before system 7 the device id is the address digest and there is no "PhoneIdfa".
        TokenCase{"System6", kEvening, [](sys::DeviceFacts& f) { f.systemVersion = "6.1"; }, kPayConfig,
                  "/GetPayConfig", "201506181005007",
                  std::string("201506181005007") + "0" + kMacDigest + "(null)" + "1" + "5.3.0" + "2" + "2" +
                      "true"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace ravo
