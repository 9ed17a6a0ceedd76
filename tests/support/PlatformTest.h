#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "sys/Clock.h"
#include "sys/Log.h"

namespace ravo::test {

// Base fixture for every test: a fresh manual clock, an empty main run loop, a temporary
// folder removed afterwards with the app home inside it, default device facts (time zone
// Asia/Shanghai, locale zh_CN, a fixed "en0" address 02:52:41:56:4F:01), the default bundle,
// a network that reads as reachable, a keychain that accepts writes and a log capture that
// keeps every line written. (Notification observers need no reset: they end with their
// tokens.) Layers above extend it (fixture server).
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs posted work until nothing is left.
    void runUntilIdle();
    // Moves the clock forward, running what falls due on the way.
    void advance(double seconds);
    // Runs the loop until `condition` holds (for replies from worker threads). The time limit only
    // ends a hung test: a machine whose cores are shared may take long over a page or a reply.
    bool runUntil(const std::function<bool()>& condition, double realTimeoutSeconds = 60.0);

    sys::ManualClock& clock() { return *clock_; }
    const std::filesystem::path& tempDir() const { return tempDir_; }
    // The app home of this test (tempDir()/"home").
    std::filesystem::path home() const { return tempDir_ / "home"; }
    // Every line written to the system log and the standard output during the test.
    const sys::LogCapture& logs() const { return *logs_; }
    sys::LogCapture& logs() { return *logs_; }

private:
    std::shared_ptr<sys::ManualClock> clock_;
    std::filesystem::path tempDir_;
    std::unique_ptr<sys::LogCapture> logs_;
};

}  // namespace ravo::test
