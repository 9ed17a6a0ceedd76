#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gfx/Color.h"

namespace kit {
class ApplicationDelegate;
}

namespace ravo {

// Small application-wide helpers: the app delegate, today's date, random colours and the
// conversions between the GCJ-02 and BD-09 map coordinate systems.
class Tool {
public:
    static std::shared_ptr<kit::ApplicationDelegate> getAppDelegate();

    // Today as "yyyy-MM-dd" in the device's locale and time zone.
    static std::string getCuttentDate();

    // An opaque colour whose components are each getRandomNumber(50, 255) / 255.
    static gfx::Color randomColor();
    // A uniformly drawn whole number from `from` to `to` inclusive (crypto::Random::shared()).
    // Arguments given the wrong way round are taken as the same range.
    static std::int32_t getRandomNumber(std::int32_t from, std::int32_t to);

    // "%lf,%lf" of the BD-09 latitude and longitude of a GCJ-02 position.
    static std::string bd_encrypt(double gg_lat, double gg_lon);
    // "%lf,%lf" of the GCJ-02 latitude and longitude of a BD-09 position.
    static std::string gd_decrypt(double bd_lat, double bd_lon);
};

}  // namespace ravo
