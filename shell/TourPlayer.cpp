#include "shell/TourPlayer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>

#include "gfx/Canvas.h"
#include "kit/Application.h"
#include "kit/ImageLoader.h"
#include "kit/Renderer.h"
#include "kit/Screen.h"
#include "kit/TextFit.h"
#include "kit/WebView.h"
#include "kit/Window.h"
#include "net/HttpClient.h"
#include "net/RequestQueue.h"
#include "parts/LoadingView.h"
#include "shell/FoundationDemoController.h"
#include "shell/UserInput.h"
#include "sys/RunLoop.h"
#include "sys/SerialQueue.h"

namespace ravo::shell {

namespace {

// No request, web page, picture or store fetch is under way.
bool workIdle() {
    return net::RequestQueue::shared().pendingCount() == 0 && net::HttpClient::shared().pendingCount() == 0 &&
           !kit::WebView::isBusy() && kit::ImageLoader::shared().pendingCount() == 0 &&
           sys::SerialQueue::busyCount() == 0;
}

// Runs the main loop until no request, web page or picture is under way and nothing new has come
// for kQuietSeconds of real time.
void awaitQuiet() {
    using Clock = std::chrono::steady_clock;
    auto& loop = sys::RunLoop::main();
    const auto start = Clock::now();
    auto quietSince = start;
    loop.runUntilIdle();
    for (;;) {
        const auto now = Clock::now();
        const double quiet = std::chrono::duration<double>(now - quietSince).count();
        if (quiet >= TourPlayer::kQuietSeconds && workIdle()) return;
        if (std::chrono::duration<double>(now - start).count() >= TourPlayer::kLongestWait) return;
        loop.waitForWork(std::max(TourPlayer::kQuietSeconds - quiet, 0.01));
        if (loop.runOnce()) {
            loop.runUntilIdle();
            quietSince = Clock::now();
        }
    }
}

// Runs the main loop until no request, web page or picture is under way and nothing is left to
// run: the work a step caused, without waiting for quiet.
void awaitWork() {
    using Clock = std::chrono::steady_clock;
    auto& loop = sys::RunLoop::main();
    const auto start = Clock::now();
    loop.runUntilIdle();
    while (!workIdle()) {
        if (std::chrono::duration<double>(Clock::now() - start).count() >= TourPlayer::kLongestWait) return;
        loop.waitForWork(0.05);
        loop.runUntilIdle();
    }
}

std::string pictureName(std::size_t index, const std::string& name) {
    char prefix[24];
    std::snprintf(prefix, sizeof prefix, "%02zu-", index);
    return prefix + name;
}

std::string describe(TapResult result, const std::string& text) {
    return result == TapResult::NotShown ? "no label \"" + text + "\" is shown"
                                         : "the label \"" + text + "\" is covered by another view";
}

// Whether what `view` shows is still to come on the clock: a web page not yet asked for (its
// screen asks once shown), or a loading overlay. Once the network is quiet an overlay still up
// waits on work its screen runs on the clock (a reload posted once pages are measured); one
// asked to go leaves at a turn of its swing.
bool awaitsClock(const kit::View& view) {
    for (const auto& sub : view.subviews()) {
        if (sub->isHidden()) continue;
        if (dynamic_cast<const LoadingView*>(sub.get())) return true;
        if (const auto* web = dynamic_cast<const kit::WebView*>(sub.get()); web && !web->hasBeenAskedToLoad())
            return true;
        if (awaitsClock(*sub)) return true;
    }
    return false;
}

bool anyAwaitsClock() {
    const auto windows = kit::Application::shared().windows();
    return std::any_of(windows.begin(), windows.end(), [](const auto& window) { return awaitsClock(*window); });
}

// Clock time, a tick at a time, until every web page shown was asked for and has loaded and every
// overlay whose work is done has gone, so a picture shows what the step loaded, not the dot.
void awaitShown(void (*await)()) {
    constexpr double kTick = 0.1;
    bool moved = false;
    for (double passed = 0; passed < TourPlayer::kLongestClockWait && anyAwaitsClock(); passed += kTick) {
        sys::RunLoop::main().advance(kTick);
        moved = true;
        if (kit::WebView::isBusy()) await();
    }
    if (moved) await();
}

// `pause` of clock time, the wait for what it set going and for what it shows, then the windows
// laid out.
void settleWith(double pause, void (*await)()) {
    sys::RunLoop::main().advance(pause);
    await();
    awaitShown(await);
    kit::Application::shared().updateWindows();
}

}  // namespace

TourPlayer::TourPlayer(std::filesystem::path shotsDir, double scale, FaultInjector faults)
    : dir_(std::move(shotsDir)), scale_(scale), faults_(std::move(faults)) {}

void TourPlayer::settle(double pause) {
    settleWith(pause, awaitQuiet);
}

bool TourPlayer::play(const Tour& tour) {
    textFaults_.clear();
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (ec) {
        error_ = "cannot make " + dir_.string() + ": " + ec.message();
        return false;
    }
    if (timed_) return playTimed(tour);
    const bool played = playSteps(tour);
    writeTextSummary();
    return played;
}

bool TourPlayer::playSteps(const Tour& tour) {
    settle(kStepPause);
    if (!shoot(0, "start")) return false;
    for (std::size_t i = 0; i < tour.steps.size(); ++i) {
        const TourStep& step = tour.steps[i];
        std::string problem;
        if (!perform(step, problem)) {
            error_ = "line " + std::to_string(step.line) + ": " + problem;
            return false;
        }
        // A wait is the pause itself: its picture shows the moment it ends.
        settle(step.action == TourAction::Wait ? 0 : kStepPause);
        if (!shoot(static_cast<int>(i) + 1, step.shotName)) return false;
    }
    return true;
}

bool TourPlayer::playTimed(const Tour& tour) {
    using Clock = std::chrono::steady_clock;
    std::vector<std::pair<std::string, double>> timings;
    settleWith(kStepPause, awaitWork);
    const gfx::Canvas* frame = nullptr;
    std::string name;
    for (std::size_t i = 0; i < tour.steps.size(); ++i) {
        const TourStep& step = tour.steps[i];
        const auto start = Clock::now();
        std::string problem;
        if (!perform(step, problem)) {
            error_ = "line " + std::to_string(step.line) + ": " + problem;
            return false;
        }
        settleWith(step.action == TourAction::Wait ? 0 : kStepPause, awaitWork);
        frame = &kit::Renderer::drawScreen(scale_);
        name = pictureName(i + 1, step.shotName);
        timings.emplace_back(name, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    if (frame) {
        const auto path = dir_ / (name + ".png");
        if (!frame->writePNG(path)) {
            error_ = "cannot write " + path.string();
            return false;
        }
        shots_.push_back(path);
        // Redrawn into the screen's surface, so measured once its picture is written.
        if (floor_) timings.emplace_back("floor", kit::Renderer::floorSeconds(scale_) * 1e3);
    }
    return writeTimings(timings);
}

bool TourPlayer::writeTimings(const std::vector<std::pair<std::string, double>>& timings) {
    std::ofstream out(dir_ / "timings.txt");
    for (const auto& [name, ms] : timings) out << name << '\t' << ms << '\n';
    out.close();
    if (!out) error_ = "cannot write " + (dir_ / "timings.txt").string();
    return static_cast<bool>(out);
}

bool TourPlayer::perform(const TourStep& step, std::string& problem) {
    for (const TourDrop& drop : step.dropReplies) {
        problem = faults_.drop(drop);
        if (!problem.empty()) return false;
    }
    switch (step.action) {
        case TourAction::TapText: {
            const TapResult result = tapText(step.text);
            if (result != TapResult::Tapped) problem = describe(result, step.text);
            break;
        }
        case TourAction::TapPoint:
            tapAt(*step.point);
            break;
        case TourAction::See:
            if (!findShownLabel(step.text)) problem = "no label \"" + step.text + "\" is shown";
            break;
        case TourAction::Type:
            if (!type(step.text)) problem = "no text field has the focus";
            break;
        case TourAction::Return:
            if (!pressReturn()) problem = "no text field has the focus, or its return key is off";
            break;
        case TourAction::Backspace:
            for (int i = 0; i < step.count && problem.empty(); ++i) {
                if (!deleteBackward()) problem = "no text field has the focus";
            }
            break;
        case TourAction::Scroll: {
            const kit::Rect screen = kit::Screen::bounds();
            const kit::Point at = step.point.value_or(kit::Point{screen.midX(), screen.midY()});
            if (!scrollAt(at, step.delta)) problem = "nothing there scrolls that way";
            break;
        }
        case TourAction::Drag:
            drag(*step.point, step.delta);
            break;
        case TourAction::Wait:
            sys::RunLoop::main().advance(step.seconds);
            break;
        case TourAction::Back:
            if (!goBack()) problem = "no back control or modal screen is in reach";
            break;
        case TourAction::Demo:
            if (!FoundationDemoController::present()) problem = "no screen to open the demo over";
            break;
    }
    return problem.empty();
}

bool TourPlayer::shoot(int index, const std::string& name) {
    const std::string picture = pictureName(static_cast<std::size_t>(index), name);
    const auto path = dir_ / (picture + ".png");
    const gfx::Canvas& frame = kit::Renderer::drawScreen(scale_);
    if (!frame.writePNG(path)) {
        error_ = "cannot write " + path.string();
        return false;
    }
    shots_.push_back(path);
    checkTexts(picture, frame);
    return true;
}

void TourPlayer::checkTexts(const std::string& shot, const gfx::Canvas& frame) {
    const auto faults = kit::TextFit::check(frame);
    if (faults.empty()) return;
    std::ofstream list(dir_ / (shot + ".txt"));
    std::set<std::string> seen;
    for (const auto& fault : faults) {
        list << kit::TextFit::describe(fault) << '\n';
        const std::string key = kit::TextFit::key(fault);
        if (!seen.insert(key).second) continue;
        Sighting& sighting = textFaults_[key];
        if (sighting.shots++ == 0) sighting.firstShot = shot;
    }
}

void TourPlayer::writeTextSummary() const {
    std::ofstream summary(dir_ / "text-fit.txt");
    for (const auto& [key, sighting] : textFaults_)
        summary << key << '\t' << sighting.firstShot << '\t' << sighting.shots << '\n';
}

}  // namespace ravo::shell
