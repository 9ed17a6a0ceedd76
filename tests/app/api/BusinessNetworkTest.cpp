// The client's transport against the fixture servers: envelopes, the per-request generation, the
// serial queue, transport failures, and the failure paths of the three success tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "api/DesEncrypt.h"
#include "api/RVBusinessNetwork.h"
#include "api/RVClient.h"
#include "api/RVNetWorkUils.h"
#include "foundation/DateTexts.h"
#include "foundation/Settings.h"
#include "model/RVDestinationClass.h"
#include "model/RVPreDestination.h"
#include "model/RVProductDetailList.h"
#include "model/RVTemaiProductDetail5_3.h"
#include "model/RVTouristList5_3.h"
#include "net/TransportSettings.h"
#include "support/app/AppTest.h"

namespace ravo {
namespace {

using devserver::Fault;
using nlohmann::json;
using Net = RVBusinessNetwork;
using Text = std::optional<std::string>;

constexpr const char* kDestinations = "/Api/MobileProduct520/GetDestinationClass";
constexpr const char* kKeywords = "/Api/MobileProduct450/GetSearchRecommendKeyWords";
constexpr const char* kSearch = "/Api/MobileProduct520/SearchProductByCondition";
constexpr const char* kTransportText = "暂时无法连接，请稍后再试";

// How one call ended: success, or failure with its code and message.
struct Result {
    bool finished = false;
    bool succeeded = false;
    Text MC;
    Text MS;
    std::size_t count = 0;  // rows handed to the success block, where there are any

    void success() { finished = succeeded = true; }
    Net::FailedBlock failure() {
        return [this](const Text& mc, const Text& ms) {
            finished = true;
            MC = mc;
            MS = ms;
        };
    }
};

class BusinessNetworkTest : public test::AppTest {
protected:
    void destinations(Net& net, Result& r) {
        net.getDestinationWithWidth(
            "", "", "238", "", [&r](const auto&) { r.success(); }, r.failure());
    }
    void keywords(Net& net, Result& r) {
        net.isOldInterface = true;
        net.getSearchHotWithTravelClassID(
            "", [&r](const auto&) { r.success(); }, r.failure());
    }
    void search(Net& net, Result& r) {
        net.getproductListWithSubjectCondition(
            "", 15, "", "0", " ", 1, 0, "", 0, 0, 0, 0, 1, {"340*308"}, "0",
            [&r](const auto& rows) {
                r.count = rows.size();
                r.success();
            },
            r.failure());
    }
    bool waitFor(std::initializer_list<const Result*> results) {
        return runUntil([&] {
            for (const Result* r : results)
                if (!r->finished) return false;
            return true;
        });
    }
    static json open(const std::string& cipher, const std::string& key) {
        return json::parse(*DesEncrypt::TripleDES(cipher, DesOperation::Decrypt, key));
    }
};

TEST_F(BusinessNetworkTest, WritesTheEnvelopeOfEachGeneration) {
    Net net;
    Result fresh, old;
    destinations(net, fresh);
    keywords(net, old);
    ASSERT_TRUE(waitFor({&fresh, &old}));
    EXPECT_TRUE(fresh.succeeded && old.succeeded);

    const auto requests = server().requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& request : requests) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.header("Content-Type"), "application/json; charset=UTF-8");
        EXPECT_EQ(
            request.header("Accept"),
            "textml,application/xml,application/xhtml+xml,textml;q=0.9,text/plain;q=0.8,image/png,*/*;q=0.5");
    }
    json common = RVNetWorkUils::getParamsList();
    // New generation: one object whose only key "Content" holds the parameters under key A.
    const json body = json::parse(requests[0].body);
    ASSERT_EQ(body.size(), 1u);
    json expected = common;
    expected["RavoTravelClassID"] = "238";
    EXPECT_EQ(open(body["Content"], Settings::current().desKeyBusiness), expected);
    // Old generation: the parameters as plain JSON; no keys beyond the common ones.
    EXPECT_EQ(json::parse(requests[1].body), common);
}

