#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "shell/FaultInjector.h"
#include "shell/StepSettling.h"
#include "shell/Tour.h"

namespace gfx {
class Canvas;
}

namespace ravo::shell {

// Plays a tour headless on a manual clock and writes a picture of the screen after start-up
// ("00-start.png") and after each step ("01-tap.png", "02-login-gate.png", ...).
//
// After each action the player lets the app settle (StepSettling) within the step's deadline; a
// step whose screen is still busy then fails, naming what it waits on. A toast (0.7 s for a
// success, 2 s for an error) is still up in the picture of the step that raised it. After a wait
// no pause is added: its picture shows the moment the wait ends.
//
// Beside a picture that shows texts which do not fit or cannot be read in it (kit::TextFit),
// "NN-name.txt" lists them; "text-fit.txt" sums them up for the tour: each fault once, with the
// first picture that shows it and how many do. Beside every picture, "NN-name.texts.txt" holds
// the texts it shows (kit::TextFit::shownTexts), one quoted a line, loopback ports as "PORT": its
// reference holds them exactly (TourReferences).
//
// Timed (the benchmarks' runs), a step settles on its own work, then the frame is drawn.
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
    // The real time each step may take to settle.
    void setStepDeadline(double seconds) { stepDeadline_ = seconds; }
    // Asked as each step settles: once it holds (the program is told to end), the tour ends there,
    // failed, without waiting for the step.
    void setEndRequest(std::function<bool()> requested) { endRequested_ = std::move(requested); }
    const std::string& error() const { return error_; }
    const std::vector<std::filesystem::path>& shots() const { return shots_; }

private:
    // Settles after the step of `where` ("line 3"), or fails naming what is still busy.
    bool settle(const std::string& where, double pause);
    bool playSteps(const Tour& tour);
    bool performAndSettle(const TourStep& step);
    bool perform(const TourStep& step, std::string& problem);
    bool shoot(int index, const std::string& name);
    bool playTimed(const Tour& tour);
    bool writeTimings(const std::vector<std::pair<std::string, double>>& timings);
    void checkTexts(const std::string& shot, const gfx::Canvas& frame);
    bool writeShownTexts(const std::string& shot);
    // Closes `file`; false with error() naming `path` when what went into it did not all arrive.
    bool written(std::ofstream& file, const std::filesystem::path& path);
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
    double stepDeadline_ = StepSettling::kDeadlineSeconds;
    std::function<bool()> endRequested_;
    std::string error_;
    std::vector<std::filesystem::path> shots_;
    std::map<std::string, Sighting> textFaults_;
};

}  // namespace ravo::shell
