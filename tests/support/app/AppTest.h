#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "devserver/DevServer.h"
#include "support/PlatformTest.h"

namespace ravo::test {

// Base fixture of the app's tests: everything PlatformTest gives, plus the fixture servers
// started in-process on loopback (one port per role, dates from the test's manual clock), the
// settings pointed at them, a new session (RVClient) and the object store opened in the test's
// app home as start-up opens it. Requests go through the real shared serial queue.
class AppTest : public PlatformTest {
protected:
    void SetUp() override;
    void TearDown() override;

    devserver::DevServer& server() { return *server_; }
    // Lets a fixture change the servers' options before they start (TLS roles, whose certificate
    // the client then trusts).
    virtual void configureServer(devserver::DevServerOptions& options) {}

    // Runs posted work, then lays out and displays the windows.
    void settle();
    // Waits until every business request sent so far, and every request their replies (or the
    // layout after them) sent, is answered and its blocks have run.
    void settleRequests();
    // The parameters of every request the business server received for `action`, oldest first.
    std::vector<nlohmann::json> requestsTo(const std::string& action);
    // Holds back the reply to the next request sent for `action`: its blocks wait (and
    // settleRequests does not) until releaseReply runs them, at once. False when no reply is held.
    void holdReply(const std::string& action);
    bool releaseReply();

    // Sends the business requests to `base` (a relay in front of the business server) on kept-alive
    // connections, as the app does outside tests; sendBusinessDirect sends them to the business
    // server again, each on a new connection.
    void sendBusinessThrough(const std::string& base);
    void sendBusinessDirect();

    // A new launch of the app in the same home: the session and the object store are dropped
    // (what the old process held in memory is gone) and the store is opened again.
    void restartApp();

    // Signs in through the business API as the login screen does (password enciphered with the
    // business key, then the user info) and waits for it; false when either step failed.
    bool signIn(const std::string& userName = kDemoUser, const std::string& password = kDemoPassword);

    // The fixtures' demo user.
    static constexpr const char* kDemoUser = "ravo_demo";
    static constexpr const char* kDemoPassword = "ravo123";
    static constexpr const char* kDemoUserID = "10086";

private:
    void routeBusiness(const std::string& base, bool reuseConnections);
    void openStore();
    void countRequests();

    std::unique_ptr<devserver::DevServer> server_;
    // Business requests sent and not yet ended.
    std::shared_ptr<int> pending_ = std::make_shared<int>(0);
    struct Hold {
        std::string action;             // whose next reply to hold; empty: none
        std::function<void()> release;  // the held reply's blocks
    };
    std::shared_ptr<Hold> hold_ = std::make_shared<Hold>();
};

}  // namespace ravo::test
