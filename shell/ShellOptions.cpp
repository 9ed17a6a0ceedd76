/*
 * Turns the command line into a ShellOptions in two stages. A loop reads the arguments in order,
 * stores each option and stops at the first unknown flag or bad value. Rules between options are
 * checked after the loop, so the order of the flags does not matter to them. A failure at either
 * stage returns none with error filled in.
 */
#include "shell/ShellOptions.h"

#include <cmath>
#include <cstdlib>

namespace ravo::shell {

namespace {

// strtod has to consume the whole text: "2x" stops at the x and is refused, as are zero,
// negatives, infinity and NaN. Exponents are accepted, so "1e3" is 1000.
std::optional<double> positiveNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(value) || value <= 0) return std::nullopt;
    return value;
}

// "375x667": whole points, each side 100 to 4096.
bool parseScreen(const std::string& text, ShellOptions& options) {
    // The split is at the first x: "375x667x2" leaves "667x2" as the height, which positiveNumber
    // refuses.
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    const auto width = positiveNumber(text.substr(0, x));
    const auto height = positiveNumber(text.substr(x + 1));
    auto fits = [](const std::optional<double>& side) {
        // Comparing with floor keeps whole numbers: 375.0 passes, 375.5 does not. The optional is
        // tested first, so a side that did not parse is not dereferenced.
        return side && *side == std::floor(*side) && *side >= 100 && *side <= 4096;
    };
    // Both sides are checked before either is stored, so a refused size leaves options untouched.
    if (!fits(width) || !fits(height)) return false;
    options.screenWidth = *width;
    options.screenHeight = *height;
    return true;
}

}  // namespace

const char* ShellOptions::usage() {
    return "usage: ravo [--gallery] [--api URL] [--home DIR] [--screen WxH] [--system-version V] [--scale "
           "S] [--photos DIR]\n"
           "       ravo [--headless] --tour FILE --shots DIR [--timed [--floor]] [--step-deadline S] "
           "[options]\n"
           "       ravo [--headless] --first-frame-only [--shots DIR] [options]\n";
}

std::optional<ShellOptions> ShellOptions::parse(const std::vector<std::string>& arguments,
                                                std::string& error) {
    ShellOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // Bound before value() moves i, so flag still names the option in the error texts below.
        const std::string& flag = arguments[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= arguments.size()) return std::nullopt;
            // Moving i here keeps the loop from reading the value as a flag. Whatever follows is
            // taken, even text that starts with dashes: "--tour --shots" makes "--shots" the tour
            // file.
            return arguments[++i];
        };
        if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--first-frame-only") {
            options.firstFrameOnly = true;
        } else if (flag == "--timed") {
            options.timed = true;
        } else if (flag == "--floor") {
            options.floor = true;
        } else if (flag == "--gallery") {
            options.gallery = true;
        } else if (flag == "--help" || flag == "-h") {
            options.help = true;
        } else if (flag == "--tour" || flag == "--shots" || flag == "--home" || flag == "--api" ||
                   flag == "--screen" || flag == "--system-version" || flag == "--scale" ||
                   flag == "--photos" || flag == "--step-deadline") {
            const auto text = value();
            // An empty argument is refused like a missing one, so the branches below can rely on
            // non-empty text.
            if (!text || text->empty()) {
                error = flag + " needs a value";
                return std::nullopt;
            }
            if (flag == "--tour") {
                options.tourFile = *text;
            } else if (flag == "--shots") {
                options.shotsDir = *text;
            } else if (flag == "--home") {
                options.home = *text;
            } else if (flag == "--api") {
                options.apiUrl = *text;
            } else if (flag == "--photos") {
                options.photosDir = *text;
            } else if (flag == "--system-version") {
                options.systemVersion = *text;
            } else if (flag == "--step-deadline") {
                options.stepDeadline = positiveNumber(*text);
                if (!options.stepDeadline) {
                    error = "--step-deadline takes seconds above 0, not \"" + *text + "\"";
                    return std::nullopt;
                }
            } else if (flag == "--screen") {
                if (!parseScreen(*text, options)) {
                    error =
                        "--screen takes WIDTHxHEIGHT in whole points (100 to 4096), not \"" + *text + "\"";
                    return std::nullopt;
                }
            } else {
                // Of the flags that take a value, --scale is the one without a test of its own and
                // lands here. A new flag added to the list above needs its own branch before this
                // one, or its value would be read as a scale.
                options.scale = positiveNumber(*text);
                if (!options.scale || *options.scale > 4) {
                    error = "--scale takes a number above 0, at most 4, not \"" + *text + "\"";
                    return std::nullopt;
                }
            }
        } else {
            error = "unknown argument \"" + flag + "\"";
            return std::nullopt;
        }
    }
    // Help skips the rules below, so "--headless --help" succeeds. A bad argument before or after
    // --help still fails in the loop.
    if (options.help) return options;
    // A tour or a first-frame run has no window in any case.
    options.headless = options.headless || options.tourFile || options.firstFrameOnly;
    // headless now also covers tours and first-frame runs, so this catches a --headless given with
    // neither.
    if (options.headless && !options.tourFile && !options.firstFrameOnly) {
        error = "--headless needs --tour FILE or --first-frame-only";
    } else if (options.timed && !options.tourFile) {
        error = "--timed needs --tour FILE";
    } else if (options.stepDeadline && !options.tourFile) {
        error = "--step-deadline needs --tour FILE";
    } else if (options.floor && !options.timed) {
        // The first broken rule supplies the message. --timed without a tour was answered above,
        // so in accepted options floor implies timed, and timed implies a tour file.
        error = "--floor needs --timed";
    } else if (options.tourFile && !options.shotsDir) {
        error = "--tour needs --shots DIR";
    } else if (options.tourFile && options.firstFrameOnly) {
        error = "--tour and --first-frame-only exclude each other";
    } else {
        return options;
    }
    // Reached with error set by one of the branches above.
    return std::nullopt;
}

}  // namespace ravo::shell
