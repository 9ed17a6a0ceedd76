/*
 * Checks that the analytics and event hooks store their calls in order while recording is on and
 * store nothing while it is off. The records are shared static state: the fixture switches
 * recording on before each test, and resetStandIns both empties the lists and switches it off
 * again. Absent arguments count as real calls and are recorded as such.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StandInTest.h"
#include "gfx/Image.h"
#include "sdk/Analytics.h"
#include "sdk/EventHooks.h"
#include "sdk/StandIns.h"
#include "sys/RunLoop.h"

namespace {

using sdk::Analytics;
using sdk::EventHooks;

class RecordingHooksTest : public sdktest::StandInTest {
protected:
    void SetUp() override {
        StandInTest::SetUp();
        Analytics::setRecording(true);
        EventHooks::setRecording(true);
    }
};

// Unless asked to record, the hooks keep nothing, so a long session does not grow with them.
TEST_F(RecordingHooksTest, NothingIsKeptUnlessRecordingIsAskedFor) {
    // Undoes the recording that SetUp has just switched on, so the calls below run in the default
    // state.
    sdk::resetStandIns();
    Analytics::beginLogPageView("线路列表页");
    EventHooks::sendEventWithName("线路列表页_比价", "线路列表页");
    EventHooks::sendViewNameWithName("启动页->首页");
    EventHooks::shareWithText("好线路", gfx::Image::blank(2, 2), std::nullopt);
    EXPECT_TRUE(Analytics::records().empty());
    EXPECT_TRUE(EventHooks::events().empty() && EventHooks::viewNames().empty() &&
                EventHooks::shares().empty());
}

TEST_F(RecordingHooksTest, AnalyticsRecordsPageBeginsAndEndsInOrderWithAbsentNames) {
    Analytics::beginLogPageView("线路列表页");
    Analytics::beginLogPageView(std::nullopt);
    Analytics::endLogPageView("线路列表页");
    Analytics::endLogPageView(std::nullopt);

    // Four calls must give four records: a page without a name is kept as nullopt, neither skipped
    // nor turned into an empty string, and begins are not paired with ends.
    EXPECT_EQ(Analytics::records(), (std::vector<Analytics::Record>{
                                        {Analytics::PageEvent::Begin, "线路列表页"},
                                        {Analytics::PageEvent::Begin, std::nullopt},
                                        {Analytics::PageEvent::End, "线路列表页"},
                                        {Analytics::PageEvent::End, std::nullopt},
                                    }));
    // Recording must be finished inside the call, so no task may be left waiting on the main loop.
    EXPECT_EQ(sys::RunLoop::main().pendingCount(), 0u) << "nothing is sent anywhere";
}

TEST_F(RecordingHooksTest, HooksRecordAnyArgumentsIncludingNone) {
    auto image = gfx::Image::blank(2, 2);
    EventHooks::sendEventWithName("线路列表页_比价", "线路列表页");
    EventHooks::sendEventWithName(std::nullopt, std::nullopt);
    EventHooks::sendViewNameWithName("启动页->首页->我的");
    EventHooks::sendViewNameWithName(std::nullopt);
    EventHooks::shareWithText("好线路", image, "http://m.example.com/p/1");
    // Text, image and address may all be missing at once, and the share still counts, which makes
    // two entries below.
    EventHooks::shareWithText(std::nullopt, nullptr, std::nullopt);

    EXPECT_EQ(EventHooks::events(), (std::vector<EventHooks::Event>{{"线路列表页_比价", "线路列表页"},
                                                                    {std::nullopt, std::nullopt}}));
    EXPECT_EQ(EventHooks::viewNames(),
              (std::vector<std::optional<std::string>>{"启动页->首页->我的", std::nullopt}));
    // Fatal on a mismatch, because the lines after it index both entries.
    ASSERT_EQ(EventHooks::shares().size(), 2u);
    EXPECT_EQ(EventHooks::shares()[0].image, image);
    EXPECT_EQ(EventHooks::shares()[0].url, "http://m.example.com/p/1");
    EXPECT_FALSE(EventHooks::shares()[1].text);

    // A reset must empty the lists of both classes, or records of one test would show up in the
    // next.
    sdk::resetStandIns();
    EXPECT_TRUE(EventHooks::events().empty() && EventHooks::shares().empty() && Analytics::records().empty());
}

}  // namespace
