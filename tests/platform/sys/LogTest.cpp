/*
 * Checks that log lines are captured per stream in the order they were written, whichever thread
 * wrote them, and that a nested capture diverts them only while it lives.
 */
#include <thread>

#include "support/PlatformTest.h"
#include "sys/Log.h"

namespace {

using ravo::test::PlatformTest;

TEST_F(PlatformTest, LogLinesReachTheCaptureByStreamInOrder) {
    sys::Log::system("Unresolved error x, y");
    sys::Log::out("Error: sysctl, take 1");
    std::thread worker([] { sys::Log::system("from a worker"); });
    // Joined before the lines are read, so the worker's line is certain to be there, and second.
    worker.join();
    EXPECT_EQ(logs().lines(sys::LogStream::System),
              (std::vector<std::string>{"Unresolved error x, y", "from a worker"}));
    EXPECT_EQ(logs().lines(sys::LogStream::Stdout), (std::vector<std::string>{"Error: sysctl, take 1"}));
    EXPECT_TRUE(logs().contains(sys::LogStream::System, "Unresolved"));
    EXPECT_FALSE(logs().contains(sys::LogStream::Stdout, "Unresolved"));
}

TEST_F(PlatformTest, NestedCaptureTakesTheLinesUntilItEnds) {
    {
        sys::LogCapture inner;
        sys::Log::system("inner");
        EXPECT_EQ(inner.lines().size(), 1u);
    }
    sys::Log::system("outer");
    // "inner" is absent because the nested capture took it.
    EXPECT_EQ(logs().lines(sys::LogStream::System), (std::vector<std::string>{"outer"}));
}

}  // namespace
