// The booking roads walked through the web pages: product -> booking pages -> pay marker ->
// payment -> order list.
#include "DevServerFixture.h"
#include "devserver/core/Text.h"
#include "devserver/core/Url.h"

namespace ravo::test {
namespace {

class RoadsTest : public DevServerFixture {
protected:
    void SetUp() override {
        DevServerFixture::SetUp();
        session = client().login();
        ASSERT_FALSE(session.token.empty());
    }

    // Follows a redirect on the web host, keeping the session cookie.
    WireReply follow(const WireReply& reply) {
        return client().page(targetOf(*reply.header("Location")), session);
    }

    // The "href" of the link whose address contains `marker`.
    static std::string linkWith(const std::string& html, const std::string& marker) {
        const std::size_t at = html.find(marker);
        if (at == std::string::npos) return {};
        const std::size_t start = html.rfind("href=\"", at) + 6;
        std::string href = html.substr(start, html.find('"', start) - start);
        for (std::size_t amp; (amp = href.find("&amp;")) != std::string::npos;) href.replace(amp, 5, "&");
        return href;
    }

    OldReply orderDetail(const std::string& id) {
        return client().old("/Api/MobileOrder450/GetOrderDetailByID",
                            {{"OrderID", id}, {"UserID", session.userId}, {"RavoToken", session.token}});
    }

    static nlohmann::json traveller(const std::string& name, const std::string& paper) {
        return {{"UserName", name}, {"UserPaper", "0"}, {"UserPaperID", paper}, {"PersonType", "0"}};
    }

