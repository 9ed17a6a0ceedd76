/*
 * Sends requests straight through the shared HTTP client, without a queue, to a server on the
 * loopback address. Each request gets callbacks that note its events; the test runs the main loop
 * until the outcome is there and only then checks it. The cases cover independence from a busy
 * queue, the lifetime of what a callback captures, the choice of trusted certificates and
 * addresses that cannot be loaded.
 */
#include "LoopbackServer.h"
#include "Recorder.h"
#include "TestCertificate.h"
#include "net/HttpClient.h"
#include "net/RequestQueue.h"
#include "net/TransportSettings.h"
#include "support/PlatformTest.h"

namespace {

using nettest::LoopbackServer;
using nettest::Recorder;
using ravo::test::PlatformTest;

net::Request jsonRequest(const net::URL& url, const std::string& method) {
    net::Request request(url, method);
    request.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
    return request;
}

class HttpClientTest : public PlatformTest {
protected:
    void TearDown() override {
        // The settings are installed for the whole process, so a CA file set by one test would
        // otherwise still be trusted in the next.
        net::TransportSettings::install({});
        PlatformTest::TearDown();
    }

    std::shared_ptr<Recorder> send(net::Request request) {
        auto recorder = std::make_shared<Recorder>();
        net::HttpClient::shared().send(std::move(request), Recorder::callbacksFor(recorder));
        return recorder;
    }
};

TEST_F(HttpClientTest, DirectRequestsDoNotWaitForTheSerialQueue) {
    LoopbackServer server;
    net::RequestQueue queue;  // goes before the server: its stalled request is aborted quietly
    auto queued = std::make_shared<Recorder>();
    queue.add(jsonRequest(server.url("/stall"), "POST"), Recorder::callbacksFor(queued));
    // Once the server has the stalled request, the queue is surely busy and that request is
    // received[0].
    ASSERT_TRUE(runUntil([&] { return !server.received().empty(); }));

    auto token = send(jsonRequest(server.url("/cgi-bin/token"), "GET"));
    auto prepay = send(jsonRequest(server.url("/pay/genprepay"), "POST"));
    ASSERT_TRUE(runUntil([&] { return token->done() && prepay->done(); }));
    EXPECT_EQ(token->response->body, "ok /cgi-bin/token");
    EXPECT_EQ(prepay->response->body, "ok /pay/genprepay");
    EXPECT_FALSE(queued->done());
    auto received = server.received();
    ASSERT_EQ(received.size(), 3u);
    // Index 2 is whichever direct request came last; both carry the same two fields, so their
    // order does not matter.
    EXPECT_EQ(received[2].header("Content-Type"), "application/json");
    EXPECT_EQ(received[2].header("Accept"), "application/json");
}

TEST_F(HttpClientTest, ARunningRequestKeepsItsOwnerAliveAndReleasesItOnMain) {
    LoopbackServer server;
    struct Owner {
        explicit Owner(bool* flag) : destroyedOnMain(flag) {}
        // Runs on whichever thread drops the last reference, which is what the flag records.
        ~Owner() { *destroyedOnMain = sys::RunLoop::main().isMainThread(); }
        bool* destroyedOnMain;
    };
    bool destroyedOnMain = false;
    auto owner = std::make_shared<Owner>(&destroyedOnMain);
    std::weak_ptr<Owner> watch = owner;
    bool replied = false;
    net::RequestCallbacks callbacks;
    callbacks.completed = [owner, &replied](const net::Response&) { replied = true; };
    net::HttpClient::shared().send(jsonRequest(server.url("/work/owner"), "GET"), std::move(callbacks));
    // From here the captured copy in the callback is what keeps the owner alive.
    owner.reset();
    EXPECT_FALSE(watch.expired());
    ASSERT_TRUE(runUntil([&] { return replied; }));
    // `replied` is set while the callback is still running, so the loop must go on before its
    // captures can be gone.
    runUntilIdle();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(destroyedOnMain);
}

TEST_F(HttpClientTest, HttpsNeedsTheTrustedTestAuthority) {
    nettest::TestCertificate certificate;
    ASSERT_TRUE(certificate.create(tempDir()));
    LoopbackServer server(LoopbackServer::Tls{certificate.certificateFile, certificate.keyFile});

    auto untrusted = send(jsonRequest(server.url("/cgi-bin/token"), "GET"));
    ASSERT_TRUE(runUntil([&] { return untrusted->done(); }));
    ASSERT_TRUE(untrusted->error);
    EXPECT_EQ(untrusted->error->code, net::ErrorCode::ConnectionFailure);

    // The server's own certificate doubles as the CA file, so the same address that failed above
    // is now accepted.
    net::TransportSettings::install({.caFile = certificate.certificateFile});
    auto trusted = send(jsonRequest(server.url("/cgi-bin/token"), "GET"));
    ASSERT_TRUE(runUntil([&] { return trusted->done(); }));
    ASSERT_TRUE(trusted->response);
    EXPECT_EQ(trusted->response->body, "ok /cgi-bin/token");
}

TEST_F(HttpClientTest, AnAddressThatCannotBeLoadedFails) {
    // One text without a scheme and two with schemes other than HTTP; they parse as URLs but end
    // without any headers event.
    for (const char* text : {"touch_one/12", "ftp://127.0.0.1/x", "file:///etc/passwd"}) {
        auto recorder = send(net::Request(*net::URL::fromString(text)));
        ASSERT_TRUE(runUntil([&] { return recorder->done(); })) << text;
        EXPECT_EQ(recorder->events, (std::vector<std::string>{"started", "failed 1"})) << text;
    }
}

}  // namespace
