// The payment roads that go through the payment host, the WeChat open API and gift cards.
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cmath>

#include "DevServerFixture.h"
#include "crypto/Base64.h"
#include "crypto/Digest.h"
#include "crypto/RsaSha1.h"
#include "devserver/core/Text.h"
#include "devserver/core/Url.h"

namespace ravo::test {
namespace {

using devserver::Role;

class PaymentTest : public DevServerFixture {
protected:
    std::string orderState(const std::string& id) {
        const Session s = client().login();
        return client()
            .old("/Api/MobileOrder450/GetOrderDetailByID",
                 {{"OrderID", id}, {"UserID", s.userId}, {"RavoToken", s.token}})
            .r["OrderStatus"];
    }
    std::string notify(const std::string& target) { return client().send(Role::PayHost, "GET", target).body; }
    nlohmann::json detail(const std::string& id) {
        const Session s = client().login();
        return client()
            .old("/Api/MobileOrder450/GetOrderDetailByID", {{"OrderID", id}, {"UserID", s.userId}, {"RavoToken", s.token}})
            .r;
    }
    // Yuan text as WeChat's fen ("99.90" → "9990").
    static std::string fen(const std::string& yuan) {
        return std::to_string(std::llround(std::stod(yuan.empty() ? "0" : yuan) * 100));
    }
    const nlohmann::json& weChatConfig() {
        if (weChat_.is_null()) weChat_ = client().pay("/GetPayConfig", {{"IsOrvex", "false"}, {"PayType", "1"}}).ph["Configs"]["WeiXin"];
        return weChat_;
    }
    // Asks WeChat for a prepay id as the app does: a package signed with the partner key, then the
    // request signed with the pay sign key (`tamper` spoils that signature).
    nlohmann::json prepay(const nlohmann::json& wx, const std::string& trade, const std::string& fee,
                          const std::string& tamper = "") {
        const std::string appId = wx["AppId"];
        const auto token = nlohmann::json::parse(
            client()
                .send(Role::WeChat, "GET",
                      "/cgi-bin/token?grant_type=client_credential&appid=" + appId +
                          "&secret=" + wx["AppSecret"].get<std::string>())
                .body);
        // The package: fields sorted by name, signed with MD5 over the raw values and the partner key.
        const std::vector<std::pair<std::string, std::string>> fields = {
            {"bank_type", "WX"},          {"body", "东京 自由行"},           {"fee_type", "1"},
            {"input_charset", "UTF-8"},   {"notify_url", wx["NotifyUrl"]},   {"out_trade_no", trade},
            {"partner", wx["PartnerId"]}, {"spbill_create_ip", "127.0.0.1"}, {"total_fee", fee}};
        std::string signText;
        std::string package;
        for (const auto& [name, value] : fields) {
            signText += name + "=" + value + "&";
            package += (package.empty() ? "" : "&") + name + "=" + devserver::percentEncode(value);
        }
        package += "&sign=" + crypto::md5Hex(signText + "key=" + wx["PartnerKey"].get<std::string>());
        nlohmann::json body = {{"appid", appId},
                               {"appkey", wx["PaySignKey"]},
                               {"noncestr", crypto::md5Hex("42")},
                               {"timestamp", "1434621600"},
                               {"traceid", "10086_700002"},
                               {"package", package},
                               {"spbill_create_ip", "127.0.0.1"},
                               {"sign_method", "sha1"}};
        std::string appText;
        for (const char* name : {"appid", "appkey", "noncestr", "package", "timestamp", "traceid"}) {
            appText += std::string(appText.empty() ? "" : "&") + name + "=" + body[name].get<std::string>();
        }
        body["app_signature"] = crypto::sha1Hex(appText + tamper);
        const std::vector<std::pair<std::string, std::string>> json = {{"Content-Type", "application/json"},
                                                                       {"Accept", "application/json"}};
        return nlohmann::json::parse(client()
                                         .send(Role::WeChat, "POST",
                                               "/pay/genprepay?access_token=" + token.value("access_token", ""),
                                               json, body.dump(2))
                                         .body);
    }