    Session session;
};

TEST_F(RoadsTest, GroupTourIsBookedOnThePagesAndPaidOnTheBankPage) {
    const std::string date = firstDeparture("10001");
    const std::string web = server().baseUrl(devserver::Role::Web);
    // The hand-off page leads on at once, with the pairs that followed the inner address.
    const std::string inner = web + "/touch_one/" + date + "/2/1/4999/3499/10001/0.html";
    const auto handOff = client().page("/touch_cookie?url=" + inner + "&version=1.0&source=iphone");
    ASSERT_EQ(handOff.status, 302);
    EXPECT_EQ(handOff.header("Location"), inner + "?version=1.0&source=iphone");

    // Signed out, the order form offers the login address the app intercepts.
    const auto signedOut = client().page(targetOf(inner));
    EXPECT_NE(signedOut.body.find("/AppLogin?loginSucceedUrl=" + inner), std::string::npos);
    EXPECT_NE(signedOut.body.find("<title>填写订单</title>"), std::string::npos);

    // A "t" that is not the user id under the web key names nobody.
    const auto forged = client().page(targetOf(inner) + "?userid=" + session.userId + "&t=AAAAAAAAAAA=");
    EXPECT_NE(forged.body.find("/AppLogin?loginSucceedUrl="), std::string::npos);

    // Signed in by the user parameters of the address: the form creates the order.
    const std::string formTarget = targetOf(inner) + "?" + client().userParams(session);
    const auto created = client().postForm(formTarget, "", {});
    ASSERT_EQ(created.status, 303) << created.body;
    const std::string step2 = targetOf(*created.header("Location"));
    EXPECT_EQ(step2.rfind("/touch_two/", 0), 0u);
    const std::string orderId = devserver::split(step2.substr(11), '/')[0];

    const auto travellers = client().page(step2, session);
    EXPECT_NE(travellers.body.find("setPhoneList"), std::string::npos);
    EXPECT_NE(travellers.body.find("/PhoneList?sid="), std::string::npos);
    EXPECT_NE(travellers.body.find("touch_contract"), std::string::npos);
    EXPECT_EQ(orderDetail(orderId).r["OrderStatus"], "意向订单");

    const auto completed =
        client().postForm(step2, "contactName=%E5%BC%A0%E6%82%A6&contactMobile=13800138000", session);
    ASSERT_EQ(completed.status, 303) << completed.body;
    const auto check = follow(completed);
    EXPECT_NE(check.body.find("<title>核对订单</title>"), std::string::npos);
    const std::string marker = linkWith(check.body, "new_mobile_four?type=zheng");
    const auto pairs = devserver::parseQuery(marker.substr(marker.find('?') + 1));
    const auto detail = orderDetail(orderId).r;
    EXPECT_EQ(devserver::queryValue(pairs, "orderid"), orderId);
    EXPECT_EQ(devserver::queryValue(pairs, "ordercode"), detail["OrderCode"]);
    EXPECT_EQ(devserver::queryValue(pairs, "IsOrvex"), "0");
    EXPECT_EQ(devserver::queryValue(pairs, "IsSSL"), "0");
    EXPECT_EQ(devserver::queryValue(pairs, "pname"), "歌诗达邮轮欧洲9晚10天");
    EXPECT_EQ(devserver::queryValue(pairs, "prepayment"), detail["PrepayMent"]);
    EXPECT_FALSE(linkWith(check.body, "new_mobile_four?type=yi").empty());
    // The bank link carries "paytype" and leads to the bank page.
    const std::string bankLink = linkWith(check.body, "paytype");
    EXPECT_NE(bankLink.find("zheng&orderid=" + orderId), std::string::npos);
    const auto bank = follow(client().page(targetOf(bankLink), session));
    EXPECT_NE(bank.body.find("<title>建行手机支付</title>"), std::string::npos);

    const auto paid =
        client().postForm("/CcbPayBank/" + orderId + "-" + session.userId, "account=1", session);
    ASSERT_EQ(paid.status, 303);
    EXPECT_NE(paid.header("Location")->find("frontNotify_CCB_Mobile"), std::string::npos);

    const auto list =
        client().old("/Api/MobileOrder450/GetV5OrderListByUserID", {{"UserID", session.userId},
                                                                    {"RavoToken", session.token},
                                                                    {"ReqImageSize", {"250*250"}},
                                                                    {"Count", 20},
                                                                    {"StartIndex", 1},
                                                                    {"ListCondition", 100}});
    ASSERT_TRUE(list.ok());
    EXPECT_EQ(list.r["OrderList"][0]["OrderID"], orderId);
    EXPECT_EQ(list.r["OrderList"][0]["OrderType"], "已付款");
    EXPECT_EQ(orderDetail(orderId).r["OrderProcess"], "3");
}

TEST_F(RoadsTest, FreeTourRoadRunsOnTheSiteHostPages) {
    const std::string date = firstDeparture("20001");
    const std::string start = "/trip/wapproc_oneNew/20001?goDate=" + date + "&personNum=2&childNum=0";
    EXPECT_NE(client().page(start, session).body.find("<title>创建订单</title>"), std::string::npos);
    const auto created = client().postForm(start + "&version=1.0", "", session);
    ASSERT_EQ(created.status, 303) << created.body;
    const std::string step2 = targetOf(*created.header("Location"));
    EXPECT_EQ(step2.rfind("/trip/wap/proc_two/20001?orderId=", 0), 0u);
    EXPECT_NE(step2.find("&version=1.0"), std::string::npos);
    const auto completed = client().postForm(step2, "contactName=Li&contactMobile=13800138000", session);
    ASSERT_EQ(completed.status, 303);
    const auto check = follow(completed);
    EXPECT_NE(check.body.find("new_mobile_four?type=zheng"), std::string::npos);
    // Somebody else's session sees nothing of the order.
    const Session other = client().login("traveller_li", "li2015");
    EXPECT_EQ(client().page(targetOf(*completed.header("Location")), other).status, 400);
}

TEST_F(RoadsTest, SubOrderIsPaidOnItsOwn) {
    // Order 700007 is paid in two instalments, the first already paid.
    const auto detail = orderDetail("700007").r;
    const auto& subs = detail["OrderSonList"];
    ASSERT_EQ(subs.size(), 2u);
    EXPECT_EQ(subs[0]["OrderStatusFlg"], "1");
    const std::string subId = subs[1]["OrderSonID"];
    const std::string code = "S_700007_" + subId;
    const auto check = client().page(
        "/touch_three/" + code + "/" + session.userId + "?code=" + subs[1]["OrderSonCode"].get<std::string>(),
        session);
    ASSERT_EQ(check.status, 200) << check.body;
    EXPECT_NE(check.body.find("orderid=" + code + "&amp;"), std::string::npos);
    EXPECT_NE(check.body.find("prepayment=" + subs[1]["OrderSonAmt"].get<std::string>()), std::string::npos);

    EXPECT_EQ(client().postForm("/CcbPayBank/" + code + "-" + session.userId, "account=1", session).status,
              303);
    const auto after = orderDetail("700007").r;
    EXPECT_EQ(after["OrderSonList"][1]["OrderStatusFlg"], "1");
    EXPECT_EQ(after["OrderStatus"], "已付款");
}

TEST_F(RoadsTest, SpecialSaleOrderIsPaidByQuickPay) {
    const std::string date = firstDeparture("9001");
    const auto limits = client().fresh(
        "/Api/MobileProduct530/GetTemaiCutNum",
        {{"GoDate", date}, {"ProductID", "9001"}, {"UserID", session.userId}, {"RavoToken", session.token}});
    ASSERT_TRUE(limits.d.is_array());
    const int shares = std::stoi(limits.d[0]["CutNum"].get<std::string>());
    const nlohmann::json order = {{"GoDate", date},
                                  {"ProductID", "9001"},
                                  {"StartCity", "0"},
                                  {"BuyNum", "2"},
                                  {"Tourist", nlohmann::json::array({traveller("张悦", "E00000001"),
                                                                     traveller("李华", "E00000002")})},
                                  {"ConnectName", "张悦"},
                                  {"ConnectMobile", "13800138000"},
                                  {"UserID", session.userId},
                                  {"RavoToken", session.token}};
    const auto placed = client().fresh("/Api/MobileProduct530/SubmitTemaiOrder", order);
    ASSERT_EQ(placed.mc(), "1000");
    const std::string orderId = placed.d["OrderId"];
    const auto detail = orderDetail(orderId).r;
    EXPECT_EQ(detail["RavoTravelClassID"], "41");
    EXPECT_EQ(detail["PrepayMent"], placed.d["prepayMent"]);
    EXPECT_TRUE(detail["OrderSonList"].empty());
    // Two persons of two per share took one share.
    const auto after =
        client().fresh("/Api/MobileProduct530/GetTemaiCutNum", {{"GoDate", date}, {"ProductID", "9001"}});
    EXPECT_EQ(after.d[0]["CutNum"], std::to_string(shares - 1));

    const std::string page = "/QuickPayBank/" + orderId + "-" + session.userId + "?source=iphone&channel=0";
    const auto form = client().page(page);
    EXPECT_NE(form.body.find("WinClose"), std::string::npos);
    const auto paid = client().postForm(page, "cardNo=4367420012345678&cvv=123");
    ASSERT_EQ(paid.status, 303);
    EXPECT_NE(paid.header("Location")->find("quickPaySuccess"), std::string::npos);
    EXPECT_EQ(orderDetail(orderId).r["OrderStatus"], "已付款");
}

TEST_F(RoadsTest, PagesCarryTheMarkersTheAppIntercepts) {
    const auto page = client().page("/test/links.html");
    for (const char* marker :
         {"/AppDetail/10001/3", "/AppDetail/20001/4", "familymart", "?source=m", "/visa/appvisadetail",
          "tpye=share", "rd=@", "para=def", "para=end", "about:blank"}) {
        EXPECT_NE(page.body.find(marker), std::string::npos) << marker;
    }
    for (const char* path :
         {"/yinshi.htm", "/ProductModule/9001-11", "/trip/wap/10001.html", "/tourJouney/10001",
          "/visa/appvisadetail/x?source=m", "/temaihui-9001.html", "/waptour-10001.html"}) {
        EXPECT_EQ(client().page(path).status, 200) << path;
    }
}

// The mobile site's cruise list (what a browser is measured on beside the app): fifteen rows, each
// a picture on the image host and a link to its product page.
TEST_F(RoadsTest, MobileCruiseListShowsFifteenRowsWithPicturesAndProductLinks) {
    const auto page = client().page("/m/list");
    ASSERT_EQ(page.status, 200);
    auto count = [&](const std::string& needle) {
        std::size_t n = 0;
        for (auto at = page.body.find(needle); at != std::string::npos; at = page.body.find(needle, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("<a class=\"row\" href=\"" + server().baseUrl(devserver::Role::Web) + "/trip/wap/"), 15u);
    EXPECT_EQ(count("<img src=\"" + server().baseUrl(devserver::Role::Images) + "/img/"), 15u);
}

}  // namespace
}  // namespace ravo::test
