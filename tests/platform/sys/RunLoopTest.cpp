/*
 * Drives the main run loop by hand: posting and scheduling only queue work, which runs when the
 * test calls runUntilIdle(), runUntil() or advance(). Delays follow the fixture's virtual clock,
 * so exact times can be checked without sleeping. The last test covers the serial queue, whose
 * tasks run off the main thread.
 */
#include "sys/RunLoop.h"

#include <atomic>
#include <thread>
#include <vector>

#include "support/PlatformTest.h"
#include "sys/SerialQueue.h"

namespace {

using ravo::test::PlatformTest;

class RunLoopTest : public PlatformTest {
protected:
    sys::RunLoop& loop = sys::RunLoop::main();
};

TEST_F(RunLoopTest, PostedWorkRunsLaterInOrderNeverInsideTheCaller) {
    std::vector<int> order;
    loop.post([&] {
        order.push_back(1);
        // Goes behind the 2 that is queued before the loop first turns, hence 1, 2, 3.
        loop.post([&] { order.push_back(3); });
    });
    loop.post([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    runUntilIdle();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(RunLoopTest, WorkPostedFromAnotherThreadRunsOnMain) {
    std::atomic<bool> ranOnMain{false};
    std::thread worker([&] { loop.post([&] { ranOnMain = loop.isMainThread(); }); });
    // The join proves only that the work is queued; it runs when this thread turns the loop below.
    worker.join();
    EXPECT_TRUE(runUntil([&] { return ranOnMain.load(); }));
}

TEST_F(RunLoopTest, DelaysFireAtTheirVirtualTimesInOrder) {
    std::vector<std::pair<int, double>> fired;
    double start = clock().now();
    // Scheduled ahead of the shorter delay to show that due time decides the order. Entries 2 and
    // 3 are due together at 2.0, so between them the order of scheduling decides.
    loop.postAfter(2.0, [&] { fired.push_back({2, clock().now() - start}); });
    loop.postAfter(0.1, [&] { fired.push_back({1, clock().now() - start}); });
    loop.postAfter(2.0, [&] { fired.push_back({3, clock().now() - start}); });
    advance(1.0);
    ASSERT_EQ(fired.size(), 1u);
    advance(1.0);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_NEAR(fired[0].second, 0.1, 1e-6);
    EXPECT_EQ(fired[1].first, 2);
    EXPECT_EQ(fired[2].first, 3);
    EXPECT_NEAR(fired[2].second, 2.0, 1e-6);
}

TEST_F(RunLoopTest, ZeroDelayRunsOnALaterTurn) {
    bool ran = false;
    loop.postAfter(0, [&] { ran = true; });
    EXPECT_FALSE(ran);
    runUntilIdle();
    EXPECT_TRUE(ran);
}

TEST_F(RunLoopTest, RepeatingTimerFiresEveryIntervalUntilInvalidated) {
    int ticks = 0;
    sys::Timer timer = loop.scheduleTimer(5.0, true, [&] { ++ticks; });
    advance(4.9);
    EXPECT_EQ(ticks, 0);
    // Brings the clock to 15.0, so one advance fires the ticks due at 5, 10 and 15, the last
    // exactly on its end.
    advance(10.1);
    EXPECT_EQ(ticks, 3);
    timer.invalidate();
    advance(20);
    EXPECT_EQ(ticks, 3);
}

TEST_F(RunLoopTest, DestroyedTimerNeverFires) {
    int ticks = 0;
    { sys::Timer timer = loop.scheduleTimer(1.0, true, [&] { ++ticks; }); }
    advance(5);
    EXPECT_EQ(ticks, 0);
}

TEST_F(RunLoopTest, TimerMayInvalidateItselfFromItsCallback) {
    int ticks = 0;
    // Declared first because the callback captures it by reference before it is assigned.
    sys::Timer timer;
    timer = loop.scheduleTimer(1.0, true, [&] {
        if (++ticks == 2) timer.invalidate();
    });
    advance(10);
    EXPECT_EQ(ticks, 2);
}

TEST_F(RunLoopTest, PendingDelayKeepsItsCapturesAlive) {
    auto target = std::make_shared<int>(7);
    std::weak_ptr<int> weak = target;
    int seen = 0;
    loop.postAfter(2.0, [target, &seen] { seen = *target; });
    // The queued closure now holds the only reference, and lets go of it after firing.
    target.reset();
    EXPECT_FALSE(weak.expired());
    advance(2.0);
    EXPECT_EQ(seen, 7);
    EXPECT_TRUE(weak.expired());
}

TEST_F(RunLoopTest, SerialQueueRunsTasksInOrderOffMain) {
    std::vector<int> order;
    std::atomic<bool> offMain{true};
    {
        // Leaving the block destroys the queue, which finishes all 50 tasks first. Tasks run one
        // at a time, so order needs no lock.
        sys::SerialQueue queue("test");
        for (int i = 0; i < 50; ++i) {
            queue.async([&, i] {
                if (loop.isMainThread()) offMain = false;
                order.push_back(i);
            });
        }
    }
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
    EXPECT_TRUE(offMain);
}

}  // namespace