    // Pays with the first fixture gift card.
    auto payByCard(const std::string& order, const std::string& sub, const std::string& amount) {
        const auto card = fixtureFile("users.json")["giftCards"][0];
        const std::string cell = card["grid"]["C3"];
        return client().old("/Api/MobileOrder450/PayOrderByGiftCard",
                            {{"OrderID", order},
                             {"OrderSonID", sub},
                             {"GiftCardNO", card["GiftCardNO"]},
                             {"GiftCardCode", "C3-C3-C3"},
                             {"GiftCardPassword", cell + "-" + cell + "-" + cell},
                             {"PayAmt", amount}});
    }

    nlohmann::json weChat_;
};

// The host reads the time stamp of its own token: "yyyyMMddhhmmsss" on the 12-hour clock, seconds in
// three digits, within a few minutes of its own clock (18:00 in China, 10:00 on a UTC machine). Any
// other stamp is refused, even with a token made from it.
TEST_F(PaymentTest, TimestampMustHaveThePayHostsFormAndTime) {
    struct Case {
        const char* stamp;
        bool accepted;
    };
    for (const Case& c : std::vector<Case>{{"201506180600000", true},   // China, the hour as "06"
                                           {"201506180604059", true},   // four minutes later
                                           {"201506180556000", true},   // four minutes earlier
                                           {"201506180610000", false},  // ten minutes later
                                           {"201506170600000", false},  // the day before
                                           {"201506190600000", false},  // the day after
                                           {"201406180600000", false},  // a year before
                                           {"201506181800000", false},  // 18 o'clock: a 24-hour clock
                                           {"201506180005007", false},  // hour 00
                                           {"201506181060007", false},  // minute 60
                                           {"201506181005060", false},  // second 060
                                           {"201506181005700", false},  // seconds in two digits, then 0
                                           {"201513181005007", false},  // month 13
                                           {"201502291005007", false},  // no 29 February in 2015
                                           {"000000000000000", false},
                                           {"20150618060000", false},
                                           {"2015061806000O0", false}}) {
        const auto reply =
            client().pay("/GetPayConfig", {{"IsOrvex", "false"}, {"PayType", "2"}, {"Timestamp", c.stamp}});
        EXPECT_EQ(reply.code() == "0000", c.accepted) << c.stamp;
        if (!c.accepted) {
            EXPECT_EQ(reply.ph.value("Message", ""), "时间戳错误") << c.stamp;
        }
    }
}

TEST_F(PaymentTest, UnionPayTransactionIsSettledByItsNotification) {
    const auto data = client().pay("/GetAppPayData",
                                   {{"IsOrvex", "false"}, {"PayType", "3"}, {"OutOrderCode", "01700002"}});
    ASSERT_EQ(data.code(), "0000");
    const std::string number = data.ph["Data"];
    EXPECT_EQ(notify("/notify/unionpay?tn=" + number), "success");
    EXPECT_EQ(orderState("700002"), "已付款");
    // A paid order has no payment data any more; the host says why with its own code.
    const auto again = client().pay("/GetAppPayData",
                                    {{"IsOrvex", "false"}, {"PayType", "3"}, {"OutOrderCode", "01700002"}});
    EXPECT_EQ(again.code(), "9996");
    EXPECT_FALSE(again.ph["Message"].get<std::string>().empty());
    EXPECT_EQ(notify("/notify/unionpay?tn=999"), "fail");
}

TEST_F(PaymentTest, AlipayKeyOfTheConfigurationSignsAndVerifies) {
    const auto config = client().pay("/GetPayConfig", {{"IsOrvex", "false"}, {"PayType", "2"}});
    ASSERT_EQ(config.code(), "0000");
    const auto& alipay = config.ph["Configs"]["Alipay"];
    // The key file as the channel writes it: the key text cut into lines of 79 characters.
    const std::string body = alipay["PrivateKey"];
    std::string pem = "-----BEGIN PRIVATE KEY-----\n";
    for (std::size_t i = 0; i < body.size(); i += 79) pem += body.substr(i, 79) + "\n";
    pem += "-----END PRIVATE KEY-----";
    const std::string order =
        R"(partner="2088101568358171"&seller_id="alipay@ravo.example"&out_trade_no="01700002_X")";
    const auto signature = crypto::rsaSha1Sign(pem, order);
    ASSERT_TRUE(signature);

    const std::string publicPem = alipay["Alipaypublick"];
    BIO* bio = BIO_new_mem_buf(publicPem.data(), static_cast<int>(publicPem.size()));
    EVP_PKEY* key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    ASSERT_NE(key, nullptr);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestVerifyInit(ctx, nullptr, EVP_sha1(), nullptr, key);
    EXPECT_EQ(
        EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(signature->data()), signature->size(),
                         reinterpret_cast<const unsigned char*>(order.data()), order.size()),
        1);
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(key);

