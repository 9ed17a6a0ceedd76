/*
 * Calls the app's event hooks and reads back what the sdk recorder kept. Absent names must be
 * recorded as absent, not dropped or turned into empty texts, and no call may write to the log.
 */
#include <gtest/gtest.h>

#include "foundation/EventHooks.h"
#include "sdk/EventHooks.h"
#include "support/PlatformTest.h"

namespace {

class EventHooksTest : public ravo::test::PlatformTest {
protected:
    // The recorder is static and outlives a test, so it is emptied before and after each one.
    // Recording is switched on after the reset, so that the reset cannot undo it.
    void SetUp() override {
        PlatformTest::SetUp();
        sdk::EventHooks::reset();
        sdk::EventHooks::setRecording(true);
    }
    void TearDown() override {
        sdk::EventHooks::reset();
        PlatformTest::TearDown();
    }
};

TEST_F(EventHooksTest, HooksOnlyRecordTheirArguments) {
    ravo::sendViewNameWithName("首页->邮轮产品页");
    ravo::sendViewNameWithName(std::nullopt);
    ravo::sendEventWithName("立即预订", "产品页");
    ravo::sendEventWithName(std::nullopt, std::nullopt);
    ravo::shareWithText("分享", nullptr, "https://m.example.test/p/1");
    ravo::shareWithText(std::nullopt, nullptr, std::nullopt);

    using Names = std::vector<std::optional<std::string>>;
    EXPECT_EQ(sdk::EventHooks::viewNames(), (Names{"首页->邮轮产品页", std::nullopt}));
    EXPECT_EQ(sdk::EventHooks::events(),
              (std::vector<sdk::EventHooks::Event>{{"立即预订", "产品页"}, {std::nullopt, std::nullopt}}));
    ASSERT_EQ(sdk::EventHooks::shares().size(), 2u);
    EXPECT_EQ(sdk::EventHooks::shares()[0].url, "https://m.example.test/p/1");
    EXPECT_TRUE(logs().lines().empty());
}

}  // namespace
