#pragma once

#include "api/RVClient.h"
#include "api/mmDAO.h"
#include "support/PlatformTest.h"

namespace ravo::test {

// PlatformTest with a new session and the app's object store opened in the test's home, as
// start-up opens it. relaunch() drops both, as a new process would find them, and opens again.
class StoreFixture : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        relaunch();
    }
    void TearDown() override {
        runUntilIdle();
        RVClient::resetSharedInstance();
        mmDAO::resetInstance();
        PlatformTest::TearDown();
    }
    void relaunch() {
        runUntilIdle();
        RVClient::resetSharedInstance();
        mmDAO::resetInstance();
        const auto error = mmDAO::instance()->setupEnvModel("RavoDB", "RavoDB.sqlite");
        ASSERT_FALSE(error) << error->message;
    }
    std::filesystem::path storeFile() const { return home() / "Documents" / "RavoDB.sqlite"; }
};

}  // namespace ravo::test
