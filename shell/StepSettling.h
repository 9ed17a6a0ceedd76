#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace ravo::shell {

// Lets the app settle after a tour's step as a person waiting for the screen would, within one
// deadline of real time for the whole step: a page that never ends fails its step, naming what
// is still busy, instead of holding the tour.
//
// kStepPause of clock time passes (transitions and slides end, what is posted runs), then it
// waits until no request, web page, picture or store fetch is under way and the main loop has had
// no new work for kQuietSeconds of real time (replies from the fixture servers come from worker
// threads, in real time). What a step shows may still wait on the clock: a web page its screen
// asks for once shown, a loading overlay still up (its screen's work goes on on the clock, e.g. a
// reload posted once its pages are measured; asked to go, it leaves when its dot's swing reaches a
// turn). The clock moves on a tick at a time, waiting for each page, until neither is left (at
// most kLongestClockWait), so a step's picture shows what it loaded, not the dot. Then the
// windows are laid out.
//
// Timed (the benchmarks' runs), a step settles on its own work: the main loop runs only until no
// request, web page, picture or store fetch is under way and nothing is left to run, with no
// quiet time.
//
// `endRequested` is asked while it waits: once it holds (the program is told to end), the deadline
// has come.
class StepSettling {
public:
    StepSettling(double deadlineSeconds, bool timed, std::function<bool()> endRequested = nullptr)
        : deadlineSeconds_(deadlineSeconds), timed_(timed), endRequested_(std::move(endRequested)) {}

    // `pause` seconds of clock time, then the waits above. False when the deadline passes first.
    bool settle(double pause);

    // What is under way, e.g. "a web page loading, 2 requests out, the loading overlay"; what keeps
    // the main loop from quiet when nothing else is.
    static std::string busy();

    static constexpr double kStepPause = 0.4;
    // Real time without new work on the main loop after which the network counts as quiet.
    static constexpr double kQuietSeconds = 0.25;
    // The most clock time one settling gives pages to be asked for and overlays to leave (a swing
    // reaches a turn within 1.1 s).
    static constexpr double kLongestClockWait = 2;
    // The real time a step may take to settle.
    static constexpr double kDeadlineSeconds = 60;

private:
    bool awaitNetwork() const;
    bool awaitQuiet() const;
    bool awaitWork() const;
    bool awaitShown() const;
    double secondsLeft() const;

    double deadlineSeconds_;
    bool timed_;
    std::function<bool()> endRequested_;
    std::chrono::steady_clock::time_point deadline_;
};

}  // namespace ravo::shell
