/*
 * Builds the app's settings from defaults and RAVO_* environment variables and holds the one
 * instance in force. That instance lives in installed(), which fills it from the environment on
 * first use; current() hands out a reference to it, while install() and reset() assign into the
 * same object.
 */
#include "foundation/Settings.h"

#include <cstdlib>
#include <optional>

#include "sys/NumberScan.h"

namespace ravo {
namespace {

std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset, so it cannot blank out a default.
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

void overrideFrom(const char* name, std::string& field) {
    if (auto value = environment(name)) field = *value;
}

Settings& installed() {
    // Built on the first call, whichever method makes it; later changes to the environment show
    // only after reset().
    static Settings settings = Settings::fromEnvironment();
    return settings;
}

}  // namespace

const Settings& Settings::current() {
    return installed();
}

void Settings::install(const Settings& settings) {
    // Copies into the shared object, so references obtained earlier from current() see the new
    // values.
    installed() = settings;
}

void Settings::reset() {
    installed() = fromEnvironment();
}

Settings Settings::fromEnvironment() {
    Settings s;
    overrideFrom("RAVO_API_BASE", s.businessApiBase);
    overrideFrom("RAVO_PAY_HOST", s.payHost);
    overrideFrom("RAVO_PAY_HOST_SSL", s.payHostSsl);
    overrideFrom("RAVO_BOOKING_WEB_HOST", s.bookingWebHost);
    overrideFrom("RAVO_BOOKING_WEB_BASE", s.bookingWebBase);
    overrideFrom("RAVO_MAIN_WEB_HOST", s.mainWebHost);
    overrideFrom("RAVO_MAIN_WEB_BASE", s.mainWebBase);
    overrideFrom("RAVO_WEB_SITE_HOST", s.webSiteHost);
    overrideFrom("RAVO_MOBILE_WEB_HOST", s.mobileWebHost);
    overrideFrom("RAVO_PAY_WEB_HOST", s.payWebHost);
    overrideFrom("RAVO_TOUR_SHARE_HOST", s.tourShareHost);
    overrideFrom("RAVO_WECHAT_API_BASE", s.weChatApiBase);
    overrideFrom("RAVO_COOKIE_DOMAIN", s.cookieDomain);
    overrideFrom("RAVO_DES_KEY_BUSINESS", s.desKeyBusiness);
    overrideFrom("RAVO_DES_KEY_PAY", s.desKeyPay);
    overrideFrom("RAVO_DES_KEY_WEB", s.desKeyWeb);
    overrideFrom("RAVO_KEYCHAIN_DEVICE_ID", s.deviceIdKeychainService);
    overrideFrom("RAVO_KEYCHAIN_LOGIN", s.loginKeychainService);
    overrideFrom("RAVO_HOTLINE", s.hotline);
    overrideFrom("RAVO_WEIBO_URL", s.weiboPageUrl);
    overrideFrom("RAVO_APP_STORE_URL", s.appStoreUrl);
    if (auto timeout = environment("RAVO_REQUEST_TIMEOUT")) {
        const double seconds = sys::doubleValue(*timeout);
        // "0" or "-5" leaves the default of 10 seconds in place.
        if (seconds > 0) s.requestTimeoutSeconds = seconds;
    }
    return s;
}

}  // namespace ravo
