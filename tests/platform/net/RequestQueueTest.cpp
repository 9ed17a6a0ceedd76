/*
 * Exercises the request queue against loopback servers: one request at a time in call order, the
 * exact header bytes, time-outs, cancelling, redirects and teardown. The fixture's send() gives
 * every request a recorder and keeps it in call order, and allDone() runs the main loop until all
 * of them have ended. Recorders also share a journal, which shows the order in which requests
 * ended. Most tests use a queue of their own, so a failure cannot cancel another test's requests.
 */
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "LoopbackServer.h"
#include "LoopbackSocket.h"
#include "RawCaptureServer.h"
#include "Recorder.h"
#include "net/HttpClient.h"
#include "net/RequestQueue.h"
#include "support/PlatformTest.h"

namespace {

using nettest::LoopbackServer;
using nettest::Recorder;
using ravo::test::PlatformTest;

constexpr const char* kContentType = "application/json; charset=UTF-8";
constexpr const char* kAccept =
    "textml,application/xml,application/xhtml+xml,textml;q=0.9,text/plain;q=0.8,image/png,*/*;q=0.5";

net::Request businessPost(const net::URL& url, std::string body = "{}") {
    net::Request request(url, "POST");
    request.headers = {{"Content-Type", kContentType}, {"Accept", kAccept}};
    request.body = std::move(body);
    return request;
}

class RequestQueueTest : public PlatformTest {
protected:
    // Returns before the request has ended; `name` is what the journal shows when it does.
    std::shared_ptr<Recorder> send(net::RequestQueue& queue, net::Request request, std::string name = {}) {
        auto recorder = std::make_shared<Recorder>();
        recorder->name = std::move(name);
        recorder->journal = journal;
        queue.add(std::move(request), Recorder::callbacksFor(recorder));
        recorders.push_back(recorder);
        return recorder;
    }
    // Covers every request sent so far in the test, so a later call in effect waits just for the
    // new ones.
    bool allDone() {
        return runUntil([&] {
            return std::all_of(recorders.begin(), recorders.end(), [](const auto& r) { return r->done(); });
        });
    }

    // A queue local to a test body is destroyed before this member, so its running request is
    // aborted while the server still exists.
    LoopbackServer server;
    std::vector<std::shared_ptr<Recorder>> recorders;
    std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();
};

TEST_F(RequestQueueTest, SharedQueueSendsOneRequestAtATimeInCallOrder) {
    std::vector<std::string> names;
    for (int i = 0; i < 8; ++i) {
        names.push_back(std::to_string(i));
        send(net::RequestQueue::shared(), businessPost(server.url("/work/" + names.back())), names.back());
    }
    ASSERT_TRUE(allDone());
    // Each "/work/" request takes at least 10 ms, so requests sent side by side would overlap and
    // raise this above 1.
    EXPECT_EQ(server.maxInFlight(), 1);
    // The journal gives the order of the endings, the server's list below that of the arrivals;
    // both must match the calls.
    EXPECT_EQ(*journal, names);
    auto received = server.received();
    ASSERT_EQ(received.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(received[i].path, "/work/" + names[i]);
        EXPECT_EQ(recorders[i]->events,
                  (std::vector<std::string>{"started", "headers 200", "completed 200"}));
        EXPECT_EQ(recorders[i]->response->body, "done " + std::to_string(i));
        EXPECT_FALSE(recorders[i]->offMain);
    }
}

TEST_F(RequestQueueTest, SendsTheTwoHeaderFieldsExactlyAndInOrder) {
    nettest::RawCaptureServer capture;
    net::RequestQueue queue;
    auto recorder = send(queue, businessPost(capture.url("/Api/Mobile/Action"), R"({"Content":"abc"})"));
    ASSERT_TRUE(allDone());
    ASSERT_TRUE(recorder->response);
    std::string raw = capture.rawRequest();
    // rfind from position 0 matches only at the start, so this checks the request line.
    EXPECT_EQ(raw.rfind("POST /Api/Mobile/Action HTTP/1.1\r\n", 0), 0u) << raw;
    // The leading line break ties the match to the start of a header line, and the trailing one to
    // the end of its value.
    std::string contentType = std::string("\r\nContent-Type: ") + kContentType + "\r\n";
    std::string accept = std::string("\r\nAccept: ") + kAccept + "\r\n";
    ASSERT_NE(raw.find(contentType), std::string::npos) << raw;
    ASSERT_NE(raw.find(accept), std::string::npos) << raw;
    EXPECT_LT(raw.find(contentType), raw.find(accept));
    auto occurrences = [&](const std::string& text) {
        std::size_t count = 0;
        // Moves on by one character after each match until none is left.
        for (std::size_t at = raw.find(text); at != std::string::npos; at = raw.find(text, at + 1)) ++count;
        return count;
    };
    EXPECT_EQ(occurrences("Content-Type:"), 1u);
    EXPECT_EQ(occurrences("Accept:"), 1u);
    // libcurl can add an Expect header to a POST by itself; it must not reach the wire.
    EXPECT_EQ(occurrences("Expect:"), 0u);
    // The 4 skips the blank line, so the rest is the body alone.
    EXPECT_EQ(raw.substr(raw.find("\r\n\r\n") + 4), R"({"Content":"abc"})");
}

TEST_F(RequestQueueTest, InactivityTimesOutWithTwoButSteadyProgressDoesNot) {
    net::RequestQueue queue;
    // Each request ends before the next is added, because a time-out would cancel the ones still
    // waiting.
    for (const char* path : {"/stall", "/stall-body", "/drip"}) {
        auto request = businessPost(server.url(path));
        request.timeoutSeconds = 0.5;
        send(queue, std::move(request));
        ASSERT_TRUE(allDone()) << path;
    }
    // The first two recorders belong to "/stall" and "/stall-body".
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(recorders[i]->error);
        EXPECT_EQ(recorders[i]->error->code, net::ErrorCode::TimedOut);
        EXPECT_EQ(recorders[i]->error->description, "The request timed out");
    }
    // The headers came in time, so the time-out also applies to a pause in the middle of the body.
    EXPECT_EQ(recorders[1]->events, (std::vector<std::string>{"started", "headers 200", "failed 2"}));
    // Ten bytes 100 ms apart take longer than the time-out in all, but never pause that long.
    ASSERT_TRUE(recorders[2]->response);
    EXPECT_EQ(recorders[2]->response->body, std::string(10, 'x'));
}