TEST_F(BusinessNetworkTest, PaymentHostGetsTheBareCipherOverTheChosenScheme) {
    // A payment host that speaks TLS only, trusted through its own certificate.
    devserver::DevServerOptions options;
    options.tlsRoles = {devserver::Role::PayHost};
    devserver::DevServer tlsServer(options);
    ASSERT_TRUE(tlsServer.start()) << tlsServer.error();
    const auto caFile = tempDir() / "ca.pem";
    std::ofstream(caFile) << tlsServer.certificatePem();
    net::TransportSettings transport = net::TransportSettings::current();
    transport.caFile = caFile.string();
    net::TransportSettings::install(transport);
    Settings settings = Settings::current();
    settings.payHost = tlsServer.hostPort(devserver::Role::PayHost);
    Settings::install(settings);
    ASSERT_TRUE(signIn());

    Net net;
    Result secure, plain;
    net.payUnionpay(
        "false", "3", "token", dateFormatToNSStringCategory(), "1", "", [&](const auto&) { secure.success(); },
        secure.failure());
    net.payUnionpay(
        "false", "3", "token", dateFormatToNSStringCategory(), "0", "", [&](const auto&) { plain.success(); },
        plain.failure());
    ASSERT_TRUE(waitFor({&secure, &plain}));

    // "1" reached the TLS host (which refused the made-up token); "0" spoke plain HTTP to it.
    EXPECT_EQ(secure.MC, "9999");
    EXPECT_EQ(plain.MC, "1");
    const auto requests = tlsServer.requestsTo("/GetAppPayData");
    ASSERT_EQ(requests.size(), 1u);
    const json params = open(requests[0].body, Settings::current().desKeyPay);
    // Signed in, yet the payment host is told nothing of the user; empty keys stay out.
    EXPECT_FALSE(params.contains("UserID") || params.contains("RavoToken") ||
                 params.contains("OutOrderCode"));
    EXPECT_EQ(params["IsOrvex"], "false");
    EXPECT_EQ(requests[0].generation, "pay");
}

TEST_F(BusinessNetworkTest, EachRequestCarriesItsOwnGeneration) {
    Net net;
    // Marked old, then a new action through the same client before the old reply arrives.
    Result a, b;
    keywords(net, a);
    destinations(net, b);
    // Two old actions back to back, each marked just before its send.
    Result c, d;
    keywords(net, c);
    keywords(net, d);
    ASSERT_TRUE(waitFor({&a, &b, &c, &d}));
    EXPECT_TRUE(a.succeeded && b.succeeded && c.succeeded && d.succeeded);

    // An old action that fails at transport level does not leave its mark behind.
    server().inject(kKeywords, Fault::dropConnection(5));
    Result e, f;
    keywords(net, e);
    ASSERT_TRUE(waitFor({&e}));
    destinations(net, f);
    ASSERT_TRUE(waitFor({&f}));
    EXPECT_EQ(e.MC, "1");
    EXPECT_TRUE(f.succeeded);

    std::vector<std::string> generations;
    for (const auto& request : server().requests()) generations.push_back(request.generation);
    EXPECT_EQ(generations, (std::vector<std::string>{"old", "new", "old", "old", "old", "new"}));
}

TEST_F(BusinessNetworkTest, OneRequestOnTheWireInCallOrder) {
    server().inject(kDestinations, Fault::delay(0.3));
    Net first, second;  // every client shares the one queue
    std::vector<int> order;
    Result r1, r2, r3;
    first.getDestinationWithWidth(
        "", "", "", "", [&](const auto&) { order.push_back(1), r1.success(); }, r1.failure());
    second.isOldInterface = true;
    second.getSearchHotWithTravelClassID(
        "", [&](const auto&) { order.push_back(2), r2.success(); }, r2.failure());
    first.getDestinationWithWidth(
        "", "", "", "", [&](const auto&) { order.push_back(3), r3.success(); }, r3.failure());
    ASSERT_TRUE(waitFor({&r1, &r2, &r3}));

    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(server().maxInFlight(), 1);
    const auto requests = server().requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].path, kKeywords);
    for (std::size_t i = 1; i < requests.size(); ++i)
        EXPECT_GE(requests[i].receivedAt, requests[i - 1].answeredAt);
}

TEST_F(BusinessNetworkTest, TimeOutFailsTheWaitingRequestsOnly) {
    const Settings before = Settings::current();
    Settings settings = before;
    settings.requestTimeoutSeconds = 0.3;
    Settings::install(settings);
    server().inject(kDestinations, Fault::delay(3));
    Net net;
    Result r1, r2, r3;
    destinations(net, r1);
    keywords(net, r2);
    search(net, r3);
    ASSERT_TRUE(waitFor({&r1, &r2, &r3}));
    EXPECT_EQ(r1.MC, "2");
    EXPECT_EQ(r2.MC, "4");
    EXPECT_EQ(r3.MC, "4");
    for (const Result* r : {&r1, &r2, &r3}) EXPECT_EQ(r->MS, kTransportText);

    // Requests made afterwards go out normally. The short time-out goes first: a loaded machine may
    // well take longer than it to answer a search.
    Settings::install(before);
    Result r4;
    search(net, r4);
    ASSERT_TRUE(waitFor({&r4}));
    EXPECT_TRUE(r4.succeeded) << r4.MC.value_or("");
}

