#pragma once

#include <memory>
#include <optional>
#include <string>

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
    void openStore();

    std::unique_ptr<devserver::DevServer> server_;
};

}  // namespace ravo::test