    // Alipay's notification names the trade number "01<orderid>_<ordercode>" and the amount in yuan.
    const auto unpaid = detail("700002");
    EXPECT_EQ(notify("/notify/alipay?out_trade_no=01700002_" + unpaid["OrderCode"].get<std::string>() +
                     "&total_fee=" + unpaid["PrepayMent"].get<std::string>() + "&trade_status=TRADE_SUCCESS"),
              "success");
    EXPECT_EQ(orderState("700002"), "已付款");
}

TEST_F(PaymentTest, WeChatPrepayChecksBothSignatures) {
    const auto& wx = weChatConfig();
    EXPECT_FALSE(
        nlohmann::json::parse(
            client()
                .send(Role::WeChat, "GET", "/cgi-bin/token?grant_type=client_credential&appid=x&secret=y")
                .body)
            .contains("access_token"));
    const std::string trade = "01700002_" + detail("700002")["OrderCode"].get<std::string>();
    const std::string fee = fen(detail("700002")["PrepayMent"]);
    EXPECT_FALSE(prepay(wx, trade, fee, "x").contains("prepayid"));
    const auto prepaid = prepay(wx, trade, fee);
    ASSERT_TRUE(prepaid.contains("prepayid")) << prepaid.dump();
    // WeChat's notice names the order by the prepay id the app handed over, as the trade number does.
    EXPECT_EQ(notify("/notify/wxpay?prepayid=wx0"), "fail");
    EXPECT_EQ(notify("/notify/wxpay?prepayid=" + prepaid["prepayid"].get<std::string>()), "success");
    EXPECT_EQ(orderState("700002"), "已付款");
    // A paid order takes no more money.
    EXPECT_EQ(prepay(wx, trade, fee)["errcode"], 49003);
    EXPECT_EQ(notify("/notify/wxpay?prepayid=" + prepaid["prepayid"].get<std::string>()), "fail");
}

// Each channel takes exactly what is due, for the order its trade number names with the order's
// code; anything else is refused, changes nothing, and the right payment still goes through.
TEST_F(PaymentTest, ChannelsTakeOnlyTheAmountDueForTheOrdersOwnCode) {
    const std::string code = detail("700002")["OrderCode"];
    const std::string due = detail("700002")["PrepayMent"];
    const std::string more = devserver::money(std::stod(due) + 1);
    const auto& wx = weChatConfig();
    const struct {
        const char* name;
        std::string trade;
        std::string amount;
    } wrong[] = {
        {"another order's code", "01700002_RV0", due},
        {"no code", "01700002", due},
        {"less than due", "01700002_" + code, "0.01"},
        {"more than due", "01700002_" + code, more},
        {"zero", "01700002_" + code, "0"},
        {"negative", "01700002_" + code, "-" + due},
    };
    for (const auto& c : wrong) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(notify("/notify/alipay?out_trade_no=" + c.trade + "&total_fee=" + c.amount), "fail");
        EXPECT_FALSE(prepay(wx, c.trade, fen(c.amount)).contains("prepayid"));
        EXPECT_EQ(orderState("700002"), "待付款");
    }
    EXPECT_EQ(notify("/notify/alipay?out_trade_no=01700002_" + code + "&total_fee=" + due), "success");
    EXPECT_EQ(orderState("700002"), "已付款");
    EXPECT_EQ(notify("/notify/alipay?out_trade_no=01700002_" + code + "&total_fee=" + due), "fail");
}