TEST_F(BusinessNetworkTest, SlowButSteadyReplyDoesNotTimeOut) {
    Settings settings = Settings::current();
    settings.requestTimeoutSeconds = 1.0;
    Settings::install(settings);
    // A byte every 0.2 s for 2 s: longer than the time-out, never without progress for that long
    // (with room for a loaded machine).
    server().inject(kDestinations, Fault::slowDrip(0.2, 2.0));
    Net net;
    Result r;
    destinations(net, r);
    ASSERT_TRUE(waitFor({&r}));
    EXPECT_TRUE(r.succeeded) << r.MC.value_or("");
}

// A refused connection and an address that cannot even be parsed fail alike, in the queue: error
// 1 for the request, logged, and the requests waiting behind it cancelled (4).
TEST_F(BusinessNetworkTest, ConnectionFailuresAreErrorOneAndCancelTheQueue) {
    const std::string validBase = Settings::current().businessApiBase;
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"unparsable address",
         [] {
             Settings settings = Settings::current();
             settings.businessApiBase = "http://bad host";
             Settings::install(settings);
         }},
        {"refused connection",
         [&] {
             Settings settings = Settings::current();
             settings.businessApiBase = validBase;
             Settings::install(settings);
             server().closeRole(devserver::Role::Business);
         }},
    };
    for (const auto& [name, breakIt] : cases) {
        logs().clear();
        // A slow request to the payment host holds the one queue, so both business requests are
        // waiting when the first of them fails.
        server().inject("/GetPayConfig", Fault::delay(1.0));
        Net net;
        bool held = false;
        net.postPayWithAction(server().baseUrl(devserver::Role::PayHost) + "/GetPayConfig", json::object(),
                              [&held](const RVHttpResponse&) { held = true; });
        breakIt();
        Result r1, r2;
        destinations(net, r1);
        keywords(net, r2);
        ASSERT_TRUE(waitFor({&r1, &r2})) << name;
        EXPECT_TRUE(held) << name;
        EXPECT_EQ(r1.MC, "1") << name;
        EXPECT_EQ(r2.MC, "4") << name;
        EXPECT_EQ(r1.MS, kTransportText) << name;
        EXPECT_EQ(r2.MS, kTransportText) << name;
        EXPECT_TRUE(logs().contains(sys::LogStream::System, "请求出错  error:{")) << name;
    }
}

TEST_F(BusinessNetworkTest, RedirectIsFollowed) {
    Result r;
    Net net;
    server().inject(kKeywords, Fault::redirect(kKeywords));
    keywords(net, r);
    ASSERT_TRUE(waitFor({&r}));
    // Followed with the same method and body, so the action answers and the reply decodes.
    EXPECT_TRUE(r.succeeded) << r.MC.value_or("-") << " " << r.MS.value_or("-");
    const auto arrived = server().requestsTo(kKeywords);
    ASSERT_EQ(arrived.size(), 2u);
    EXPECT_EQ(arrived[1].method, "POST");
    EXPECT_EQ(arrived[1].body, arrived[0].body);
    EXPECT_TRUE(logs().contains(sys::LogStream::System, "请求重定向 url:"));
}

// The failure paths, and replies whose form decides the outcome, one row each.
struct FailureCase {
    const char* name;
    const char* path;  // where the fault goes; none: the fixture's own answer
    std::optional<Fault> fault;
    std::function<void(Net&, Result&)> send;
    bool succeeded;
    Text MC;
    Text MS;
    std::optional<std::size_t> count = std::nullopt;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class FailureTest : public BusinessNetworkTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureTest, ReachesTheRightBlock) {
    const FailureCase& c = GetParam();
    ASSERT_TRUE(signIn());
    if (c.fault) server().inject(c.path, *c.fault);
    Net net;
    Result r;
    c.send(net, r);
    ASSERT_TRUE(waitFor({&r}));
    EXPECT_EQ(r.succeeded, c.succeeded);
    EXPECT_EQ(r.MC, c.MC);
    EXPECT_EQ(r.MS, c.MS);
    if (c.count) {
        EXPECT_EQ(r.count, *c.count);
    }
}

const Text kAbsent = std::nullopt;

