/*
 * Finds views in the live window tree and sends touches to them at screen points. The taps, the
 * drag and the shown-text searches call updateWindows first, so they work on a current layout. Web
 * pages are driven by script instead: followLink and submitForm wait for a navigation to begin,
 * and awaitWebPages then waits for it to end. The keyboard, alert and toast helpers ask the kit
 * for what is up now.
 */
#include "support/UiDriver.h"

#include <gtest/gtest.h>

#include <chrono>

#include "kit/AlertView.h"
#include "kit/Application.h"
#include "kit/Button.h"
#include "kit/Keyboard.h"
#include "kit/KeyboardLayout.h"
#include "kit/Label.h"
#include "kit/Renderer.h"
#include "kit/ScrollView.h"
#include "kit/Toast.h"
#include "kit/WebEngine.h"
#include "kit/WebEnginePage.h"
#include "kit/WebView.h"
#include "kit/Window.h"
#include "sys/RunLoop.h"

namespace ravo::test::ui {

namespace {

// Application lists its windows in drawing order, back to front; searches need the reverse, so
// that the window on top wins.
std::vector<std::shared_ptr<kit::Window>> frontFirst() {
    auto windows = kit::Application::shared().windows();
    return {windows.rbegin(), windows.rend()};
}

void collectTexts(const kit::View& view, std::vector<std::string>& out) {
    // Returning here skips the whole subtree: a label inside a hidden view is not listed, even
    // when its own flags say visible.
    if (view.isHidden() || view.alpha() < 0.01) return;
    if (auto* label = dynamic_cast<const kit::Label*>(&view); label && !label->text().empty())
        out.push_back(label->text());
    for (auto& sub : view.subviews()) collectTexts(*sub, out);
}

// After the last test, the web engine's thread ends before the program's exit takes down the
// libraries it loaded.
class WebEngineStop : public ::testing::Environment {
public:
    // Google Test calls this once after all tests have run, when the overall result is known and
    // can be passed on as the exit status.
    void TearDown() override {
        kit::WebEngine::shared().stopBeforeExit(::testing::UnitTest::GetInstance()->Passed() ? 0 : 1);
    }
};

// Registration happens during static initialization, before the tests start. Google Test owns the
// object and deletes it, so nothing here does.
[[maybe_unused]] const auto* const kWebEngineStop = ::testing::AddGlobalTestEnvironment(new WebEngineStop);

}  // namespace

bool isShown(const kit::View& view) {
    const kit::View* v = &view;
    // The loop checks each view below the root and leaves `v` at the root, which is checked
    // separately. A view tree not attached to a window ends at a plain view and counts as not
    // shown.
    for (; v->superviewPointer(); v = v->superviewPointer()) {
        if (v->isHidden() || v->alpha() < 0.01) return false;
    }
    auto* window = dynamic_cast<const kit::Window*>(v);
    return window && !window->isHidden() && window->alpha() >= 0.01;
}

void tapAt(kit::Point point) {
    kit::Application::shared().updateWindows();
    kit::Application::shared().tap(point);
}

bool tap(const std::shared_ptr<kit::View>& view) {
    auto& app = kit::Application::shared();
    app.updateWindows();
    kit::Point point = view->convertPoint({view->bounds().midX(), view->bounds().midY()}, nullptr);
    auto window = app.windowAt(point);
    // The hit view is looked up before the tap, because the tap's own handlers may remove or cover
    // views and change the answer.
    auto hit = window ? window->hitTest(window->convertPointFrom(point, nullptr), nullptr) : nullptr;
    app.tap(point);
    // Both directions count: a tap on a button may land on the label inside it, and a tap on a
    // label may be taken by the button around it. A sibling lying on top satisfies neither. The
    // touch has been sent even when this is false.
    return hit && (hit->isDescendantOfView(view.get()) || view->isDescendantOfView(hit.get()));
}

bool tapText(const std::string& text) {
    // A label that is found settles the result: if it is covered, this returns false and web pages
    // are not tried.
    if (auto label = findShownLabel(text)) return tap(label);
    // Text of a web page: the page says where it shows it.
    kit::Application::shared().updateWindows();
    for (auto& window : frontFirst()) {
        // The cast is sound because the predicate accepts nothing but a WebView. Only the first
        // shown page of each window is asked for the text.
        auto page = std::static_pointer_cast<kit::WebView>(findView(window, [](const kit::View& v) {
            return dynamic_cast<const kit::WebView*>(&v) && isShown(v);
        }));
        if (!page) continue;
        if (auto rect = page->rectOfText(text)) {
            const kit::Point point = page->convertPoint({rect->midX(), rect->midY()}, nullptr);
            auto hit = window->hitTest(window->convertPointFrom(point, nullptr), nullptr);
            kit::Application::shared().tap(point);
            // Here only a hit inside the page counts, since a view around it would not pass the
            // touch to the element.
            return hit && hit->isDescendantOfView(page.get());
        }
    }
    return false;
}

// Quiet must last without a break. If the pages are last seen busy at 0.3 s, the earliest success
// is at 0.5 s, because each busy reading moves `quietSince` forward. Real time is used, as the
// engine does not follow the test's manual clock.
bool awaitWebPages(double timeoutSeconds) {
    using Clock = std::chrono::steady_clock;
    constexpr double kQuiet = 0.2;
    auto& loop = sys::RunLoop::main();
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(timeoutSeconds));
    auto quietSince = Clock::now();
    if (!kit::WebEngine::shared().isRunning()) return true;  // no page was ever shown
    for (;;) {
        loop.runUntilIdle();
        const auto now = Clock::now();
        if (kit::WebView::isBusy()) {
            quietSince = now;
        } else if (std::chrono::duration<double>(now - quietSince).count() >= kQuiet) {
            return true;
        }
        // Tested after the quiet check, so a page that has just become quiet enough succeeds even
        // at the deadline.
        if (now >= deadline) return false;
        loop.waitForWork(0.02);
    }
}

