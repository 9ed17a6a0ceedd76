#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "shell/FaultInjector.h"
#include "shell/Tour.h"

namespace gfx {
class Canvas;
}

namespace ravo::shell {

// Plays a tour headless on a manual clock and writes a picture of the screen after start-up
// ("00-start.png") and after each step ("01-tap.png", "02-login-gate.png", ...).
//
// After each action the player lets the app settle as a person waiting for the screen would:
// kStepPause of clock time passes (transitions and slides end, what is posted runs), then it
// waits until no request, web page, picture or store fetch is under way and the main loop has had
// no new work for kQuietSeconds of real time (replies from the fixture servers come from worker threads, in
// real time). What a step shows may still wait on the clock: a web page its screen asks for once
// shown, a loading overlay still up (its screen's work goes on on the clock, e.g. a reload posted
// once its pages are measured; asked to go, it leaves when its dot's swing reaches a turn). The
// player moves the clock on a tick at a time, waiting for each page, until neither is left (at
// most kLongestClockWait), so a step's picture shows what it loaded, not the dot. It then lays the
// windows out. A toast (0.7 s for a success, 2 s for an error) is still up in the picture of the
// step that raised it. After a wait no pause is added: its picture shows the moment the wait ends.
//
// Beside a picture that shows texts which do not fit or cannot be read in it (kit::TextFit),
// "NN-name.txt" lists them; "text-fit.txt" sums them up for the tour: each fault once, with the
// first picture that shows it and how many do.
//
// Timed (the benchmarks' runs), a step settles on its own work: after the pause of clock time,
// the player runs the main loop only until no request, web page, picture or store fetch is under
// way and nothing is left to run, with no quiet time, lets pages and overlays come and go as above, then lays out and draws the frame.
// "timings.txt" gives each step's milliseconds from its action to that frame drawn, one
// "NN-name<TAB>ms" line a step, then, when asked for, the frame's floor ("floor<TAB>ms",
// kit::Renderer::floorSeconds); only the last step's picture is written, and texts are not checked.
class TourPlayer {
public:
    // Pictures at `scale` pixels per point into `shotsDir` (made when missing). `faults` drops the
    // replies a tour asks to lose.
    TourPlayer(std::filesystem::path shotsDir, double scale, FaultInjector faults);

    // False with error() at the first step that cannot be done (its line and why); the pictures
    // up to it are written.
    bool play(const Tour& tour);
    void setTimed(bool timed, bool floor = false) {
        timed_ = timed;
        floor_ = floor;
    }
    const std::string& error() const { return error_; }
    const std::vector<std::filesystem::path>& shots() const { return shots_; }

    // The settling described above, with `pause` seconds of clock time.
    static void settle(double pause);

    static constexpr double kStepPause = 0.4;
    // Real time without new work on the main loop after which the network counts as quiet.
    static constexpr double kQuietSeconds = 0.25;
    // The longest real time one settling waits for the network.
    static constexpr double kLongestWait = 60;
    // The most clock time one settling gives pages to be asked for and overlays to leave (a swing
    // reaches a turn within 1.1 s).
    static constexpr double kLongestClockWait = 2;

private:
    bool playSteps(const Tour& tour);
    bool perform(const TourStep& step, std::string& problem);
    bool shoot(int index, const std::string& name);
    bool playTimed(const Tour& tour);
    bool writeTimings(const std::vector<std::pair<std::string, double>>& timings);
    void checkTexts(const std::string& shot, const gfx::Canvas& frame);
    void writeTextSummary() const;

    struct Sighting {
        std::string firstShot;
        int shots = 0;
    };

    std::filesystem::path dir_;
    double scale_;
    FaultInjector faults_;
    bool timed_ = false;
    bool floor_ = false;
    std::string error_;
    std::vector<std::filesystem::path> shots_;
    std::map<std::string, Sighting> textFaults_;
};

}  // namespace ravo::shell
