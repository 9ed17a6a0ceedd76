// ravo: the travel client on the phone platform's stand-in, in a desktop window or headless.
// See shell/README.md for the flags, the tours and where their pictures go.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "gfx/Canvas.h"
#include "kit/Renderer.h"
#include "kit/WebEngine.h"
#include "shell/ShellSession.h"
#include "shell/Tour.h"
#include "shell/TourPlayer.h"
#include "shell/program/EndSignals.h"
#include "shell/program/MemoryKnobs.h"
#include "shell/program/SdlWindow.h"
#include "sys/RunLoop.h"

namespace {

using ravo::shell::ShellOptions;
using ravo::shell::ShellSession;

int fail(const std::string& message, int status) {
    std::fprintf(stderr, "ravo: %s\n", message.c_str());
    return status;
}

// Start-up to the first frame: the launch's posted work runs (replies still under way are not
// waited for), the windows lay out and the screen is drawn once. The line on the standard
// output marks the moment for the start-up benchmark.
int firstFrame(const ShellSession& session) {
    sys::RunLoop::main().runUntilIdle();
    const gfx::Canvas& frame = kit::Renderer::drawScreen(session.scale());
    const gfx::Canvas::PixelView pixels = frame.pixels();
    if (!pixels.data) return fail("the first frame could not be drawn", 1);
    std::printf("first frame %dx%d\n", pixels.width, pixels.height);
    std::fflush(stdout);
    if (const auto& dir = session.options().shotsDir) {
        std::error_code ec;
        std::filesystem::create_directories(*dir, ec);
        if (ec || !frame.writePNG(*dir / "00-start.png"))
            return fail("cannot write into " + dir->string(), 1);
    }
    return 0;
}

int playTour(const ShellSession& session, const ravo::shell::Tour& tour) {
    ravo::shell::TourPlayer player(*session.options().shotsDir, session.scale(), session.faultInjector());
    player.setTimed(session.options().timed, session.options().floor);
    if (const auto deadline = session.options().stepDeadline) player.setStepDeadline(*deadline);
    player.setEndRequest([] { return ravo::shell::endSignal() != 0; });
    const bool played = player.play(tour);
    std::printf("%zu pictures in %s\n", player.shots().size(), session.options().shotsDir->string().c_str());
    if (!played) return fail(session.options().tourFile->string() + ", " + player.error(), 1);
    return 0;
}

int run(int argc, char** argv);

}  // namespace

// Pages' engine thread ends (after the session) before exit takes the libraries under it down;
// one that a page's work holds ends with the process, at once. Told to end by a signal, the
// program goes the same way, and its status says which signal as a shell's would.
int main(int argc, char** argv) {
    ravo::shell::catchEndSignals();
    int status = run(argc, argv);
    if (const int signal = ravo::shell::endSignal()) status = 128 + signal;
    kit::WebEngine::shared().stopBeforeExit(status);
    return status;
}

namespace {

int run(int argc, char** argv) {
    ravo::shell::applyMemoryKnobs();
    std::string error;
    const auto options = ShellOptions::parse({argv + 1, argv + argc}, error);
    if (!options) return fail(error + "\n" + ShellOptions::usage(), 2);
    if (options->help) {
        std::printf("%s", ShellOptions::usage());
        return 0;
    }
    std::optional<ravo::shell::Tour> tour;
    if (options->tourFile) {
        tour = ravo::shell::Tour::load(*options->tourFile, error);
        if (!tour) return fail(error, 2);
    }
    ShellSession session(*options);
    if (!session.start()) return fail(session.error(), 1);
    if (options->firstFrameOnly) return firstFrame(session);
    if (tour) return playTour(session, *tour);

    ravo::shell::SdlWindow window(session.scale(), options->gallery ? "ravo · 组件" : "ravo");
    if (!window.open()) {
        return fail(
            window.error() + "\n(without a display, a tour shows the screens: ravo --tour FILE --shots DIR)",
            1);
    }
    std::printf("ravo: business API %s, app home %s\n", session.addresses().businessApiBase.c_str(),
                session.home().c_str());
    std::fflush(stdout);
    return window.run();
}

}  // namespace