void login(Net& net, Result& r, const std::string& password) {
    const auto cipher =
        DesEncrypt::TripleDES(password, DesOperation::Encrypt, Settings::current().desKeyBusiness);
    net.isOldInterface = true;
    net.loginWithLoginName(
        "ravo_demo", *cipher, [&r] { r.success(); }, r.failure());
}

void checkCode(Net& net, Result& r, const std::string& code) {
    net.isOldInterface = true;
    net.getChangePassWordWithCheckCode(
        code, "ravo789", "13800138000", [&r] { r.success(); }, r.failure());
}

void history(Net& net, Result& r) {
    net.getUserScanByCount(
        10, "320", "568", 1, "10086", RVClient::shareInstance()->RavoToken.value_or(""),
        [&r](const auto& rows) {
            r.count = rows.size();
            r.success();
        },
        r.failure());
}

INSTANTIATE_TEST_SUITE_P(
    Replies, FailureTest,
    ::testing::Values(
        // The three success tests failing with the fixture's own answers.
        FailureCase{"IdTestFails", nullptr, std::nullopt, [](Net& n, Result& r) { login(n, r, "wrong1"); },
                    false, "1", "用户名或密码错误"},
        FailureCase{"MsgCodeTestFails", nullptr, std::nullopt,
                    [](Net& n, Result& r) { checkCode(n, r, "000000"); }, false, kAbsent, "验证码错误"},
        FailureCase{"McTestFails", nullptr, std::nullopt,
                    [](Net& n, Result& r) {
                        n.getTemaiProductWithProductID(
                            "10001", "", "", "", "", [&r](const auto&) { r.success(); }, r.failure());
                    },
                    false, "1003", "该产品不是特卖产品"},
        // Forms that pass the decoder yet fail the action's own test, and the other way round.
        FailureCase{"IdActionWithMsgCodeOnly", "/Api/MobileUser450/Login",
                    Fault::replaceBody(R"({"MsgCode":"1000","MsgStr":"x"})"),
                    [](Net& n, Result& r) { login(n, r, "ravo123"); }, false, kAbsent, kAbsent},
        FailureCase{"MsgCodeActionWithIdZero", "/Api/MobileUser511/CheckCodeAndChangePwd",
                    Fault::replaceBody(R"({"ErrorMessage":{"ID":"0"},"MsgCode":"1001","MsgStr":"x"})"),
                    [](Net& n, Result& r) { checkCode(n, r, "2468"); }, false, "0", kAbsent},
        FailureCase{"MsgCodeAsNumber", "/Api/MobileUser511/CheckCodeAndChangePwd",
                    Fault::replaceBody(R"({"MsgCode":1000,"MsgStr":"ok"})"),
                    [](Net& n, Result& r) { checkCode(n, r, "2468"); }, true, kAbsent, kAbsent},
        FailureCase{
            "IdAsNumberPasses", "/Api/MobileUser450/Login",
            Fault::replaceBody(R"({"ErrorMessage":{"ID":0,"Message":""},"UserID":"10086","RavoToken":"t"})"),
            [](Net& n, Result& r) { login(n, r, "ravo123"); }, true, kAbsent, kAbsent},
        FailureCase{"OldFailureFallsBackToMsgStr", "/Api/MobileUser450/Login",
                    Fault::replaceBody(R"({"ErrorMessage":{"ID":"7","Message":""},"MsgStr":"账号已冻结"})"),
                    [](Net& n, Result& r) { login(n, r, "ravo123"); }, false, "7", "账号已冻结"},
        FailureCase{"OldStatus500WithIdZeroSucceeds", "/Api/MobileUser450/Login", Fault::httpStatus(500),
                    [](Net& n, Result& r) { login(n, r, "ravo123"); }, true, kAbsent, kAbsent},
        FailureCase{"OldHtmlPage", "/Api/MobileUser450/Login",
                    Fault::httpStatus(502).withBody("<html>Bad</html>"),
                    [](Net& n, Result& r) { login(n, r, "ravo123"); }, false, kAbsent, kAbsent},
        FailureCase{"OldCutBody", "/Api/MobileUser450/Login", Fault::truncateBody(20),
                    [](Net& n, Result& r) { login(n, r, "ravo123"); }, false, kAbsent, kAbsent},
        FailureCase{"NewStatus500", kSearch, Fault::httpStatus(500),
                    [](Net& n, Result& r) {
                        n.getproductListWithSubjectCondition(
                            "", 15, "", "0", " ", 1, 0, "", 0, 0, 0, 0, 1, {}, "0",
                            [&r](const auto&) { r.success(); }, r.failure());
                    },
                    false, "500", kAbsent},
        FailureCase{"NewNotJson", kSearch, Fault::replaceBody("<html>"),
                    [](Net& n, Result& r) {
                        n.getproductListWithSubjectCondition(
                            "", 15, "", "0", " ", 1, 0, "", 0, 0, 0, 0, 1, {}, "0",
                            [&r](const auto&) { r.success(); }, r.failure());
                    },
                    false, "(null)", "(null)"},
        FailureCase{"NewCodeAndMessage", kSearch, Fault::replaceBody(R"({"MC":"1001","MS":"参数错误"})"),
                    [](Net& n, Result& r) {
                        n.getproductListWithSubjectCondition(
                            "", 15, "", "0", " ", 1, 0, "", 0, 0, 0, 0, 1, {}, "0",
                            [&r](const auto&) { r.success(); }, r.failure());
                    },
                    false, "1001", "参数错误"},
        // Content that does not open: the code alone decides.
        FailureCase{"WrongKeyIsSuccessWithoutPayload", kSearch, Fault::wrongCipherKey(),
                    [](Net& n, Result& r) {
                        n.getproductListWithSubjectCondition(
                            "", 15, "", "0", " ", 1, 0, "", 0, 0, 0, 0, 1, {}, "0",
                            [&r](const auto& rows) {
                                r.count = rows.size();
                                r.success();
                            },
                            r.failure());
                    },
                    true, kAbsent, kAbsent, 0},
        FailureCase{"CutContentIsSuccessWithoutPayload", "/Api/MobileUser530/TouristUpdate",
                    Fault::truncateContent(9),
                    [](Net& n, Result& r) {
                        n.toDoTouristWithType(
                            0, "", "", "", "", "", "10086", "", "", "", "", "", "",
                            [&r](const auto& rows) {
                                r.count = rows.size();
                                r.success();
                            },
                            r.failure());
                    },
                    true, kAbsent, kAbsent, 0},
        FailureCase{"HistoryWithoutListFails", "/Api/MobileUser530/GetUserScanByUserID",
                    Fault::wrongCipherKey(), [](Net& n, Result& r) { history(n, r); }, false, "1000", "成功"},
        // The payment host's own codes.
        FailureCase{"PayHostCode", nullptr, std::nullopt,
                    [](Net& n, Result& r) {
                        n.payUnionpay(
                            "false", "3", "made-up", dateFormatToNSStringCategory(), "0", "01700003",
                            [&r](const auto&) { r.success(); }, r.failure());
                    },
                    false, "9999", "Token校验失败"},
        FailureCase{"PayHostWrongKey", "/GetPayConfig", Fault::wrongCipherKey(),
                    [](Net& n, Result& r) {
                        n.getPayInfos(
                            "true", "2", "made-up", dateFormatToNSStringCategory(), "0", [&r] { r.success(); },
                            r.failure());
                    },
                    false, kAbsent, kAbsent}),
    [](const auto& info) { return std::string(info.param.name); });

