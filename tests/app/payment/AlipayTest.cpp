// The Alipay channel: the order text, the signature by the configuration's key (in memory only),
// the SDK's results and the settlement through the payment host.
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "PaymentTest.h"
#include "api/RVClient.h"
#include "crypto/Base64.h"
#include "kit/AlertView.h"
#include "kit/NavigationController.h"
#include "kit/Toast.h"
#include "kit/URLOpener.h"
#include "net/HttpClient.h"
#include "net/PercentEncoding.h"
#include "parts/RVAliPayUtil.h"
#include "sdk/AlipayService.h"
#include "shell/PaymentSettlement.h"
#include "support/UiDriver.h"
#include "sys/AppDirectories.h"
#include "sys/NotificationCenter.h"
#include "sys/Text.h"

namespace ravo::test {

namespace {

struct TestKey {
    std::string privateBase64;  // PKCS#8 DER, base64, no marker lines
    std::string publicPem;
};

// A fresh RSA key made for the test, never stored.
TestKey makeKey(unsigned bits) {
    TestKey key;
    EVP_PKEY* pkey = EVP_RSA_gen(bits);
    PKCS8_PRIV_KEY_INFO* info = EVP_PKEY2PKCS8(pkey);
    unsigned char* der = nullptr;
    const int size = i2d_PKCS8_PRIV_KEY_INFO(info, &der);
    key.privateBase64 = crypto::base64Encode(std::string(reinterpret_cast<char*>(der), static_cast<std::size_t>(size)));
    OPENSSL_free(der);
    PKCS8_PRIV_KEY_INFO_free(info);
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, pkey);
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    key.publicPem.assign(data, static_cast<std::size_t>(length));
    BIO_free(bio);
    EVP_PKEY_free(pkey);
    return key;
}

bool verifies(const std::string& publicPem, const std::string& text, const std::string& signature) {
    BIO* bio = BIO_new_mem_buf(publicPem.data(), static_cast<int>(publicPem.size()));
    EVP_PKEY* key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    const bool ok = key && EVP_DigestVerifyInit(context, nullptr, EVP_sha1(), nullptr, key) == 1 &&
                    EVP_DigestVerify(context, reinterpret_cast<const unsigned char*>(signature.data()),
                                     signature.size(), reinterpret_cast<const unsigned char*>(text.data()),
                                     text.size()) == 1;
    EVP_MD_CTX_free(context);
    EVP_PKEY_free(key);
    return ok;
}

class AlipayTest : public PaymentTest {
protected:
    void SetUp() override {
        PaymentTest::SetUp();
        for (const auto& name : {RVClient::getNontStateString(0), RVClient::getNontStateString(3), std::string("payCancel")}) {
            tokens.push_back(sys::NotificationCenter::defaultCenter().addObserver(
                this, name, [this](const sys::Notification& note) { posted.push_back(note.name); }));
        }
    }

    void TearDown() override {
        tokens.clear();
        PaymentTest::TearDown();
    }

    void pay(const std::string& trade = "01700002_RV1", const std::string& amount = "0.01") {
        RVAliPayUtil::sharedAliPayUtil()->payWithOrderID(trade, "邮轮", "邮轮", amount, kUnpaidOrder);
        settle();
    }

