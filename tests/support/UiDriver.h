#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/Geometry.h"

namespace kit {
class AlertView;
class Label;
class ScrollView;
class View;
class WebView;
}  // namespace kit

// Driving the kit as a user would, for tests: touches go through the application's hit
// testing, so a covered, hidden or transparent view is not reached.
namespace ravo::test::ui {

// Whether the view and all its ancestors are shown (not hidden, not transparent) in a visible
// window.
bool isShown(const kit::View& view);

// Lays out the windows, then touches down and up at a screen point.
void tapAt(kit::Point point);
// Taps the centre of `view`; returns whether the touch landed on it, inside it, or on the
// ancestor that takes touches for it (a label's button or cell), that is, nothing covered it.
bool tap(const std::shared_ptr<kit::View>& view);
// Taps the first shown label (or button title) with exactly this text, front window first; a
// shown web page's element with that text when no label has it.
bool tapText(const std::string& text);

// Web pages: runs the main loop until no page loads and the engine has had nothing to report
// for a moment of real time (false when that takes more than `timeoutSeconds`, a limit long
// enough for a busy machine).
bool awaitWebPages(double timeoutSeconds = 60);
// What the page's own controls do: a click on its link number `index`; the submission of its
// form number `index` with the named fields set first. Each returns once the engine is busy with
// what it started (at most 2 s later), so that a wait for the pages that follows sees it.
void followLink(kit::WebView& page, int index);
void submitForm(kit::WebView& page, int index, const std::map<std::string, std::string>& values = {});

// Depth-first, in subview order: the first view under `root` (itself included) that matches.
std::shared_ptr<kit::View> findView(const std::shared_ptr<kit::View>& root,
                                    const std::function<bool(const kit::View&)>& match);
std::shared_ptr<kit::Label> findLabel(const std::shared_ptr<kit::View>& root, const std::string& text);
// The first shown label with this text in the visible windows, front window first.
std::shared_ptr<kit::Label> findShownLabel(const std::string& text);
// Texts of the shown labels of the visible windows, in drawing order.
std::vector<std::string> shownTexts();

// A finger pressed at `from`, moved by `delta` in `steps` moves, then lifted.
void drag(kit::Point from, kit::Point delta, int steps = 5);
// Pulls the content of `scrollView` down (a negative distance pushes it up) from its middle.
void pull(const std::shared_ptr<kit::ScrollView>& scrollView, double distance);

// Typing into the first responder through the keyboard.
bool type(const std::string& text);
bool pressReturn();
// The labels of the on-screen keyboard's keys, in order, each followed by a space.
std::string keyboardKeys();
// Presses the on-screen key with this label; false when none shows it.
bool pressKey(const std::string& label);

// Alerts up now, oldest first, and a tap on one of their buttons by title.
std::vector<std::shared_ptr<kit::AlertView>> alerts();
bool tapAlertButton(const std::shared_ptr<kit::AlertView>& alert, const std::string& title);
// Texts of the toasts showing now.
std::vector<std::string> toastTexts();

// Renders the screen to a PNG file.
bool renderPNG(const std::filesystem::path& path);

}  // namespace ravo::test::ui
