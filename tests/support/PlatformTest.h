#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "sys/Clock.h"

namespace ravo::test {

// Base fixture for every test: a fresh manual clock, an empty main run loop and a
// temporary folder removed afterwards. Layers above extend it (app home, fixture server).
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs posted work until nothing is left.
    void runUntilIdle();
    // Moves the clock forward, running what falls due on the way.
    void advance(double seconds);
    // Runs the loop until `condition` holds (for replies from worker threads).
    bool runUntil(const std::function<bool()>& condition, double realTimeoutSeconds = 10.0);

    sys::ManualClock& clock() { return *clock_; }
    const std::filesystem::path& tempDir() const { return tempDir_; }

private:
    std::shared_ptr<sys::ManualClock> clock_;
    std::filesystem::path tempDir_;
};

}  // namespace ravo::test
