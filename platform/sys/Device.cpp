#include "sys/Device.h"

#include <cstdlib>
#include <mutex>

namespace sys {

namespace {

std::mutex gMutex;
DeviceFacts gFacts;

}  // namespace

const DeviceFacts& Device::facts() {
    std::lock_guard lock(gMutex);
    return gFacts;
}

void Device::setFacts(const DeviceFacts& facts) {
    std::lock_guard lock(gMutex);
    gFacts = facts;
}

void Device::resetFacts() { setFacts(DeviceFacts{}); }

int Device::majorVersion() {
    const std::string& v = facts().systemVersion;
    return std::atoi(v.substr(0, v.find('.')).c_str());
}

double Device::versionNumber() { return std::strtod(facts().systemVersion.c_str(), nullptr); }

bool Device::isPad() { return facts().idiom == Idiom::Pad; }

}  // namespace sys
