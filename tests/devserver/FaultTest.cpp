// Faults injected per path and per request count, each produced as described.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "DevServerFixture.h"
#include "crypto/DesCbc.h"

namespace ravo::test {
namespace {

using devserver::Fault;
using devserver::Role;

class FaultTest : public DevServerFixture {
protected:
    const std::string newPath = "/Api/MobileProduct530/GetNotice";
    const std::string oldPath = "/Api/MobileProduct501/GetTravelLines";
    NewReply notice() { return client().fresh(newPath, {{"ProductId", "10001"}, {"ProductType", "跟团游"}}); }
    OldReply lines() { return client().old(oldPath, {{"ProductID", "10001"}}); }
};

double secondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST_F(FaultTest, StatusAndBodyReplaceTheReply) {
    server().inject(newPath, Fault::httpStatus(500));
    server().inject(oldPath, Fault::httpStatus(500));
    const auto failed = notice();
    EXPECT_EQ(failed.http.status, 500);
    // An old reply keeps its body: "ID" "0" with status 500 is what the client must take as success.
    const auto old = lines();
    EXPECT_EQ(old.http.status, 500);
    EXPECT_TRUE(old.ok());

    server().inject(oldPath, Fault::replaceBody("<html>服务器错误</html>"));
    EXPECT_EQ(lines().http.body, "<html>服务器错误</html>");
    server().inject(newPath, Fault::replaceBody(R"({"MC":1000,"MS":"ok"})"));
    EXPECT_EQ(notice().r["MC"], 1000);
    // Each rule was used up by its one request.
    EXPECT_EQ(notice().mc(), "1000");
}

TEST_F(FaultTest, CipherFaultsLeaveContentThatDoesNotDecipher) {
    server().inject(newPath, Fault::wrongCipherKey());
    const auto wrong = notice();
    EXPECT_EQ(wrong.mc(), "1000");
    EXPECT_TRUE(wrong.d.is_null());
    EXPECT_FALSE(wrong.r["Content"].get<std::string>().empty());

    server().inject(newPath, Fault::truncateContent(10));
    const auto cut = notice();
    EXPECT_EQ(cut.r["Content"].get<std::string>().size(), 10u);
    EXPECT_TRUE(cut.d.is_null());

    server().inject("/GetPayConfig", Fault::wrongCipherKey());
    const auto pay = client().pay("/GetPayConfig", {{"IsOrvex", "false"}, {"PayType", "2"}});
    EXPECT_FALSE(pay.http.body.empty());
    EXPECT_TRUE(pay.ph.is_null());
}

TEST_F(FaultTest, PayloadIsReplacedInsideTheEnvelopeOfItsGeneration) {
    // Field-level forms reach the client through the normal cipher.
    server().inject(newPath, Fault::replacePayload(R"({"List":null,"MinPrice":0})"));
    const auto fresh = notice();
    EXPECT_EQ(fresh.mc(), "1000");
    EXPECT_TRUE(fresh.d["List"].is_null());
    EXPECT_EQ(fresh.d["MinPrice"], 0);

    server().inject(oldPath, Fault::replacePayload(R"({"ErrorMessage":{"ID":0},"TravelLines":null})"));
    const auto old = lines();
    EXPECT_TRUE(old.ok());
    EXPECT_TRUE(old.r["TravelLines"].is_null());

    server().inject("/GetPayConfig",
                    Fault::replacePayload(R"({"RespCode":"0000","Message":"","Configs":{}})"));
    const auto pay = client().pay("/GetPayConfig", {{"IsOrvex", "false"}, {"PayType", "2"}});
    EXPECT_EQ(pay.code(), "0000");
    EXPECT_TRUE(pay.ph["Configs"].empty());
}

TEST_F(FaultTest, TruncationAndDroppedConnections) {
    server().inject(oldPath, Fault::truncateBody(20));
    const auto cut = lines();
    EXPECT_TRUE(cut.http.complete);  // Content-Length tells the cut length
    EXPECT_EQ(cut.http.body.size(), 20u);
    EXPECT_TRUE(nlohmann::json::parse(cut.http.body, nullptr, false).is_discarded());

    server().inject(oldPath, Fault::dropConnection(15));
    const auto dropped = lines();
    EXPECT_EQ(dropped.http.status, 200);
    EXPECT_FALSE(dropped.http.complete);
    EXPECT_EQ(dropped.http.body.size(), 15u);
    EXPECT_GT(std::stoul(*dropped.http.header("Content-Length")), 15u);

    // The request still takes effect; the reply never starts.
    server().inject(oldPath, Fault::dropBeforeAnyByte());
    const auto silent = lines();
    EXPECT_EQ(silent.http.status, 0);
    EXPECT_TRUE(silent.http.body.empty());
    EXPECT_EQ(server().requests().back().path, oldPath);
    EXPECT_TRUE(lines().ok());  // the server serves on
}

TEST_F(FaultTest, RedirectPointsElsewhere) {
    server().inject(oldPath, Fault::redirect("/Api/MobileProduct501/GetNeedToKnowOfBook"));
    const auto reply = lines();
    // 307: a client follows with the same method and body.
    EXPECT_EQ(reply.http.status, 307);
    EXPECT_EQ(reply.http.header("Location"), "/Api/MobileProduct501/GetNeedToKnowOfBook");
}

TEST_F(FaultTest, DelayAndSlowDripHoldTheReplyButDeliverItWhole) {
    server().inject(oldPath, Fault::delay(0.4));
    OldReply held;
    EXPECT_GE(secondsOf([&] { held = lines(); }), 0.4);
    EXPECT_TRUE(held.ok());

    server().inject(oldPath, Fault::slowDrip(0.1, 0.35));
    OldReply dripped;
    EXPECT_GE(secondsOf([&] { dripped = lines(); }), 0.35);
    EXPECT_TRUE(dripped.http.complete);
    EXPECT_TRUE(dripped.ok());
}

TEST_F(FaultTest, RulesCountRequestsPerPath) {
    // Only the second request after the rule, then two from the fourth on, then every one.
    server().inject(oldPath, Fault::httpStatus(503), 2, 1);
    std::vector<int> statuses;
    for (int i = 0; i < 3; ++i) statuses.push_back(lines().http.status);
    EXPECT_EQ(statuses, (std::vector<int>{200, 503, 200}));
    // Other paths are not counted.
    EXPECT_EQ(notice().mc(), "1000");

    server().clearFaults();
    server().inject("/Api/MobileProduct501/*", Fault::httpStatus(404), 1, 0);
    EXPECT_EQ(lines().http.status, 404);
    EXPECT_EQ(lines().http.status, 404);
    EXPECT_EQ(notice().http.status, 200);
    server().clearFaults();
    EXPECT_EQ(lines().http.status, 200);
}

TEST_F(FaultTest, JournalRecordsRequestsAndOverlap) {
    server().inject(oldPath, Fault::delay(0.3));
    std::thread slow([&] { lines(); });
    // The second request starts while the first is held (the server answers both at once).
    while (server().requestsTo(oldPath).empty()) std::this_thread::yield();
    notice();
    slow.join();
    const auto requests = server().requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(server().maxInFlight(), 2);
    EXPECT_EQ(requests[1].inFlightOnArrival, 2);
    EXPECT_LT(requests[1].receivedAt, requests[0].answeredAt);
    EXPECT_EQ(requests[0].generation, "old");
    EXPECT_EQ(requests[1].generation, "new");
    // The deciphered parameters of the new request, and the two header fields as sent.
    EXPECT_EQ(nlohmann::json::parse(requests[1].params)["ProductId"], "10001");
    EXPECT_EQ(requests[1].header("accept"), AgencyClient::headers()[1].second);
    server().clearRequests();
    EXPECT_TRUE(server().requests().empty());
}

TEST_F(FaultTest, ClosedRoleRefusesConnections) {
    server().closeRole(Role::PayHost);
    const auto refused = client().pay("/GetPayConfig", {{"IsOrvex", "false"}, {"PayType", "2"}});
    EXPECT_EQ(refused.http.status, 0);
    EXPECT_TRUE(lines().ok());
    // The freed port stays held: another server (here, a plain bind) cannot take it and answer
    // in the closed role's place.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(server().port(Role::PayHost)));
    EXPECT_NE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

}  // namespace
}  // namespace ravo::test
