// The console log of every request: the system's texts in their order, and no secret in the clear.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "api/DesEncrypt.h"
#include "api/RVBusinessNetwork.h"
#include "api/RVClient.h"
#include "api/RVMyHomeService.h"
#include "api/RVNetWorkUils.h"
#include "api/RequestUtil.h"
#include "crypto/DesCbc.h"
#include "foundation/DateTexts.h"
#include "foundation/Settings.h"
#include "model/RVPreDestination.h"
#include "support/app/AppTest.h"
#include "sys/Bundle.h"

namespace ravo {
namespace {

using nlohmann::json;
using Net = RVBusinessNetwork;

// Drives real requests against the fixture servers, then reads back what was logged through
// logs(). The first two tests pin the order and wording of the entries. The other two send known
// values through several endpoints and search the whole log for them, so a new request that
// carries a sensitive field needs its value in those lists.
class RequestLogTest : public test::AppTest {
protected:
    // Entries of every stream are joined, so a value is found whichever stream it went to. The
    // newline after each entry keeps the end of one and the start of the next from reading as one
    // text.
    std::string allLines() const {
        std::string text;
        for (const auto& line : logs().lines()) text += line.text + "\n";
        return text;
    }
    // The flag is a reference because the reply's callback sets it while runUntil turns the loop.
    // ASSERT_TRUE leaves this helper only: after a timeout the calling test is marked failed but
    // runs on.
    void wait(bool& done) {
        ASSERT_TRUE(runUntil([&] { return done; }));
    }
};

TEST_F(RequestLogTest, WritesEachEventInOrder) {
    Net net;
    bool done = false;
    // Both callbacks set the flag, so the log is checked however the request ends.
    net.getDestinationWithWidth(
        "320", "", "", "", [&](const auto&) { done = true; }, [&](const auto&, const auto&) { done = true; });
    wait(done);

    std::vector<std::pair<sys::LogStream, std::string>> lines;
    for (const auto& line : logs().lines()) lines.emplace_back(line.stream, line.text);
    // The count is asserted before the fixed indexes below: with fewer than nine entries, lines[8]
    // would read past the end.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], std::make_pair(sys::LogStream::Stdout, std::string("\n\n")));
    EXPECT_EQ(lines[1].second, "*****************************请求开始分割线*****************************");
    // The whole line is compared here, so anything added after the action's path would fail, while
    // most entries below are matched by their start because their contents vary.
    EXPECT_EQ(lines[2].second, server().baseUrl(devserver::Role::Business).insert(0, "请求地址 url:") +
                                   "/Api/MobileProduct520/GetDestinationClass");
    // The value of Content has to open with a "<", as in the length note "<28 characters>", and
    // not with the cipher text itself.
    EXPECT_TRUE(lines[3].second.starts_with("请求数据 postBody:{\"Content\":\"<"));
    EXPECT_TRUE(lines[4].second.starts_with("请求头部 requestHeaders:"));
    // Finding part of a header's value shows that the headers themselves are written, not just the
    // label.
    EXPECT_NE(lines[4].second.find("textml,application/xml"), std::string::npos);
    EXPECT_TRUE(lines[5].second.starts_with("响应头部 headers:"));
    EXPECT_TRUE(lines[6].second.starts_with("响应数据 data:"));
    EXPECT_EQ(lines[7].second, "*****************************请求完成分割线*****************************");
    EXPECT_EQ(lines[8], std::make_pair(sys::LogStream::Stdout, std::string("\n\n")));
}

TEST_F(RequestLogTest, TransportErrorIsLoggedWithItsDetail) {
    // The server is closed before the request starts, so the connection fails and no reply can
    // come.
    server().closeRole(devserver::Role::Business);
    Net net;
    bool done = false;
    // Only the failure block sets the flag, so the wait succeeds only when the error path has run.
    net.getDestinationWithWidth("", "", "", "", nullptr, [&](const auto&, const auto&) { done = true; });
    wait(done);
    EXPECT_TRUE(logs().contains(sys::LogStream::System, "请求出错  error:{"));
    // The closing separator is due after a failure too, so that each request's block in the log
    // has an end.
    EXPECT_TRUE(logs().contains(sys::LogStream::System, "请求完成分割线"));
}

// Login, password change, gift-card validation and the payment configuration carry passwords,
// tokens and a private key; none of them reaches the log, nor does any cipher text that the
// built-in keys would open.
TEST_F(RequestLogTest, NoSecretReachesTheLog) {
    const std::string typed = "ravo123";
    // The password is also searched for in its encrypted form, made here with the business key.
    const std::string loginCipher =
        *DesEncrypt::TripleDES(typed, DesOperation::Encrypt, Settings::current().desKeyBusiness);
    ASSERT_TRUE(signIn(kDemoUser, typed));
    const auto client = RVClient::shareInstance();
    // An empty fallback would be found at position 0 of any log and fail the search below for no
    // reason.
    const std::string token = client->RavoToken.value_or("?");

    Net net;
    bool changed = false;
    net.isOldInterface = true;
    // The old password is the one just used to sign in, so one search for it covers both requests.
    net.ChangePassWordWithOldPassWord(
        typed, "Fresh-8642", [&] { changed = true; }, [&](const auto&, const auto&) { changed = true; });
    wait(changed);

    // The gift-card screen posts its own body.
    json giftCard = RVNetWorkUils::getParamsList();
    giftCard["GiftCardNO"] = "8800000001";
    giftCard["GiftCardCode"] = "A1-A2-A3";
    giftCard["GiftCardPassword"] = "93-09-81";
    bool validated = false;
    RVHttpResponse giftReply;
    net.isOldInterface = true;
    // The reply is copied out before the flag is set. Its MC of "0", checked below, shows that the
    // exchange took place and the log had a full request and reply to write.
    net.postWithAction("/Api/MobileOrder450/ValidateGiftCard", giftCard, [&](const RVHttpResponse& r) {
        giftReply = r;
        validated = true;
    });
    wait(validated);
    EXPECT_EQ(giftReply.MC, "0");

    // The payment configuration, whose reply holds the Alipay private key.
    const json common = RVNetWorkUils::getParamsList();
    // The token's text is the parts joined without separators: date text, 0, device id, PhoneIdfa,
    // 1, app version, 2, 2, true. An absent id counts as the text "(null)".
    std::string plain = dateFormatToNSStringCategory() + "0" + common.value("PhoneID", "(null)") +
                        common.value("PhoneIdfa", "(null)") + "1" + sys::Bundle::shortVersionString() + "2" +
                        "2" + "true";
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char& c : plain) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string payToken = crypto::desEncryptText(plain, Settings::current().desKeyPay);
    bool configured = false;
    net.getPayInfos(
        "true", "2", payToken, dateFormatToNSStringCategory(), "0", [&] { configured = true; },
        [&](const auto&, const auto&) { configured = true; });
    wait(configured);
    // The key must have arrived and be long, or the search for its first 40 characters would prove
    // nothing.
    ASSERT_TRUE(client->aliObj && client->aliObj->PrivateKey);
    const std::string privateKey = *client->aliObj->PrivateKey;
    ASSERT_GT(privateKey.size(), 100u);