    std::vector<sys::ObserverToken> tokens;
    std::vector<std::string> posted;
};

TEST_F(AlipayTest, TheOrderTextPutsValuesAsTheyAreAndLeavesAbsentOnesOut) {
    RVAlipayObj config;
    config.Partner = "2088";
    config.Seller = "";
    config.NotifyUrl = "https://pay/notify";
    EXPECT_EQ(RVAliPayUtil::orderString(config, "01123_A9", "邮轮\"&游", std::nullopt, "99.90"),
              R"(partner="2088"&seller_id=""&out_trade_no="01123_A9"&subject="邮轮"&游"&total_fee="99.90"&notify_url="https://pay/notify")");
    config.Seller.reset();
    EXPECT_EQ(RVAliPayUtil::orderString(config, "1", std::nullopt, std::nullopt, std::nullopt),
              R"(partner="2088"&out_trade_no="1"&notify_url="https://pay/notify")");
}

TEST_F(AlipayTest, TheKeyIsCutIntoLinesOf79) {
    const std::string key(158, 'A');
    EXPECT_EQ(RVAliPayUtil::privateKeyPem("AAAA\r\nAAAA"),
              "-----BEGIN PRIVATE KEY-----\nAAAAAAAA\n-----END PRIVATE KEY-----");
    EXPECT_EQ(RVAliPayUtil::privateKeyPem(key), "-----BEGIN PRIVATE KEY-----\n" + std::string(79, 'A') + "\n" +
                                                    std::string(79, 'A') + "\n\n-----END PRIVATE KEY-----");
}

TEST_F(AlipayTest, SignsWithKeysOfEverySizeInMemoryAndRemovesALeftoverKeyFile) {
    const auto keyFile = sys::AppDirectories::documents() / RVAliPayUtil::kLegacyKeyFile;
    std::ofstream(keyFile) << "-----BEGIN PRIVATE KEY-----\nold\n-----END PRIVATE KEY-----\n";
    for (const unsigned bits : {2048u, 3072u, 4096u}) {
        SCOPED_TRACE(bits);
        const TestKey key = makeKey(bits);
        RVAlipayObj config;
        config.Partner = "2088";
        config.PrivateKey = key.privateBase64;
        RVClient::shareInstance()->aliObj = config;
        sdk::AlipayService::reset();
        pay();
        ASSERT_EQ(sdk::AlipayService::control().payments.size(), 1u);
        const std::string order = sdk::AlipayService::control().payments.back().orderString;
        const auto signAt = order.find("&sign=\"");
        ASSERT_NE(signAt, std::string::npos);
        const std::string text = order.substr(0, signAt);
        const std::string tail = order.substr(signAt + 7);
        EXPECT_TRUE(tail.ends_with("\"&sign_type=\"RSA\""));
        const std::string sign = tail.substr(0, tail.find('"'));
        EXPECT_EQ(sign.find_first_of("+/="), std::string::npos);
        const auto raw = crypto::base64Decode(*net::removingPercentEncoding(sign));
        ASSERT_TRUE(raw);
        EXPECT_EQ(raw->size(), bits / 8);
        EXPECT_TRUE(verifies(key.publicPem, text, *raw));
        EXPECT_EQ(sdk::AlipayService::control().payments.back().scheme, "Ravo");
    }
    EXPECT_FALSE(std::filesystem::exists(keyFile));
}

// Paid and the user's cancel are Alipay's word. Any other answer may come after the money was
// taken, so the order is read first: the unpaid order here makes a failure a cancel, and leaves
// anything else unknown, announced to no one.
TEST_F(AlipayTest, ResultsBecomeNotificationsOfThePayStateAtTheirArrival) {
    fetchConfiguration();
    const struct {
        const char* status;
        const char* memo;
        std::uint64_t payState;
        std::vector<std::string> notices;
        const char* alert;
        const char* toast;
    } cases[] = {
        {"9000", "", 3, {RVClient::getNontStateString(3)}, nullptr, nullptr},
        {"9000", "", 0, {RVClient::getNontStateString(0)}, nullptr, nullptr},
        {"6001", "支付已取消", 0, {"payCancel"}, "支付已取消", nullptr},
        {"4000", "支付失败", 0, {"payCancel"}, "支付失败", nullptr},
        {"8000", "正在处理中", 0, {}, nullptr, "支付结果未知，请核对订单"},
        {"", "", 0, {}, nullptr, "支付结果未知，请核对订单"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        posted.clear();
        kit::Toast::dismissAll();
        sdk::AlipayService::control().resultStatus = c.status;
        sdk::AlipayService::control().memo = c.memo;
        sdk::AlipayService::control().delivery = sdk::Delivery::LaterTurn;
        RVClient::shareInstance()->payState = 0;
        RVAliPayUtil::sharedAliPayUtil()->payWithOrderID("01700002_X", "n", "n", "1", kUnpaidOrder);
        RVClient::shareInstance()->payState = c.payState;
        settle();
        settleRequests();
        EXPECT_EQ(posted, c.notices);
        EXPECT_EQ(ui::toastTexts(), c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
        const auto alerts = ui::alerts();
        ASSERT_EQ(alerts.size(), c.alert ? 1u : 0u);
        if (c.alert) {
            EXPECT_EQ(alerts[0]->title(), "温馨提示");
            EXPECT_EQ(alerts[0]->message(), c.alert);
            ui::tapAlertButton(alerts[0], "确定");
        }
    }
}

TEST_F(AlipayTest, WithoutTheAlipayAppOrAKeyNothingStarts) {
    sdk::AlipayService::control().installed = false;
    fetchConfiguration();
    pay();
    EXPECT_TRUE(sdk::AlipayService::control().payments.empty());
    ASSERT_EQ(ui::alerts().size(), 1u);
    EXPECT_EQ(ui::alerts()[0]->message(), "没有安装支付宝客户端");
    ui::tapAlertButton(ui::alerts()[0], "确定");
    EXPECT_TRUE(posted.empty());

    sdk::AlipayService::control().installed = true;
    RVClient::shareInstance()->aliObj->PrivateKey = "bm90IGEga2V5";
    pay();
    EXPECT_TRUE(sdk::AlipayService::control().payments.empty());
    EXPECT_TRUE(ui::alerts().empty());
    EXPECT_TRUE(posted.empty());
}

TEST_F(AlipayTest, APaidOrderTextSettlesTheOrderThroughTheGateway) {
    fetchConfiguration();
    const std::string code = orderCode(kUnpaidOrder);
    const std::string due = orderDue(kUnpaidOrder);
    // Whether the payment host took the payment of an order text.
    auto settled = [&](const std::string& text) {
        std::optional<sdk::PaymentOutcome> reported;
        shell::settleAlipayPayment(text, [&](sdk::PaymentOutcome outcome) { reported = outcome; });
        EXPECT_TRUE(runUntil([&] { return reported.has_value(); }));
        return reported == sdk::PaymentOutcome::Paid;
    };
    // A text signed for another amount is refused whole, however well signed.
    pay(std::string("01") + kUnpaidOrder + "_" + code, "0.01");
    EXPECT_FALSE(settled(sdk::AlipayService::control().payments.back().orderString));
    EXPECT_NE(orderStatus(kUnpaidOrder), "已付款");
    pay(std::string("01") + kUnpaidOrder + "_" + code, due);
    ASSERT_EQ(sdk::AlipayService::control().payments.size(), 2u);
    const std::string order = sdk::AlipayService::control().payments.back().orderString;
    // A tampered text does not verify.
    EXPECT_FALSE(settled(sys::replaceAll(order, "total_fee=\"" + due, "total_fee=\"1" + due)));
    EXPECT_NE(orderStatus(kUnpaidOrder), "已付款");
    EXPECT_TRUE(settled(order));
    EXPECT_EQ(orderStatus(kUnpaidOrder), "已付款");
    // A paid order takes no more money.
    EXPECT_FALSE(settled(order));
}

}  // namespace

}  // namespace ravo::test
