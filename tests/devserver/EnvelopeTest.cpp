// The three envelopes as the agency's servers read and write them.
#include "DevServerFixture.h"
#include "crypto/DesCbc.h"
#include "devserver/state/PayConfig.h"

namespace ravo::test {
namespace {

using devserver::Role;

using EnvelopeTest = DevServerFixture;

// Deciphering under a wrong key can by chance yield bytes without an error, so the result must
// also parse as JSON. With exceptions turned off, parse returns a discarded value for bad text
// instead of throwing.
bool opensAsJson(const std::string& cipher, const std::string& key) {
    const auto plain = crypto::desDecryptText(cipher, key);
    return plain && !nlohmann::json::parse(*plain, nullptr, false).is_discarded();
}

TEST_F(EnvelopeTest, NewGenerationRoundTripsUnderTheBusinessKeyOnly) {
    const auto reply =
        client().fresh("/Api/MobileProduct520/GetDestinationClass", {{"RavoTravelClassID", "238"}});
    // The checks that follow index into the deciphered object, so a failed reply has to end the
    // test here.
    ASSERT_EQ(reply.mc(), "1000");
    ASSERT_TRUE(reply.d.is_object());
    const auto& first = reply.d["DestinationClass"][0];
    EXPECT_EQ(first["NavLinkName"], "邮轮公司");
    EXPECT_EQ(first["DestinationDTO"].size(), 11u);  // "全部" and the ten lines
    // Only the body cipher's business key opens "Content".
    EXPECT_FALSE(opensAsJson(reply.r["Content"], server().keys().pay));
    // The server reads the request's JSON, not its text: escaped slashes are fine.
    const std::string body = R"({"PhoneType":"41","PhoneVersion":"1.0","ClientSource":"0","StartCity":"2",)"
                             R"("RavoTravelClassID":"238","SavDate":"1900\/01\/01"})";
    // The request is written by hand and goes through send(), because dump() writes slashes
    // unescaped and fresh() takes a JSON value, not a text. The parser turns 1900\/01\/01 back
    // into 1900/01/01.
    const auto escaped = client().send(
        Role::Business, "POST", "/Api/MobileProduct520/GetDestinationClass", AgencyClient::headers(),
        nlohmann::json({{"Content", crypto::desEncryptText(body, server().keys().business)}}).dump());
    // This searches the raw reply, quotes included, so a numeric 1000 would not match.
    EXPECT_NE(escaped.body.find("\"MC\":\"1000\""), std::string::npos) << escaped.body;
}

// Sends each faulty request to an action of the old or the new generation and checks that the
// failure comes back in that generation's own form.
TEST_F(EnvelopeTest, MalformedRequestsGetTheFailureFormOfTheirGeneration) {
    const std::string oldPath = "/Api/MobileProduct501/GetTravelLines";
    const std::string newPath = "/Api/MobileProduct530/GetNotice";
    const auto common = AgencyClient::common().dump();
    // Changes the value of a field already in the list and leaves the others as they are. A name
    // that is not in the list changes nothing, so the case would go out with normal headers.
    auto headersWith = [](const std::string& name, const std::string& value) {
        auto list = AgencyClient::headers();
        for (auto& [key, text] : list) {
            if (key == name) text = value;
        }
        return list;
    };
    struct Case {
        const char* why;
        std::string path;
        std::string method;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
    };
    const std::string enciphered =
        nlohmann::json({{"Content", crypto::desEncryptText(common, server().keys().business)}}).dump();
    // The other key also has eight characters, the length of a DES key, so the case is about a
    // wrong key and not a malformed one.
    const std::string wrongKey =
        nlohmann::json({{"Content", crypto::desEncryptText(common, "Other#15")}}).dump();
    // The faults cover the header fields, the method, the cipher and the JSON itself. In the "not
    // UTF-8" row, the bytes FF and FE can occur nowhere in valid UTF-8. The last row has all
    // common parameters and a product, so what is left to refuse is the pair of device fields.
    const std::vector<Case> cases = {
        {"Accept with one textml", oldPath, "POST", headersWith("Accept", "text/html,*/*"), common},
        {"JSON without charset", newPath, "POST", headersWith("Content-Type", "application/json"),
         enciphered},
        {"GET", oldPath, "GET", AgencyClient::headers(), ""},
        {"plain JSON to a new action", newPath, "POST", AgencyClient::headers(), common},
        {"enciphered body to an old action", oldPath, "POST", AgencyClient::headers(), enciphered},
        {"new body under another key", newPath, "POST", AgencyClient::headers(), wrongKey},
        {"not JSON", oldPath, "POST", AgencyClient::headers(), "<html>"},
        {"not UTF-8", oldPath, "POST", AgencyClient::headers(), "{\"a\":\"\xff\xfe\"}"},
        {"JSON array", newPath, "POST", AgencyClient::headers(), "[1,2]"},
        {"no common parameters", oldPath, "POST", AgencyClient::headers(), R"({"ProductID":"10001"})"},
        {"PhoneIdfa and PhoneMac together", oldPath, "POST", AgencyClient::headers(),
         R"({"PhoneType":"41","PhoneVersion":"1.0","ClientSource":"0","StartCity":"2",)"
         R"("PhoneIdfa":"a","PhoneMac":"b","ProductID":"10001"})"},
    };
    for (const auto& c : cases) {
        const auto reply = client().send(Role::Business, c.method, c.path, c.headers, c.body);
        // These failures are told in the body; the HTTP status stays 200 throughout.
        ASSERT_EQ(reply.status, 200) << c.why;
        const auto r = nlohmann::json::parse(reply.body, nullptr, false);
        // The path decides which form to expect: an "ErrorMessage" with an ID other than "0" and a
        // message for the old action, an "MC" other than "1000" for the new one.
        if (c.path == oldPath) {
            EXPECT_NE(r["ErrorMessage"]["ID"], "0") << c.why;
            EXPECT_FALSE(r["ErrorMessage"]["Message"].get<std::string>().empty()) << c.why;
        } else {
            EXPECT_NE(r["MC"], "1000") << c.why;
            EXPECT_EQ(r["Content"], "") << c.why;
        }
    }
}

// The same page address gives 404 on the business port and 200 on the web port, so the role
// decides and not the path alone. An action that does not exist also gets a plain 404, unlike a
// malformed request to a known action, which gets status 200 and a failure body.
TEST_F(EnvelopeTest, RolesAnswerOnlyTheirOwnPaths) {
    EXPECT_EQ(
        client().send(Role::Web, "POST", "/Api/MobileUser450/Login", AgencyClient::headers(), "{}").status,
        404);
    EXPECT_EQ(client().send(Role::Business, "GET", "/yinshi.htm").status, 404);
    EXPECT_EQ(
        client().send(Role::Business, "POST", "/Api/NoSuch/Action", AgencyClient::headers(), "{}").status,
        404);
    EXPECT_EQ(client().send(Role::Web, "GET", "/yinshi.htm").status, 200);
}

// This old-generation action has no "ErrorMessage", so OldReply::ok() does not suit it and the
// code is read from "MsgCode".
TEST_F(EnvelopeTest, MessageCodeActionsAnswerWithMsgCodeAndMsgStr) {
    const auto sent = client().old("/Api/MobileUser511/SendMobileCheckCode", {{"Mobile", "13800138000"}});
    EXPECT_EQ(sent.r["MsgCode"], "1000");
    EXPECT_FALSE(sent.r["MsgStr"].get<std::string>().empty());
    EXPECT_FALSE(sent.r.contains("ErrorMessage"));
    const auto unknown = client().old("/Api/MobileUser511/SendMobileCheckCode", {{"Mobile", "13000000000"}});
    EXPECT_NE(unknown.r["MsgCode"], "1000");
    // The message says that the number is not registered, so the code is sent to known numbers and
    // refused for others.
    EXPECT_EQ(unknown.r["MsgStr"], "该手机号未注册");
}

TEST_F(EnvelopeTest, PaymentHostChecksItsTokenAndAnswersUnderThePayKey) {
    const nlohmann::json keys = {{"IsOrvex", "true"}, {"PayType", "1"}, {"PhoneIdfa", "ABCDEF0123"}};
    const auto reply = client().pay("/GetPayConfig", keys);
    // The lines below read the deciphered object, so the test ends here if the reply is a refusal
    // or did not decipher.
    ASSERT_EQ(reply.code(), "0000");  // a text, never the number 0
    EXPECT_EQ(reply.ph["Configs"]["WeiXin"]["AppId"], devserver::PayConfig::kWeChatAppId);
    // The body is the bare base64 text, under the pay key only.
    EXPECT_FALSE(opensAsJson(reply.http.body, server().keys().business));
    // The tablet digit "3" is accepted as well; a token over other values is not.
    nlohmann::json tablet = AgencyClient::common();
    tablet.update(keys);
    tablet["Timestamp"] = "201506180600000";
    tablet["Token"] = AgencyClient::payToken(tablet, server().keys().pay, "3");
    // Since the body already has a "Token", pay() sends this one instead of making its own with
    // digit "1".
    EXPECT_EQ(client().pay("/GetPayConfig", tablet).code(), "0000");
    // The body's values stay the same and only the digit differs, so a refusal here shows that the
    // digit is part of what the server checks.
    tablet["Token"] = AgencyClient::payToken(tablet, server().keys().pay, "2");
    EXPECT_NE(client().pay("/GetPayConfig", tablet).code(), "0000");
    // No user is ever named to the payment host.
    nlohmann::json withUser = keys;
    // Without a "Token" in the keys, pay() adds a matching one, so the refusal comes from the
    // "UserID" and not from a bad token.
    withUser["UserID"] = "10086";
    EXPECT_NE(client().pay("/GetPayConfig", withUser).code(), "0000");
}

}  // namespace
}  // namespace ravo::test