TEST_F(PaymentTest, GiftCardLocksAfterThreeWrongCodes) {
    const auto card = fixtureFile("users.json")["giftCards"][0];
    auto validate = [&](const std::string& answer) {
        return client().old(
            "/Api/MobileOrder450/ValidateGiftCard",
            {{"GiftCardNO", card["GiftCardNO"]}, {"GiftCardCode", "A1-A1-B5"}, {"GiftCardPassword", answer}});
    };
    const std::string right = card["grid"]["A1"].get<std::string>() + "-" +
                              card["grid"]["A1"].get<std::string>() + "-" +
                              card["grid"]["B5"].get<std::string>();
    const auto ok = validate(right);
    ASSERT_TRUE(ok.ok());
    EXPECT_EQ(ok.r["InvokeMothed"], "ValidateGiftCard");
    EXPECT_EQ(ok.r["RemainAmt"], "2000.00");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(validate("xx-xx-xx").ok());
    const auto locked = validate(right);
    EXPECT_FALSE(locked.ok());
    EXPECT_EQ(locked.r["ErrorMessage"]["Message"], "3次验证错误，该卡已锁定");
}

TEST_F(PaymentTest, GiftCardPaysASubOrderNamedAsThePagesNameIt) {
    auto pay = [this](const std::string& order, const std::string& sub, const std::string& amount) {
        return payByCard(order, sub, amount);
    };
    const std::string part = detail("700007")["OrderSonList"][1]["OrderSonAmt"];
    EXPECT_FALSE(pay("700002", "S_700007_70000702", "1.00").ok());
    // A card pays part of what is due, never more, never nothing.
    for (const std::string& refused : {devserver::money(std::stod(part) + 0.01), std::string("0"), std::string("-5")}) {
        EXPECT_FALSE(pay("700007", "S_700007_70000702", refused).ok()) << refused;
    }
    EXPECT_TRUE(pay("700007", "S_700007_70000702", "1.00").ok());
    // Part of a part: the order and the part stay to be paid.
    const auto after = detail("700007");
    EXPECT_EQ(after["OrderStatus"], "待付款");
    EXPECT_EQ(after["OrderSonList"][1]["OrderStatusFlg"], "0");
}

// A part paid partly by a gift card: its check page and marker ask for what is left on it, the
// bank page takes that, and once nothing is due the bank page offers no form.
TEST_F(PaymentTest, APartPartlyPaidByCardAsksForTheRest) {
    const Session s = client().login();
    const auto sub = detail("700007")["OrderSonList"][1];
    const std::string code = "S_700007_" + sub["OrderSonID"].get<std::string>();
    ASSERT_TRUE(payByCard("700007", code, "1.00").ok());
    const std::string rest = devserver::money(std::stod(sub["OrderSonAmt"].get<std::string>()) - 1);
    const auto check = client().page(
        "/touch_three/" + code + "/" + s.userId + "?code=" + sub["OrderSonCode"].get<std::string>(), s);
    EXPECT_NE(check.body.find("prepayment=" + rest), std::string::npos);
    EXPECT_NE(check.body.find("应付金额：￥" + rest), std::string::npos);
    const std::string bank = "/CcbPayBank/" + code + "-" + s.userId;
    EXPECT_NE(client().page(bank, s).body.find("支付金额：￥" + rest), std::string::npos);
    EXPECT_EQ(client().postForm(bank, "account=1", s).status, 303);
    const auto done = client().page(bank, s);
    EXPECT_NE(done.body.find("该订单无需支付"), std::string::npos);
    EXPECT_EQ(done.body.find("<form"), std::string::npos);
}

}  // namespace
}  // namespace ravo::test
