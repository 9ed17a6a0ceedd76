/*
 * Builds the cipher keys from environment variables, each with a built-in default.
 */
#include "devserver/DesKeys.h"

#include <cstdlib>

namespace devserver {

namespace {

std::string fromEnv(const char* name, const char* fallback) {
    // An empty variable counts as unset, so it too gives the fallback.
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

}  // namespace

DesKeys DesKeys::fromEnvironment() {
    return {fromEnv("RAVO_DES_KEY_BUSINESS", kDefaultBusiness), fromEnv("RAVO_DES_KEY_PAY", kDefaultPay),
            fromEnv("RAVO_DES_KEY_WEB", kDefaultWeb)};
}

}  // namespace devserver
