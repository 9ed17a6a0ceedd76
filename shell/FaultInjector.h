#pragma once

#include <string>

#include "shell/Tour.h"

namespace devserver {
class DevServer;
}

namespace ravo::shell {

// Asks the fixture server the app talks to for a lost reply: the embedded one directly, or one
// running on its own (given by --api or RAVO_API_BASE) through its control path.
class FaultInjector {
public:
    // `embedded` when the app's business API is the embedded server; otherwise `apiBase`, the
    // address the app uses for it.
    FaultInjector(devserver::DevServer* embedded, std::string apiBase)
        : embedded_(embedded), apiBase_(std::move(apiBase)) {}

    // Empty when the server took it, else why not.
    std::string drop(const TourDrop& drop) const;

private:
    std::string askOverControlPath(const TourDrop& drop) const;

    devserver::DevServer* embedded_;
    std::string apiBase_;
};

}  // namespace ravo::shell
