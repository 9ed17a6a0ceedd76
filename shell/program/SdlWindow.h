#pragma once

#include <memory>
#include <string>

namespace ravo::shell {

// The phone's screen in a desktop window (SDL2): the device's size in points times the scale.
//
// Mouse: a left-button press, drag and release are one finger's touch-down, moves and lift; the
// wheel scrolls what lies under the pointer. Keyboard: text (UTF-8, an input method's commits
// included) goes to the focused text field; Return and Backspace are the keyboard's keys;
// Escape, Alt+Left and the mouse's back button go back; F2 opens the demo entry.
//
// The real clock drives the main run loop, which runs between frames; a frame is drawn when
// something happened, at most kFramesPerSecond a second, and at least once a second.
class SdlWindow {
public:
    SdlWindow(double scale, std::string title);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window; false with error() without a display.
    bool open();
    const std::string& error() const { return error_; }
    // Runs until the window is closed (or the process is told to end); the exit status.
    int run();

    static constexpr double kFramesPerSecond = 30;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string error_;
};

}  // namespace ravo::shell