namespace {

// A script's click or submit reaches the engine's navigation a moment after the script returns:
// the page counts as busy only from then on, and a wait begun earlier would find it quiet.
void awaitNavigationStart() {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    auto& loop = sys::RunLoop::main();
    // A page that is already busy ends the wait at once. Running out of time is not reported, so a
    // click that starts no navigation costs 2 s and returns normally.
    while (!kit::WebView::isBusy() && Clock::now() < deadline) {
        loop.runUntilIdle();
        loop.waitForWork(0.01);
    }
}

}  // namespace

void followLink(kit::WebView& page, int index) {
    // The index counts from 0 in document order, and document.links holds only elements with an
    // href.
    page.stringByEvaluatingJavaScriptFromString("document.links[" + std::to_string(index) + "].click()");
    awaitNavigationStart();
}

void submitForm(kit::WebView& page, int index, const std::map<std::string, std::string>& values) {
    // Builds one function that is called at once with the form as `f`. For form 0 and one field,
    // it sets that field's value, calls requestSubmit and is applied to document.forms[0]. Names
    // and values go through javaScriptString so that quotes in them cannot end the literal.
    std::string script = "(function(f){";
    for (const auto& [name, value] : values)
        script += "f.elements[" + kit::javaScriptString(name) + "].value=" + kit::javaScriptString(value) + ";";
    // requestSubmit runs the form's validation and submit handlers as a button press does;
    // submit() would skip both.
    script += "f.requestSubmit();})(document.forms[" + std::to_string(index) + "])";
    page.stringByEvaluatingJavaScriptFromString(script);
    awaitNavigationStart();
}

std::shared_ptr<kit::View> findView(const std::shared_ptr<kit::View>& root,
                                    const std::function<bool(const kit::View&)>& match) {
    if (!root) return nullptr;
    // The parent is tested before its children, so an enclosing view wins over a match inside it.
    if (match(*root)) return root;
    for (auto& sub : root->subviews()) {
        if (auto found = findView(sub, match)) return found;
    }
    return nullptr;
}