// A refused connection or an address that cannot be loaded: nothing reached a server, which the
// error says, so a write that failed so is known not to be done.
TEST_F(RequestQueueTest, RefusedConnectionFailsWithOneAndDetail) {
    net::RequestQueue queue;
    auto url = *net::URL::fromString("http://127.0.0.1:" + std::to_string(nettest::closedPort()) + "/Api/x");
    auto recorder = send(queue, businessPost(url));
    ASSERT_TRUE(allDone());
    // "started" comes even though no connection is made, and no headers event follows.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"started", "failed 1"}));
    EXPECT_EQ(recorder->error->description, "Could not connect to the server");
    EXPECT_EQ(recorder->error->detail.at("url"), url.absoluteString());
    EXPECT_FALSE(recorder->error->detail.at("reason").empty());
    EXPECT_TRUE(recorder->error->nothingSent);
    // A default-made URL has no address to connect to, yet it is reported with the same code as a
    // refused connection.
    auto noAddress = send(queue, businessPost(net::URL()));
    ASSERT_TRUE(allDone());
    EXPECT_EQ(noAddress->error->code, net::ErrorCode::ConnectionFailure);
    EXPECT_TRUE(noAddress->error->nothingSent);
}

TEST_F(RequestQueueTest, TransportFailureCancelsTheWaitingRequestsAndLaterOnesGoOut) {
    net::RequestQueue queue;
    auto stalled = businessPost(server.url("/stall"));
    stalled.timeoutSeconds = 0.3;
    auto first = send(queue, std::move(stalled), "first");
    auto second = send(queue, businessPost(server.url("/work/second")), "second");
    auto third = send(queue, businessPost(server.url("/work/third")), "third");
    // The count includes the running request: one running and two waiting make 3.
    EXPECT_EQ(queue.pendingCount(), 3u);
    ASSERT_TRUE(allDone());
    EXPECT_EQ(queue.pendingCount(), 0u);  // failed and cancelled requests count as ended
    // The failed request ends first, then the waiting ones in the order they were added.
    EXPECT_EQ(*journal, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(first->error->code, net::ErrorCode::TimedOut);
    // The server had the first one; the others never left.
    EXPECT_FALSE(first->error->nothingSent);
    for (const auto& cancelled : {second, third}) {
        // There is no "started" event: a request cancelled while waiting reports its failure
        // alone.
        EXPECT_EQ(cancelled->events, (std::vector<std::string>{"failed 4"}));
        EXPECT_EQ(cancelled->error->description, "The request was cancelled");
        EXPECT_TRUE(cancelled->error->nothingSent);
    }
    EXPECT_EQ(server.received().size(), 1u);

    // The failure empties the queue but does not close it; a request added afterwards is sent as
    // usual.
    auto later = send(queue, businessPost(server.url("/work/later")));
    ASSERT_TRUE(allDone());
    ASSERT_TRUE(later->response);
    EXPECT_EQ(later->response->body, "done later");
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST_F(RequestQueueTest, EveryHttpStatusIsACompletionAndCancelsNothing) {
    net::RequestQueue queue;
    for (int status : {200, 204, 404, 500, 503})
        send(queue, businessPost(server.url("/status/" + std::to_string(status))));
    // Waits behind all five statuses; if one of them counted as a transport failure, this would
    // end as cancelled.
    auto after = send(queue, businessPost(server.url("/work/after")));
    ASSERT_TRUE(allDone());
    int i = 0;
    for (int status : {200, 204, 404, 500, 503}) {
        // Recorders are in call order, so the index keeps step with the list of statuses.
        const auto& recorder = recorders[i++];
        ASSERT_TRUE(recorder->response) << status;
        EXPECT_EQ(recorder->response->status, status);
        // A 204 answer has no body by definition, so the text is expected for the other statuses
        // only.
        EXPECT_EQ(recorder->response->body, status == 204 ? "" : "status " + std::to_string(status));
    }
    EXPECT_TRUE(after->response);
}

TEST_F(RequestQueueTest, FollowsRedirectsReportingEachHop) {
    struct Case {
        int status;
        const char* finalMethod;
        const char* finalBody;
    };
    // After 301, 302 and 303 the POST turns into a GET without a body; 307 and 308 repeat the
    // method and the payload.
    const Case cases[] = {
        {301, "GET", ""},         {302, "GET", ""},         {303, "GET", ""},
        {307, "POST", "payload"}, {308, "POST", "payload"},
    };
    net::RequestQueue queue;
    for (const auto& c : cases) {
        auto recorder = send(
            queue, businessPost(server.url("/redirect/" + std::to_string(c.status) + "/final"), "payload"));
        // Waiting inside the loop makes the last recorded request below the final hop of this very
        // case.
        ASSERT_TRUE(allDone());
        std::string finalURL = server.url("/final").absoluteString();
        EXPECT_EQ(recorder->events,
                  (std::vector<std::string>{"started", "headers " + std::to_string(c.status),
                                            "redirected " + finalURL, "headers 200", "completed 200"}));
        ASSERT_TRUE(recorder->response);
        // The response carries the address it finally came from, not the one first asked for.
        EXPECT_EQ(recorder->response->url.absoluteString(), finalURL);
        const auto last = server.received().back();
        EXPECT_EQ(last.path, "/final");
        EXPECT_EQ(last.method, c.finalMethod) << c.status;
        EXPECT_EQ(last.body, c.finalBody) << c.status;
    }
    // This route redirects to itself, so only the client's own limit on redirects ends the
    // request.
    auto loop = send(queue, businessPost(server.url("/loop")));
    ASSERT_TRUE(allDone());
    ASSERT_TRUE(loop->error);
    EXPECT_EQ(loop->error->code, net::ErrorCode::ConnectionFailure);
    EXPECT_EQ(loop->error->detail.at("reason"), "too many redirects");
}

TEST_F(RequestQueueTest, DestroyingAQueueAbortsItsRunningRequestQuietly) {
    // Held by pointer so that the test can destroy the queue while a request is running.
    auto queue = std::make_unique<net::RequestQueue>();
    auto running = send(*queue, businessPost(server.url("/stall")));
    auto waiting = send(*queue, businessPost(server.url("/work/never")));
    // Makes sure the first request is at the server, so the reset hits one running and one waiting
    // request.
    ASSERT_TRUE(runUntil([&] { return !server.received().empty(); }));
    queue.reset();
    // Lets any callback already on its way arrive, so that the checks below would notice it.
    runUntilIdle();
    EXPECT_FALSE(running->done());
    EXPECT_FALSE(waiting->done());
    // The waiting request never reached the server.
    EXPECT_EQ(server.received().size(), 1u);
}

// At exit the shared queue and client stop their workers, with a request still on the wire,
// and the process ends normally instead of hanging or crashing in teardown.
TEST(RequestQueueExitTest, TheProcessExitsCleanlyWithRequestsInFlight) {
    // In this style the child process starts the test program anew instead of going on from a bare
    // fork, so threads started by earlier tests cannot disturb it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child waits for two connections, one from the shared queue and one from the shared
    // client, so both have begun their work before it exits. An exit code of 0 shows that teardown
    // ended normally.
    EXPECT_EXIT(
        {
            // A listener that never answers: connections wait in its backlog.
            int port = 0;
            int listener = nettest::bindLoopbackSocket(port);
            ::listen(listener, 4);
            auto url = *net::URL::fromString("http://127.0.0.1:" + std::to_string(port) + "/");
            net::RequestQueue::shared().add(businessPost(url), {});
            net::HttpClient::shared().send(net::Request(url), {});
            for (int connected = 0; connected < 2; ++connected) ::close(::accept(listener, nullptr, nullptr));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
