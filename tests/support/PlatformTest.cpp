/*
 * Puts process-wide state (run loop, device, bundle, network, keychain, clock, app home) into a
 * known condition before each test. SetUp adopts the current thread as the main loop's, so later
 * loop calls belong on the test's thread. A fixture that overrides SetUp or TearDown has to call
 * these too.
 */
#include "support/PlatformTest.h"

#include <unistd.h>

#include <random>

#include "sys/AppDirectories.h"
#include "sys/Bundle.h"
#include "sys/Device.h"
#include "sys/Keychain.h"
#include "sys/Reachability.h"
#include "sys/RunLoop.h"

namespace ravo::test {

void PlatformTest::SetUp() {
    sys::RunLoop::main().adoptCurrentThread();
    sys::RunLoop::main().reset();
    sys::DeviceFacts facts;
    facts.timeZone = "Asia/Shanghai";
    facts.hardwareAddress = {{0x02, 0x52, 0x41, 0x56, 0x4F, 0x01}};
    sys::Device::setFacts(facts);
    sys::Bundle::reset();
    sys::Reachability::setOverride(true);
    sys::Keychain::setFailWrites(false);
    sys::Keychain::setBackend(sys::KeychainBackend::Files);
    logs_ = std::make_unique<sys::LogCapture>();
    clock_ = std::make_shared<sys::ManualClock>();
    sys::Clock::install(clock_);
    std::random_device rd;
    // The process id and a random number keep test processes running side by side out of each
    // other's folders.
    tempDir_ = std::filesystem::temp_directory_path() /
               ("ravo-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(tempDir_);
    sys::AppDirectories::setHome(home());
}

void PlatformTest::TearDown() {
    // Remaining work runs while the log capture and the folder still exist.
    sys::RunLoop::main().runUntilIdle();
    sys::RunLoop::main().reset();
    logs_.reset();
    std::error_code ec;
    // With an error code, a failed removal does not throw out of TearDown.
    std::filesystem::remove_all(tempDir_, ec);
}

void PlatformTest::runUntilIdle() { sys::RunLoop::main().runUntilIdle(); }

void PlatformTest::advance(double seconds) { sys::RunLoop::main().advance(seconds); }

bool PlatformTest::runUntil(const std::function<bool()>& condition, double realTimeoutSeconds) {
    return sys::RunLoop::main().runUntil(condition, realTimeoutSeconds);
}

}  // namespace ravo::test
