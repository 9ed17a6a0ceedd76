/*
 * Supplies the app delegate, today's date, random numbers and colours, and two map conversions.
 * The conversions share kXPi and latitudeLongitude() and mirror each other; randomColor() draws
 * its components through getRandomNumber().
 */
#include "foundation/Tool.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

#include "crypto/Random.h"
#include "foundation/DateTexts.h"
#include "kit/Application.h"

namespace ravo {

namespace {

// Turns degrees into radians times 3000, so the sine and cosine corrections below repeat every 360
// / 3000 = 0.12 degrees.
constexpr double kXPi = std::numbers::pi * 3000.0 / 180.0;

std::string latitudeLongitude(double latitude, double longitude) {
    // "%lf" of the largest doubles takes over 300 characters each.
    char text[720];
    std::snprintf(text, sizeof text, "%lf,%lf", latitude, longitude);
    return text;
}

}  // namespace

std::shared_ptr<kit::ApplicationDelegate> Tool::getAppDelegate() {
    return kit::Application::shared().delegate();
}

std::string Tool::getCuttentDate() {
    return dateToNOW();
}

gfx::Color Tool::randomColor() {
    const auto component = [] { return getRandomNumber(50, 255) / 255.0; };
    // Separate statements fix the order of the draws; as function arguments their order would be
    // unspecified.
    const double red = component();
    const double green = component();
    const double blue = component();
    return gfx::Color(red, green, blue, 1.0);
}

std::int32_t Tool::getRandomNumber(std::int32_t from, std::int32_t to) {
    if (from > to) std::swap(from, to);
    const std::uint32_t r = crypto::Random::shared().next32();
    // Unsigned 32-bit arithmetic; the whole 32-bit range wraps the span to 0.
    const std::uint32_t span = static_cast<std::uint32_t>(to) - static_cast<std::uint32_t>(from) + 1u;
    // For -3 to 3 the span is 7 and the offset 0 to 6. A span of 0 must not reach %, and r itself
    // then covers the full range.
    const std::uint32_t offset = span == 0 ? r : r % span;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(from) + offset);
}

std::string Tool::bd_encrypt(double gg_lat, double gg_lon) {
    const double x = gg_lon;
    const double y = gg_lat;
    const double z = std::sqrt(x * x + y * y) + 0.00002 * std::sin(y * kXPi);
    const double theta = std::atan2(y, x) + 0.000003 * std::cos(x * kXPi);
    return latitudeLongitude(z * std::sin(theta) + 0.006, z * std::cos(theta) + 0.0065);
}

std::string Tool::gd_decrypt(double bd_lat, double bd_lon) {
    // Takes off the constants that bd_encrypt() adds last. The corrections are then computed from
    // the shifted position, not the original one, so a round trip is close but not exact.
    const double x = bd_lon - 0.0065;
    const double y = bd_lat - 0.006;
    const double z = std::sqrt(x * x + y * y) - 0.00002 * std::sin(y * kXPi);
    const double theta = std::atan2(y, x) - 0.000003 * std::cos(x * kXPi);
    return latitudeLongitude(z * std::sin(theta), z * std::cos(theta));
}

}  // namespace ravo
