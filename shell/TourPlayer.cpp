/*
 * Plays a parsed tour against the running app: each step is performed as user input, the app is
 * left to settle, and the screen is drawn. A normal play writes a picture and a list of shown
 * texts after start-up and after each step, and collects text faults for a summary at the end. A
 * timed play measures the steps instead and writes only the last picture. The methods that can
 * fail return false with the reason in `error_`, and the first failure stops the steps.
 */
#include "shell/TourPlayer.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>

#include "gfx/Canvas.h"
#include "kit/Renderer.h"
#include "kit/Screen.h"
#include "kit/TextFit.h"
#include "shell/FoundationDemoController.h"
#include "shell/LoopbackPorts.h"
#include "shell/TourReferences.h"
#include "shell/UserInput.h"
#include "sys/RunLoop.h"

namespace ravo::shell {

namespace {

// Has no extension, because the picture and its fault list share this base. Index 0 is the start
// picture, so step i of the vector gets i + 1.
std::string pictureName(std::size_t index, const std::string& name) {
    char prefix[24];
    std::snprintf(prefix, sizeof prefix, "%02zu-", index);
    return prefix + name;
}

// Only for a tap that failed: any result other than NotShown is described as covered.
std::string describe(TapResult result, const std::string& text) {
    return result == TapResult::NotShown ? "no label \"" + text + "\" is shown"
                                         : "the label \"" + text + "\" is covered by another view";
}

}  // namespace

TourPlayer::TourPlayer(std::filesystem::path shotsDir, double scale, FaultInjector faults)
    : dir_(std::move(shotsDir)), scale_(scale), faults_(std::move(faults)) {}

bool TourPlayer::settle(const std::string& where, double pause) {
    // Made anew for each call, so every step gets the full deadline rather than a share of one for
    // the tour.
    StepSettling settling(stepDeadline_, timed_, endRequested_);
    const bool settled = settling.settle(pause);
    // Asked before the result is looked at: an end request makes the wait give up as if its
    // deadline had passed, and would otherwise be reported as a busy app. It also stops a tour
    // whose step did settle.
    if (endRequested_ && endRequested_()) {
        error_ = where + ": the program was told to end";
        return false;
    }
    if (settled) return true;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", stepDeadline_);
    error_ = where + ": still busy after " + seconds + " s: " + StepSettling::busy();
    return false;
}

bool TourPlayer::play(const Tour& tour) {
    // The summary counts pictures of one play, so faults from an earlier one must not carry over.
    textFaults_.clear();
    std::error_code ec;
    // A directory that already exists is no error here, and the error code form reports failures
    // without throwing.
    std::filesystem::create_directories(dir_, ec);
    if (ec) {
        error_ = "cannot make " + dir_.string() + ": " + ec.message();
        return false;
    }
    if (timed_) return playTimed(tour);
    const bool played = playSteps(tour);
    // Written even when a step failed, so the faults found up to then are kept.
    writeTextSummary();
    return played;
}

bool TourPlayer::playSteps(const Tour& tour) {
    if (!settle("start-up", StepSettling::kStepPause) || !shoot(0, "start")) return false;
    for (std::size_t i = 0; i < tour.steps.size(); ++i) {
        const TourStep& step = tour.steps[i];
        if (!performAndSettle(step) || !shoot(static_cast<int>(i) + 1, step.shotName)) return false;
    }
    return true;
}

bool TourPlayer::playTimed(const Tour& tour) {
    using Clock = std::chrono::steady_clock;
    std::vector<std::pair<std::string, double>> timings;
    if (!settle("start-up", StepSettling::kStepPause)) return false;
    // Stays null for a tour without steps; then no picture is written and timings.txt comes out
    // empty.
    const gfx::Canvas* frame = nullptr;
    std::string name;
    for (std::size_t i = 0; i < tour.steps.size(); ++i) {
        const TourStep& step = tour.steps[i];
        // The time covers the input, the settling and the drawing. Writing the PNG is left until
        // after the loop so that no step's time includes it.
        const auto start = Clock::now();
        if (!performAndSettle(step)) return false;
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

// One line a measurement: name, tab, milliseconds.
bool TourPlayer::writeTimings(const std::vector<std::pair<std::string, double>>& timings) {
    const auto path = dir_ / "timings.txt";
    std::ofstream out(path);
    for (const auto& [name, ms] : timings) out << name << '\t' << ms << '\n';
    return written(out, path);
}

bool TourPlayer::written(std::ofstream& file, const std::filesystem::path& path) {
    // Closing flushes what is still buffered, so a write that fails only then is noticed by the
    // test below. A file that could not be opened fails the same test, which is why callers don't
    // check after opening.
    file.close();
    if (!file) error_ = "cannot write " + path.string();
    return static_cast<bool>(file);
}

bool TourPlayer::performAndSettle(const TourStep& step) {
    const std::string where = "line " + std::to_string(step.line);
    std::string problem;
    if (!perform(step, problem)) {
        error_ = where + ": " + problem;
        return false;
    }
    // A wait is the pause itself: its picture shows the moment it ends.
    return settle(where, step.action == TourAction::Wait ? 0 : StepSettling::kStepPause);
}

// `problem` must come in empty, since an empty one at the end means success.
bool TourPlayer::perform(const TourStep& step, std::string& problem) {
    // Drops are set before the action because the action itself may send the request whose reply
    // is to be lost.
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
            // The parser sets the point for each tap by position and each drag; a step built by
            // other means must do so too, as it is read here without a check.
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
            // Stops at the first deletion that fails, for instance when the focus is lost halfway
            // through the count.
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
            // The wait's own seconds pass here; the settling that follows adds no pause to them.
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
    // The same frame is written as the PNG and checked for text faults, so the faults describe
    // exactly the picture on disk.
    const gfx::Canvas& frame = kit::Renderer::drawScreen(scale_);
    if (!frame.writePNG(path)) {
        error_ = "cannot write " + path.string();
        return false;
    }
    shots_.push_back(path);
    checkTexts(picture, frame);
    // A text list that can't be written fails the step, though its picture is already recorded.
    return writeShownTexts(picture);
}

bool TourPlayer::writeShownTexts(const std::string& shot) {
    const auto path = dir_ / TourReferences::textsOf(shot + ".png");
    std::ofstream list(path);
    for (const auto& text : kit::TextFit::shownTexts())
        list << kit::TextFit::quoted(withoutLoopbackPorts(text)) << '\n';
    return written(list, path);
}

// A picture without faults gets no .txt file. Otherwise the file lists each fault, while the
// summary counts a key at most once a picture: a key found twice in one picture and once in a
// later one has three lines in the lists but a count of 2.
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
        // The count is still 0 only when the key is new to this play, so the first picture's name
        // is never overwritten.
        if (sighting.shots++ == 0) sighting.firstShot = shot;
    }
}

// Each line holds the key, the first picture that showed it and the number of pictures with it,
// parted by tabs. With no faults the file is still made, but empty.
void TourPlayer::writeTextSummary() const {
    std::ofstream summary(dir_ / "text-fit.txt");
    for (const auto& [key, sighting] : textFaults_)
        summary << key << '\t' << sighting.firstShot << '\t' << sighting.shots << '\n';
}

}  // namespace ravo::shell
