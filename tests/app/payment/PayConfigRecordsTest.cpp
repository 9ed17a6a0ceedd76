// The payment configuration records as the configuration reply fills them.
#include <nlohmann/json.hpp>

#include "PaymentTest.h"
#include "api/RVClient.h"
#include "api/RVProductDetailService.h"
#include "kit/NavigationController.h"

namespace ravo::test {

namespace {

// Each test drives the real service against the test server and then reads the records off the
// shared client.
class PayConfigRecordsTest : public PaymentTest {
protected:
    // Without configs the server answers on its own. With them, the text is spliced unquoted into
    // a success reply, so it must be valid JSON itself.
    void fetch(const std::string& payType, const std::optional<std::string>& configs) {
        if (configs) server().inject("/GetPayConfig", devserver::Fault::replacePayload("{\"RespCode\":\"0000\",\"Configs\":" + *configs + "}"));
        auto service = std::make_shared<RVProductDetailService>();
        bool fetched = false;
        service->payInfos("false", payType, "1", [&] { fetched = true; }, nullptr);
        settleRequests();
        ASSERT_TRUE(fetched);
    }
};

// Records are replaced whole, never merged: a key missing from the newest reply reads as unset,
// even if an earlier reply filled it.
TEST_F(PayConfigRecordsTest, EveryReplyReplacesBothRecords) {
    // A WeChat-only request fills the Alipay record too.
    fetch("1", std::nullopt);
    const auto client = RVClient::shareInstance();
    ASSERT_TRUE(client->aliObj && client->wexinObj);
    EXPECT_TRUE(client->aliObj->PrivateKey);
    EXPECT_TRUE(client->wexinObj->appSecret);
    EXPECT_TRUE(client->wexinObj->paySignKey);

    // A JSON null becomes the text "<null>" and the number 12 the text "12", while the absent
    // appSecret stays empty.
    fetch("2", R"({"WeiXin":{"AppId":null,"PartnerId":12},"Alipay":{"Partner":"2088"}})");
    EXPECT_EQ(client->wexinObj->AppId, "<null>");
    EXPECT_EQ(client->wexinObj->PartnerId, "12");
    EXPECT_FALSE(client->wexinObj->appSecret);
    EXPECT_EQ(client->aliObj->Partner, "2088");
    EXPECT_FALSE(client->aliObj->PrivateKey);

    // A string where an object belongs, and no Alipay entry, still leave two records to
    // dereference, both with empty fields.
    fetch("2", R"({"WeiXin":"none"})");
    EXPECT_FALSE(client->wexinObj->AppId);
    EXPECT_FALSE(client->aliObj->Partner);
}

}  // namespace

}  // namespace ravo::test