    const std::string log = allLines();
    // The start of the private key is enough to look for: a log that cut the key short would still
    // be caught.
    for (const std::string& secret : {typed, loginCipher, token, std::string("Fresh-8642"),
                                      std::string("93-09-81"), payToken, privateKey.substr(0, 40)}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << "logged: " << secret;
    }
    // What is logged instead: masks and lengths, beside the rest of each body.
    EXPECT_NE(log.find("\"GiftCardNO\":\"******\""), std::string::npos);
    // These finds keep the searches above honest: an empty log would pass those, but not these.
    EXPECT_NE(log.find("\"GiftCardPassword\":\"******\""), std::string::npos);
    EXPECT_NE(log.find("\"RavoToken\":\"******\""), std::string::npos);
    EXPECT_NE(log.find("请求数据 postBody:<"), std::string::npos);
    EXPECT_NE(log.find("响应数据 data:<"), std::string::npos);
}

// The user's and the travellers' personal data stays out of the log like the secrets: the login's
// reply, the profile update and the traveller save carry them.
TEST_F(RequestLogTest, NoPersonalDataReachesTheLog) {
    ASSERT_TRUE(signIn());
    RVMyHomeService service;
    bool updated = false;
    // The picture text is 28 characters long, which is the number the mask at the end of this test
    // must show.
    service.updataUserInfoWithPictureName(
        "jpg", "UElDVFVSRS1PRi1USEUtVVNFUg==", "1988-04-23", "王晓明", "1", [&](const auto&) { updated = true; },
        [&](const auto&, const auto&) { updated = true; });
    wait(updated);
    // The check code's reply names the number it went to.
    bool texted = false;
    RVBusinessNetwork recovery;
    recovery.isOldInterface = true;
    recovery.getPassWithMobile(
        "13800138000", [&](const auto&) { texted = true; }, [&](const auto&, const auto&) { texted = true; });
    wait(texted);
    bool validated = false;
    RVBusinessNetwork card;
    card.isOldInterface = true;
    // The card numbers of this test differ in their last digit, 2 here and 3 below, so a leak
    // points to the body it came from.
    card.postWithAction("/Api/MobileOrder450/ValidateGiftCard",
                        {{"GiftCardNO", "8800000002"}, {"GiftCardCode", "A1-A1-A1"}, {"GiftCardPassword", "x-x-x"}},
                        [&](const RVHttpResponse&) { validated = true; });
    wait(validated);
    // The saved-card and card-login bodies name their cards under other keys.
    bool cardsAsked = false;
    // The reply is not looked at: the body is logged whether or not the server accepts these keys.
    card.postWithAction("/Api/MobileOrder450/ValidateGiftCard",
                        {{"cardNo", "8800000003"}, {"UserCardNum", "6222020200112233"}},
                        [&](const RVHttpResponse&) { cardsAsked = true; });
    wait(cardsAsked);
    bool saved = false;
    service.toTouristWithType(
        0, "李秀英", "13912345678", "护照", "E12345678", "女", "成人", "2030-01-01", "中国", "1975-09-30", "1", "",
        [&](const auto&) { saved = true; }, [&](const auto&, const auto&) { saved = true; });
    wait(saved);

    // Taken after the last reply, so it covers every request of the test, sign-in included.
    const std::string log = allLines();
    struct Case {
        const char* what;
        std::string value;
    };
    for (const Case& c : std::vector<Case>{{"login reply: mobile", "13800138000"},
                                           {"login and user info replies: account name", "ravo_demo"},
                                           {"profile: birth date", "1988-04-23"},
                                           {"profile: real name", "王晓明"},
                                           {"traveller: name", "李秀英"},
                                           {"saved card: number", "8800000003"},
                                           {"card login: card number", "6222020200112233"},
                                           {"traveller: phone", "13912345678"},
                                           {"traveller: passport number", "E12345678"},
                                           {"traveller: birth date", "1975-09-30"},
                                           {"profile: the photo", "UElDVFVSRS1PRi1USEUtVVNFUg=="},
                                           {"gift card: its number", "8800000002"}}) {
        EXPECT_EQ(log.find(c.value), std::string::npos) << c.what;
    }
    // The fields must still be named in the log with their values masked. The picture is noted by
    // its length instead of by asterisks.
    for (const char* masked : {"\"Bday\":\"******\"", "\"RealName\":\"******\"", "\"Mobile\":\"******\"",
                               "\"MsgStr\":\"******\"", "\"PictureStream\":\"<28 characters>\""})
        EXPECT_NE(log.find(masked), std::string::npos) << masked;
}

}  // namespace
}  // namespace ravo
