#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ravo::shell {

// What the command line asks of the ravo program (see usage()).
struct ShellOptions {
    // No window and no display: set by --headless, and implied by a tour or a first-frame run.
    bool headless = false;
    std::optional<std::filesystem::path> tourFile;
    std::optional<std::filesystem::path> shotsDir;
    // A tour timed for the benchmarks: each step settles on its own work (see TourPlayer).
    bool timed = false;
    // With --timed: the floor of a frame as well, one full-screen paint of the last frame (it
    // costs a second screenful of memory, so the cold benchmark leaves it out).
    bool floor = false;
    // With a tour: the real time a step may take to settle; none: TourPlayer's default.
    std::optional<double> stepDeadline;
    // Starts, renders the first frame, says so on the standard output and ends (benchmarks).
    bool firstFrameOnly = false;
    // The kit gallery instead of the app.
    bool gallery = false;
    // A fixture server already running with every role on one address; none: the embedded ones.
    std::optional<std::string> apiUrl;
    // The app home; none: RAVO_HOME (or the default) in a window, a fresh temporary home headless.
    std::optional<std::filesystem::path> home;
    double screenWidth = 375;
    double screenHeight = 667;
    std::string systemVersion = "10.2";
    // Pixels per point of the window and the shots; none: 1 for the window, the device's 2 for shots.
    std::optional<double> scale;
    // The photo library's pictures (and the camera's): the pictures of this folder.
    std::optional<std::filesystem::path> photosDir;
    bool help = false;

    // The options, or none with `error` saying what is wrong.
    static std::optional<ShellOptions> parse(const std::vector<std::string>& arguments, std::string& error);
    static const char* usage();
};

}  // namespace ravo::shell
