#include "shell/StepSettling.h"

#include <algorithm>
#include <vector>

#include "kit/Application.h"
#include "kit/ImageLoader.h"
#include "kit/WebView.h"
#include "kit/Window.h"
#include "net/HttpClient.h"
#include "net/RequestQueue.h"
#include "parts/LoadingView.h"
#include "sys/RunLoop.h"
#include "sys/SerialQueue.h"

namespace ravo::shell {

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::size_t requestsOut() {
    return net::RequestQueue::shared().pendingCount() + net::HttpClient::shared().pendingCount();
}

// No request, web page, picture or store fetch is under way.
bool workIdle() {
    return requestsOut() == 0 && !kit::WebView::isBusy() && kit::ImageLoader::shared().pendingCount() == 0 &&
           sys::SerialQueue::busyCount() == 0;
}

// What `view` shows that is still to come on the clock, if anything: a web page not yet asked
// for (its screen asks once shown), or a loading overlay. Once the network is quiet an overlay
// still up waits on work its screen runs on the clock (a reload posted once pages are measured);
// one asked to go leaves at a turn of its swing.
const char* awaitedOnClock(const kit::View& view) {
    for (const auto& sub : view.subviews()) {
        if (sub->isHidden()) continue;
        if (dynamic_cast<const LoadingView*>(sub.get())) return "the loading overlay";
        if (const auto* web = dynamic_cast<const kit::WebView*>(sub.get()); web && !web->hasBeenAskedToLoad())
            return "a web page not yet asked for";
        if (const char* awaited = awaitedOnClock(*sub)) return awaited;
    }
    return nullptr;
}

const char* awaitedOnClock() {
    for (const auto& window : kit::Application::shared().windows()) {
        if (const char* awaited = awaitedOnClock(*window)) return awaited;
    }
    return nullptr;
}

std::string counted(std::size_t count, const std::string& one, const std::string& many) {
    return count == 1 ? one : std::to_string(count) + " " + many;
}

}  // namespace

bool StepSettling::settle(double pause) {
    deadline_ = Clock::now() +
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(deadlineSeconds_));
    sys::RunLoop::main().advance(pause);
    const bool settled = awaitNetwork() && awaitShown();
    kit::Application::shared().updateWindows();
    return settled;
}

std::string StepSettling::busy() {
    std::vector<std::string> parts;
    if (kit::WebView::isBusy()) parts.emplace_back("a web page loading");
    if (const std::size_t requests = requestsOut())
        parts.push_back(counted(requests, "a request out", "requests out"));
    if (const std::size_t pictures = kit::ImageLoader::shared().pendingCount())
        parts.push_back(counted(pictures, "a picture loading", "pictures loading"));
    if (sys::SerialQueue::busyCount() > 0) parts.emplace_back("a store fetch or picture decoding");
    if (const char* awaited = awaitedOnClock()) parts.emplace_back(awaited);
    if (parts.empty()) return "the main loop, given new work all the time";
    std::string text = parts.front();
    for (std::size_t i = 1; i < parts.size(); ++i) text += ", " + parts[i];
    return text;
}

double StepSettling::secondsLeft() const {
    if (endRequested_ && endRequested_()) return 0;
    return std::chrono::duration<double>(deadline_ - Clock::now()).count();
}

bool StepSettling::awaitNetwork() const {
    return timed_ ? awaitWork() : awaitQuiet();
}

// Runs the main loop until no request, web page or picture is under way and nothing new has come
// for kQuietSeconds of real time.
bool StepSettling::awaitQuiet() const {
    auto& loop = sys::RunLoop::main();
    auto quietSince = Clock::now();
    loop.runUntilIdle();
    for (;;) {
        const double quiet = secondsSince(quietSince);
        if (quiet >= kQuietSeconds && workIdle()) return true;
        const double left = secondsLeft();
        if (left <= 0) return false;
        loop.waitForWork(std::min(std::max(kQuietSeconds - quiet, 0.01), left));
        if (loop.runOnce()) {
            loop.runUntilIdle();
            quietSince = Clock::now();
        }
    }
}

// Runs the main loop until no request, web page or picture is under way and nothing is left to
// run: the work a step caused, without waiting for quiet.
bool StepSettling::awaitWork() const {
    auto& loop = sys::RunLoop::main();
    loop.runUntilIdle();
    while (!workIdle()) {
        if (secondsLeft() <= 0) return false;
        loop.waitForWork(0.05);
        loop.runUntilIdle();
    }
    return true;
}

// Clock time, a tick at a time, until every web page shown was asked for and has loaded and every
// overlay whose work is done has gone, so a picture shows what the step loaded, not the dot.
bool StepSettling::awaitShown() const {
    constexpr double kTick = 0.1;
    bool moved = false;
    for (double passed = 0; passed < kLongestClockWait && awaitedOnClock(); passed += kTick) {
        sys::RunLoop::main().advance(kTick);
        moved = true;
        if (kit::WebView::isBusy() && !awaitNetwork()) return false;
    }
    return !moved || awaitNetwork();
}

}  // namespace ravo::shell
