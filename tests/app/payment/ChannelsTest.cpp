// The UnionPay and WeChat Pay channels, their helpers, and amounts in fen.
#include <nlohmann/json.hpp>

#include "PaymentTest.h"
#include "api/CommonUtil.h"
#include "api/RVClient.h"
#include "crypto/Digest.h"
#include "foundation/FenAmount.h"
#include "kit/AlertView.h"
#include "kit/NavigationController.h"
#include "kit/ViewController.h"
#include "net/HttpClient.h"
#include "net/PercentEncoding.h"
#include "parts/RVUnionpayUtils.h"
#include "parts/WeXinPayClient.h"
#include "sdk/UnionPayPlugin.h"
#include "sdk/WeChatApi.h"
#include "support/UiDriver.h"
#include "sys/Device.h"
#include "sys/Text.h"

namespace ravo::test {

namespace {

// Text to whole fen and back to yuan with two decimals. 0.29 is the telling case: times 100 in
// binary floating point it is just under 29, so cutting instead of rounding would lose a fen. A
// third decimal rounds, 0.295 to 30 fen, and text that is no number reads as 0 rather than
// failing.
TEST(FenAmountTest, DecimalTextBecomesWholeFen) {
    const struct {
        const char* text;
        std::int64_t fen;
        const char* yuan;
    } cases[] = {
        {"0.01", 1, "0.01"},       {"0.29", 29, "0.29"},     {"1234.5", 123450, "1234.50"},
        {"199999.99", 19999999, "199999.99"}, {"99.90", 9990, "99.90"}, {"100", 10000, "100.00"},
        {"0.295", 30, "0.30"},     {"", 0, "0.00"},          {"abc", 0, "0.00"},
        {"-0.3", -30, "-0.30"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fenFromText(c.text), c.fen) << c.text;
        EXPECT_EQ(yuanText(c.fen), c.yuan) << c.text;
    }
    // Far beyond 64 bits: only the sign is checked, so an overflow that wrapped round to a
    // negative amount would fail here.
    EXPECT_GT(fenFromText("99999999999999999999999"), 0);
}

// Only a plain amount above zero is paid; anything else names no amount at all.
TEST(FenAmountTest, OnlyAPlainPositiveAmountIsPayable) {
    // Stricter than fenFromText: "abc" is 0 there but no amount here, and "1.005" is refused
    // instead of rounded. One decimal is enough, 99.9 being 9990 fen. The thirteen nines would
    // still fit 64 bits as fen, so their refusal is a limit of payableFen itself.
    const struct {
        const char* text;
        std::optional<std::int64_t> fen;
    } cases[] = {
        {"0.01", 1},           {"8398.00", 839800},     {"100", 10000},      {"99.9", 9990},
        {"", std::nullopt},    {"abc", std::nullopt},   {"-5", std::nullopt}, {"+5", std::nullopt},
        {"0", std::nullopt},   {"0.00", std::nullopt},  {"1.005", std::nullopt}, {"5.", std::nullopt},
        {".5", std::nullopt},  {" 5", std::nullopt},    {"5 ", std::nullopt}, {"1,000", std::nullopt},
        {"9999999999999", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(payableFen(c.text), c.fen) << c.text;
}

TEST(CommonUtilTest, RandomTextDigestsAndAddresses) {
    for (int i = 0; i < 20; ++i) {
        const std::string text = CommonUtil::getAndomStrings();
        ASSERT_EQ(text.size(), 20u);
        EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF"), std::string::npos);
        // Twenty hex digits are ten bytes, the high digit first. A high digit of at most 7 keeps
        // each byte below 0x80; letters sort after digits, so A to F fail here too.
        for (std::size_t pair = 0; pair < 20; pair += 2) EXPECT_LE(text[pair], '7');
    }
    EXPECT_EQ(CommonUtil::md5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(CommonUtil::sha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    auto facts = sys::Device::facts();
    facts.interfaceAddresses = std::map<std::string, std::string>{};
    sys::Device::setFacts(facts);
    EXPECT_EQ(CommonUtil::getIPAddress(true), "0.0.0.0");
    facts.interfaceAddresses = std::map<std::string, std::string>{
        {"en0/ipv4", "192.168.1.8"}, {"en0/ipv6", "fe80::1"}, {"pdp_ip0/ipv4", "10.0.0.2"}};
    sys::Device::setFacts(facts);
    // The flag chooses between the two families of en0: true gives its IPv4 address, false its
    // IPv6 one. The pdp_ip0 address is there as well and must not be picked while en0 has one.
    EXPECT_EQ(CommonUtil::getIPAddress(true), "192.168.1.8");
    EXPECT_EQ(CommonUtil::getIPAddress(false), "fe80::1");
}

class UnionPayTest : public PaymentTest {};

// "success" and the user's "cancel" are the plugin's word; after "fail" or any other text the order
// tells first: the unpaid order here makes "fail" a failure and leaves anything else unknown.
TEST_F(UnionPayTest, ResultsReachTheStoredBlocksAgainUntilTheNextPayment) {
    // The scripted plugin stays silent after a start, so what is heard below comes from the
    // results delivered by hand.
    sdk::UnionPayPlugin::control().delivery = sdk::Delivery::Never;
    std::vector<std::string> heard;
    auto utils = RVUnionpayUtils::sharedUnionpayUtils();
    // The utils object is shared, so blocks left by an earlier payment are cleared before the
    // result that must find none.
    utils->successBlock = nullptr;
    utils->failedBlock = nullptr;
    utils->UPPayPluginResult("success");  // no block stored: nothing
    utils->loadUnionpay(
        "2015", root, [&] { heard.push_back("paid"); },
        [&](const std::string& message) { heard.push_back(message); }, kUnpaidOrder);
    ASSERT_EQ(sdk::UnionPayPlugin::control().starts.size(), 1u);
    EXPECT_EQ(sdk::UnionPayPlugin::control().starts[0].mode, "00");
    // In turn: "success" is heard as paid, "fail" as a failure once the order reads unpaid, "" as
    // the unknown toast, "cancel" as cancelled, "pending" as the toast again, and the last
    // "success" as paid. That makes four messages and two toasts. Settling after each result lets
    // the order's reply arrive before the next one, which keeps them in this order.
    for (const char* result : {"success", "fail", "", "cancel", "pending", "success"}) {
        sdk::UnionPayPlugin::deliverResult(result);
        settleRequests();
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"paid", "支付失败", "支付取消", "paid"}));
    EXPECT_EQ(ui::toastTexts(), (std::vector<std::string>(2, "支付结果未知，请核对订单")));
    // The blocks hold references to the local "heard" while the shared object outlives this test,
    // so they must not stay stored.
    utils->successBlock = nullptr;
    utils->failedBlock = nullptr;
}

class WeChatPayTest : public PaymentTest {
protected:
    // The tests below dereference wexinObj and its keys, so the configuration has to be fetched
    // before any of them runs.
    void SetUp() override {
        PaymentTest::SetUp();
        fetchConfiguration();
        screen = std::make_shared<kit::ViewController>();
        navigation->pushViewController(screen, false);
        settle();
    }

    // An order for building numbers and packages only. The space and the Chinese text in pname
    // exercise the escaping, and 1234.5 yuan must come out as 123450 fen.
    WeXinPayClient::Order order(const std::string& id = "700002") {
        return {{"orderid", id}, {"ordercode", "X"}, {"pname", "歌诗达 邮轮"}, {"prepayment", "1234.5"}};
    }
    // The unpaid order as the server has it: its code and what is due.
    WeXinPayClient::Order unpaidOrder() {
        return {{"orderid", kUnpaidOrder}, {"ordercode", orderCode(kUnpaidOrder)}, {"pname", "歌诗达 邮轮"},
                {"prepayment", orderDue(kUnpaidOrder)}};
    }

    // The client is a temporary that the test lets go as soon as getAccessToken returns, so the
    // later steps cannot lean on the caller to keep it alive. The wait ends when no request is
    // pending, because token and prepay follow one another.
    void payAndWait(const WeXinPayClient::Order& what) {
        std::make_shared<WeXinPayClient>()->getAccessToken(what, screen);
        ASSERT_TRUE(runUntil([] { return net::HttpClient::shared().pendingCount() == 0; }));
        settle();
    }

    // Empty text stands for no alert. The alert read is also closed, so that the next case does
    // not find it again.
    std::string alertMessage() {
        const auto shown = ui::alerts();
        if (shown.empty()) return "";
        const std::string message = shown.front()->message();
        ui::tapAlertButton(shown.front(), "确定");
        return message;
    }

    std::shared_ptr<kit::ViewController> screen;
};

// Pay state 0 puts 01 before the whole id: 123 gives 01123_X. Pay state 3 puts 02 before the third
// part of the id: S_123_456 gives 02456_X.
TEST_F(WeChatPayTest, TradeNumbersFollowThePayState) {
    WeXinPayClient client;
    client.dataDict = order();
    client.OrderID = "123";
    RVClient::shareInstance()->payState = 0;
    EXPECT_EQ(client.genOutTradNo(), "01123_X");
    client.OrderID = "S_123_456";
    RVClient::shareInstance()->payState = 3;
    EXPECT_EQ(client.genOutTradNo(), "02456_X");
}

TEST_F(WeChatPayTest, ThePackageEscapesItsValuesAndSignsTheRawOnes) {
    WeXinPayClient client;
    client.dataDict = order();
    client.OrderID = "700002";
    const std::string package = client.genPackage();
    const auto signAt = package.find("&sign=");
    ASSERT_NE(signAt, std::string::npos);
    const std::string fields = package.substr(0, signAt);
    EXPECT_NE(fields.find("body=%E6%AD%8C%E8%AF%97%E8%BE%BE%20%E9%82%AE%E8%BD%AE"), std::string::npos);
    EXPECT_NE(fields.find("total_fee=123450"), std::string::npos);
    const auto& config = *RVClient::shareInstance()->wexinObj;
    std::string raw;
    // Undoes the escaping to get the text that was signed. Pairs are split before their values are
    // decoded, since a decoded value could itself hold an ampersand. Each pair ends with "&",
    // which leaves the key to be appended directly.
    for (const auto& pair : sys::componentsSeparatedBy(fields, "&")) {
        const auto name = pair.substr(0, pair.find('='));
        raw += name + "=" + *net::removingPercentEncoding(pair.substr(name.size() + 1)) + "&";
    }
    EXPECT_NE(raw.find("body=歌诗达 邮轮&"), std::string::npos);
    EXPECT_EQ(package.substr(signAt + 6), crypto::md5Hex(raw + "key=" + *config.PartnerKey));
}

TEST_F(WeChatPayTest, APaymentRequestIsHandedToWeChatWithItsSignature) {
    payAndWait(unpaidOrder());
    const auto& requests = sdk::WeChatApi::control().requests;
    ASSERT_EQ(requests.size(), 1u);
    const auto& request = requests[0];
    const auto& config = *RVClient::shareInstance()->wexinObj;
    EXPECT_EQ(request.partnerId, *config.PartnerId);
    EXPECT_EQ(request.package, "Sign=WXPay");
    EXPECT_FALSE(request.prepayId.empty());
    // The digest covers the fields in alphabetical order, with paySignKey among them as appkey.
    // Nonce, timestamp and prepay id are taken from the request itself, as they differ from one
    // payment to the next.
    EXPECT_EQ(request.sign, crypto::sha1Hex("appid=" + *config.AppId + "&appkey=" + *config.paySignKey +
                                            "&noncestr=" + request.nonceStr + "&package=Sign=WXPay&partnerid=" +
                                            request.partnerId + "&prepayid=" + request.prepayId +
                                            "&timestamp=" + std::to_string(request.timeStamp)));
    EXPECT_EQ(sdk::WeChatApi::control().registrations, std::vector<std::string>{*config.AppId});
    EXPECT_TRUE(ui::alerts().empty());
}

TEST_F(WeChatPayTest, EachFailureLogsItsLineAndAlertsAsItShould) {
    // Each case breaks one step on the way from token to prepay to the WeChat app. A prepay reply
    // that is not JSON has its own log line, with spaces in it, and shows no alert; a refused or
    // lost prepay shares the other line and does alert. The case that closes the WeChat role
    // stands last because nothing in the loop opens it again.
    const struct {
        const char* name;
        std::function<void()> arrange;
        const char* logged;
        const char* alert;
    } cases[] = {
        {"token refused", [&] { RVClient::shareInstance()->wexinObj->appSecret = "wrong"; }, "获取accessToken失败",
         "获取订单失败"},
        {"token reply not JSON",
         [&] { server().inject("/cgi-bin/token", devserver::Fault::replaceBody("<html>")); }, "获取accessToken失败",
         "获取订单失败"},
        {"prepay not JSON", [&] { server().inject("/pay/genprepay", devserver::Fault::replaceBody("<html>")); },
         "获取 PrePayId 失败", ""},
        {"prepay refused", [&] { RVClient::shareInstance()->wexinObj->paySignKey = "wrong"; }, "获取PrePayId失败",
         "获取订单失败"},
        {"prepay lost", [&] { server().inject("/pay/genprepay", devserver::Fault::dropConnection()); },
         "获取PrePayId失败", "获取订单失败"},
        {"no WeChat app", [] { sdk::WeChatApi::control().installed = false; }, "没有安装微信", "没有安装微信"},
        {"token lost", [&] { server().closeRole(devserver::Role::WeChat); }, "获取token失败", "获取订单失败"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts afresh: fetching again replaces the keys an earlier case spoiled, the
        // reset brings the WeChat app back, and cleared logs keep an earlier line from satisfying
        // this case. Only then is the new failure arranged.
        fetchConfiguration();
        sdk::WeChatApi::reset();
        logs().clear();
        c.arrange();
        payAndWait(unpaidOrder());
        EXPECT_TRUE(logs().contains(sys::LogStream::System, c.logged));
        EXPECT_EQ(alertMessage(), c.alert);
        EXPECT_TRUE(sdk::WeChatApi::control().requests.empty());
    }
}

}  // namespace

}  // namespace ravo::test
