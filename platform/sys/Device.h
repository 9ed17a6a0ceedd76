#pragma once

#include <string>

namespace sys {

enum class Idiom { Unspecified, Phone, Pad };

// Facts about the device the app believes it runs on. All injectable: tests and the shell
// choose the screen, the system version and the model. The default is a 375 x 667 point
// phone at scale 2 with system version "10.2".
struct DeviceFacts {
    double screenWidth = 375;
    double screenHeight = 667;
    double scale = 2;
    std::string systemVersion = "10.2";
    Idiom idiom = Idiom::Phone;
    std::string model = "iPhone";
};

class Device {
public:
    static const DeviceFacts& facts();
    static void setFacts(const DeviceFacts& facts);
    static void resetFacts();  // back to the defaults

    // Integer before the first "." of the system version ("10.2" -> 10, "7.0.3" -> 7).
    static int majorVersion();
    // The whole version read as a decimal number ("7.0.3" -> 7.0, "6.1" -> 6.1).
    static double versionNumber();
    // An unspecified idiom counts as a phone.
    static bool isPad();
};

}  // namespace sys
