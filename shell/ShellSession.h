#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "shell/FaultInjector.h"
#include "shell/ServerAddresses.h"
#include "shell/ShellOptions.h"

namespace devserver {
class DevServer;
}

namespace kit {
class ApplicationDelegate;
}

namespace sys {
class ManualClock;
}

namespace ravo::shell {

// The shell's start-up: the main thread, the clock (the real one in a window; a manual one
// headless, so tours come out the same every run), the device facts, the app home, the fixture
// servers (embedded on loopback, every role on a port of its own, unless an address is given),
// the settings pointed at them, the SDK stand-ins, then the app through the entry point the
// tests use, or the kit gallery. Ending the session stops the servers, closes the app's windows
// and removes a temporary home.
class ShellSession {
public:
    explicit ShellSession(ShellOptions options);
    ~ShellSession();
    ShellSession(const ShellSession&) = delete;
    ShellSession& operator=(const ShellSession&) = delete;

    // False with error() when the home, the servers or the address cannot be set up.
    bool start();

    // Where the headless clock starts: a fixed moment, so tours come out the same every run;
    // under `--api` the wall clock, since servers of one's own check time stamps against theirs.
    static double headlessClockStart(const ShellOptions& options);
    const std::string& error() const { return error_; }

    const ShellOptions& options() const { return options_; }
    // Pixels per point of the pictures: the option, else 1 in a window and the device's headless.
    double scale() const;
    const std::filesystem::path& home() const { return home_; }
    const ServerAddresses& addresses() const { return addresses_; }
    // The embedded fixture server; none when the app talks to servers of its own (`--api`).
    // Loses replies on the fixture server the app's business API is.
    FaultInjector faultInjector() const;

private:
    bool setUpHome();
    bool setUpServers();
    // Makes the client trust the embedded servers' certificate (kept in the app home).
    bool trustCertificate(const std::string& pem);

    ShellOptions options_;
    std::string error_;
    ServerAddresses addresses_;
    std::filesystem::path home_;
    bool temporaryHome_ = false;
    std::shared_ptr<sys::ManualClock> manualClock_;
    std::unique_ptr<devserver::DevServer> server_;
    std::shared_ptr<kit::ApplicationDelegate> delegate_;
};

}  // namespace ravo::shell
