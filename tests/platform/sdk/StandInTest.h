#pragma once

#include "sdk/StandIns.h"
#include "support/PlatformTest.h"

namespace sdktest {

// Every stand-in back to its defaults before and after each test.
class StandInTest : public ravo::test::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        sdk::resetStandIns();
    }
    void TearDown() override {
        sdk::resetStandIns();
        PlatformTest::TearDown();
    }
};

}  // namespace sdktest
