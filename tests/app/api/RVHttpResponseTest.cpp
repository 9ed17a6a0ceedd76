/*
 * Checks how a raw reply, given as a status and body text, becomes a code (MC), a message (MS) and
 * a payload, for each of three reply generations. A table of DecodeCase rows drives one
 * parameterised test. Two plain tests then look at what the table's flags can't show: the
 * payload's values, and a response built from an error number without any body. Bodies that need
 * cipher text are encrypted here with keys from the current settings, so the rows hold no fixed
 * cipher text.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "api/RVHttpResponse.h"
#include "crypto/DesCbc.h"
#include "foundation/Settings.h"

namespace ravo {
namespace {

using nlohmann::json;
using Text = std::optional<std::string>;

// GoogleTest evaluates the table's rows while registering the tests, so Settings::current() has to
// work before any fixture is set up.
std::string business(const std::string& text) {
    return crypto::desEncryptText(text, Settings::current().desKeyBusiness);
}
std::string pay(const std::string& text) {
    return crypto::desEncryptText(text, Settings::current().desKeyPay);
}

// The JSON library reads a braced list of pairs that each start with a string as an object:
// {{"MC", 1000}, {"MS", ""}} dumps as {"MC":1000,"MS":""}. Nothing is encrypted here, so the
// caller passes "Content" already encrypted.
std::string newReply(const json& envelope) {
    return envelope.dump();
}

// Rows fill this struct by position, so a reordered or inserted field means changing every row.
struct DecodeCase {
    const char* name;
    ApiGeneration generation;
    // Its weight depends on the generation: with 500, OldSuccessWithStatus500 still expects "0"
    // and PayFailure the body's "9996", but NewStatus500 expects "500" in place of the body's
    // "1000".
    int status;
    std::string body;
    // An absent code, an empty text and the literal text "(null)" are three different
    // expectations: OldHtmlPage expects no value, NewNotJson expects "(null)".
    Text MC;
    Text MS;
    bool oldData;  // oldDataList holds the reply
    // Independent of the code: PayFailure has a payload with "9996", while NewCutContent has none
    // despite "1000".
    bool data;     // dataList is present
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in DecodeCase's namespace;
// otherwise failures would show the struct's raw bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

// EXPECT rather than ASSERT lets one run report every field that differs. For the new and payment
// payloads only presence is compared.
TEST_P(DecodeTest, DecodesCodeMessageAndPayload) {
    const DecodeCase& c = GetParam();
    const RVHttpResponse response = RVHttpResponse::decode(c.generation, c.status, c.body);
    EXPECT_EQ(response.MC, c.MC);
    EXPECT_EQ(response.MS, c.MS);
    EXPECT_EQ(response.oldDataList.size(), c.oldData ? 1u : 0u);
    EXPECT_EQ(response.dataList != nullptr, c.data);
}

const auto kOld = ApiGeneration::Old;
const auto kNew = ApiGeneration::New;
const auto kPay = ApiGeneration::PayHost;
const Text kNoText = std::nullopt;

// The closing lambda turns each row's name into the test's suffix, so names must be unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Replies, DecodeTest,
    ::testing::Values(
        // Old generation: "ErrorMessage"."ID" or "MsgCode" decides; the HTTP status never does.
        DecodeCase{"OldSuccess", kOld, 200, R"({"ErrorMessage":{"ID":"0","Message":"好"},"X":1})", "0", "好",
                   true, false},
        DecodeCase{"OldNumericZero", kOld, 200, R"({"ErrorMessage":{"ID":0,"Message":""}})", "0", "", true,
                   false},
        DecodeCase{"OldSuccessWithStatus500", kOld, 500, R"({"ErrorMessage":{"ID":"0","Message":""}})", "0",
                   "", true, false},
        DecodeCase{"OldFailure", kOld, 200, R"({"ErrorMessage":{"ID":"1","Message":"用户名或密码错误"}})",
                   "1", "用户名或密码错误", false, false},
        DecodeCase{"OldEmptyMessageFallsBackToMsgStr", kOld, 200,
                   R"({"ErrorMessage":{"ID":"1","Message":""},"MsgStr":"验证码错误"})", "1", "验证码错误",
                   false, false},
        DecodeCase{"OldMsgCodeOnly", kOld, 200, R"({"MsgCode":"1000","MsgStr":"已发送"})", kNoText, kNoText,
                   true, false},
        DecodeCase{"OldHtmlPage", kOld, 500, "<html><body>Error</body></html>", kNoText, kNoText, false,
                   false},
        DecodeCase{"OldArray", kOld, 200, "[1,2]", kNoText, kNoText, false, false},
        DecodeCase{"OldNotUtf8", kOld, 200, "{\"ErrorMessage\":{\"ID\":\"0\",\"Message\":\"\xff\"}}", kNoText,
                   kNoText, false, false},
        DecodeCase{"OldErrorMessageNotAnObject", kOld, 200, R"({"ErrorMessage":"0","MsgStr":"x"})", kNoText,
                   "x", false, false},
        // New generation: the status, then "MC"; content that does not open is no payload.
        DecodeCase{"NewSuccess", kNew, 200,
                   newReply({{"MC", "1000"}, {"MS", "成功"}, {"Content", business(R"({"A":1})")}}), "1000",
                   "成功", false, true},
        DecodeCase{"NewNumericCode", kNew, 200, newReply({{"MC", 1000}, {"MS", ""}}), "1000", "", false,
                   false},
        DecodeCase{"NewArrayContent", kNew, 200,
                   newReply({{"MC", "1000"}, {"MS", ""}, {"Content", business("[1]")}}), "1000", "", false,
                   true},
        DecodeCase{
            "NewWrongKey", kNew, 200,
            newReply({{"MC", "1000"}, {"MS", ""}, {"Content", crypto::desEncryptText("{}", "Wrong#88")}}),
            "1000", "", false, false},
        DecodeCase{"NewCutContent", kNew, 200,
                   newReply({{"MC", "1000"}, {"MS", ""}, {"Content", business(R"({"A":1})").substr(0, 10)}}),
                   "1000", "", false, false},
        DecodeCase{"NewStatus500", kNew, 500, newReply({{"MC", "1000"}, {"MS", "x"}}), "500", kNoText, false,
                   false},
        DecodeCase{"NewNotJson", kNew, 200, "<html>", "(null)", "(null)", false, false},
        DecodeCase{"NewArray", kNew, 200, "[]", "(null)", "(null)", false, false},
        DecodeCase{"NewWithoutCode", kNew, 200, newReply({{"MS", "说明"}}), "(null)", "说明", false, false},
        DecodeCase{"NewFailureCode", kNew, 200, newReply({{"MC", "1001"}, {"MS", "参数错误"}}), "1001",
                   "参数错误", false, false},
        // Payment host: the whole body is cipher text; "RespCode" "0000" reads "1000".
        DecodeCase{"PaySuccess", kPay, 200, pay(R"({"RespCode":"0000","Message":"ok"})"), "1000", "ok", false,
                   true},
        DecodeCase{"PayFailure", kPay, 500, pay(R"({"RespCode":"9996","Message":"订单已支付"})"), "9996",
                   "订单已支付", false, true},
        DecodeCase{"PayNumericZero", kPay, 200, pay(R"({"RespCode":0,"Message":""})"), "0", "", false, true},
        DecodeCase{"PayWrongKey", kPay, 200, crypto::desEncryptText(R"({"RespCode":"0000"})", "Wrong#88"),
                   kNoText, kNoText, false, false},
        DecodeCase{"PayPlainJson", kPay, 200, R"({"RespCode":"0000"})", kNoText, kNoText, false, false},
        DecodeCase{"PayNotAnObject", kPay, 200, pay("[\"0000\"]"), kNoText, kNoText, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Content keeps the cipher text as received, while data() gives the parsed JSON, here down to the
// ID "1".
TEST(RVHttpResponseTest, KeepsPayloadsAndContent) {
    const std::string content = business(R"({"ProductList":[{"ID":"1"}]})");
    const auto response = RVHttpResponse::decode(
        ApiGeneration::New, 200, newReply({{"MC", "1000"}, {"MS", ""}, {"Content", content}}));
    EXPECT_EQ(response.Content, content);
    EXPECT_EQ(response.data()["ProductList"][0]["ID"], "1");

    const auto old =
        RVHttpResponse::decode(ApiGeneration::Old, 200, R"({"ErrorMessage":{"ID":"0"},"MinPerson":2})");
    EXPECT_EQ(old.oldReply()["MinPerson"], 2);
}

// The number becomes the code as decimal text, 2 giving "2", and neither payload is set.
TEST(RVHttpResponseTest, TransportFailureCarriesTheErrorNumber) {
    const auto response = RVHttpResponse::transportFailure(2);
    EXPECT_EQ(response.MC, "2");
    EXPECT_EQ(response.MS, "暂时无法连接，请稍后再试");
    EXPECT_TRUE(response.oldDataList.empty());
    EXPECT_FALSE(response.dataList);
}

}  // namespace
}  // namespace ravo