// Hidden labels match too; findShownLabel is the one that checks visibility.
std::shared_ptr<kit::Label> findLabel(const std::shared_ptr<kit::View>& root, const std::string& text) {
    return std::static_pointer_cast<kit::Label>(findView(root, [&](const kit::View& v) {
        auto* label = dynamic_cast<const kit::Label*>(&v);
        return label && label->text() == text;
    }));
}

std::shared_ptr<kit::Label> findShownLabel(const std::string& text) {
    kit::Application::shared().updateWindows();
    for (auto& window : frontFirst()) {
        auto found = findView(window, [&](const kit::View& v) {
            auto* label = dynamic_cast<const kit::Label*>(&v);
            // Visibility is part of the match, so a hidden label with the same text does not stop
            // the search before a shown one.
            return label && label->text() == text && isShown(v);
        });
        if (found) return std::static_pointer_cast<kit::Label>(found);
    }
    return nullptr;
}

std::vector<std::string> shownTexts() {
    kit::Application::shared().updateWindows();
    std::vector<std::string> out;
    for (auto& window : kit::Application::shared().windows()) collectTexts(*window, out);
    return out;
}

void drag(kit::Point from, kit::Point delta, int steps) {
    auto& app = kit::Application::shared();
    app.updateWindows();
    app.beginTouches({from});
    // With zero or fewer steps the loop would not run and the finger would lift where it was
    // pressed; one step still covers the full distance.
    steps = std::max(1, steps);
    kit::Point at = from;
    for (int i = 1; i <= steps; ++i) {
        // Each point is computed from the start, so rounding does not add up and the last one is
        // the full delta. From y 100 with delta 50 and 5 steps, the moves go to 110, 120, 130, 140
        // and 150.
        at = {from.x + delta.x * i / steps, from.y + delta.y * i / steps};
        app.moveTouches({at});
    }
    app.endTouches({at});
}

void pull(const std::shared_ptr<kit::ScrollView>& scrollView, double distance) {
    kit::Point middle =
        scrollView->convertPoint({scrollView->bounds().midX(), scrollView->bounds().midY()}, nullptr);
    drag(middle, {0, distance});
}

bool type(const std::string& text) {
    return kit::Keyboard::type(text);
}

bool pressReturn() {
    return kit::Keyboard::pressReturn();
}

std::string keyboardKeys() {
    std::string labels;
    for (const auto& key : kit::KeyboardLayout::keys(kit::Keyboard::frame())) labels += key.label + " ";
    return labels;
}

bool pressKey(const std::string& label) {
    // The first key with the label is pressed. The keys are computed anew from the keyboard's
    // current frame, so none are kept between calls.
    for (const auto& key : kit::KeyboardLayout::keys(kit::Keyboard::frame())) {
        if (key.label != label) continue;
        kit::KeyboardLayout::press(key);
        return true;
    }
    return false;
}

std::vector<std::shared_ptr<kit::AlertView>> alerts() {
    return kit::AlertView::visibleAlerts();
}

bool tapAlertButton(const std::shared_ptr<kit::AlertView>& alert, const std::string& title) {
    kit::Application::shared().updateWindows();
    for (int i = 0; i < alert->numberOfButtons(); ++i) {
        // The first button with this exact title decides; the result is false when something
        // covers it.
        if (alert->buttonTitleAtIndex(i) == title) return tap(alert->buttonAtIndex(i));
    }
    return false;
}

std::vector<std::string> toastTexts() {
    std::vector<std::string> out;
    for (auto& toast : kit::Toast::visibleToasts()) out.push_back(toast->text());
    return out;
}

bool renderPNG(const std::filesystem::path& path) {
    return kit::Renderer::writeScreenPNG(path);
}

}  // namespace ravo::test::ui
