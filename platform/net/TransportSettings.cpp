#include "net/TransportSettings.h"

#include <mutex>

namespace net {

namespace {

struct Installed {
    std::mutex mutex;
    TransportSettings settings;
};

// Never destroyed: request workers read it until they are stopped at exit.
Installed& installed() {
    static auto* value = new Installed();
    return *value;
}

}  // namespace

TransportSettings TransportSettings::current() {
    auto& value = installed();
    std::lock_guard lock(value.mutex);
    return value.settings;
}

void TransportSettings::install(const TransportSettings& settings) {
    auto& value = installed();
    std::lock_guard lock(value.mutex);
    value.settings = settings;
}

}  // namespace net