// A login reply that names no user would sign the user in as "(null)": it is a failed login.
TEST_F(BusinessNetworkTest, LoginSuccessWithoutUserIdIsAFailedLogin) {
    for (const char* reply : {R"({"ErrorMessage":{"ID":"0","Message":""},"RavoToken":"t1"})",
                              R"({"ErrorMessage":{"ID":"0","Message":""},"UserID":null,"RavoToken":"t1"})",
                              R"({"ErrorMessage":{"ID":"0","Message":""},"UserID":"","RavoToken":"t1"})"}) {
        server().clearRequests();
        server().inject("/Api/MobileUser450/Login", Fault::replaceBody(reply));
        Net net;
        Result r;
        // As the login screen does: the user info follows a successful login only.
        login(net, r, "ravo123");
        ASSERT_TRUE(waitFor({&r}));
        if (r.succeeded) {
            net.isOldInterface = true;
            net.getUsersInfoWithUserId("", "", nullptr, nullptr);
        }
        runUntilIdle();
        EXPECT_FALSE(r.succeeded) << reply;
        // Not the reply's "0" and empty message, which would read as success to the screen.
        EXPECT_EQ(r.MC, "-1");
        EXPECT_EQ(r.MS, "登录失败，请稍后再试");
        const auto client = RVClient::shareInstance();
        EXPECT_FALSE(client->UserID || client->RavoToken || client->password) << reply;
        EXPECT_TRUE(server().requestsTo("/Api/MobileUser500/GetIndexUser").empty());
    }
}

}  // namespace
}  // namespace ravo
