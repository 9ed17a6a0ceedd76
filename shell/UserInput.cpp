#include "shell/UserInput.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "kit/Application.h"
#include "kit/BarButtonItem.h"
#include "kit/Button.h"
#include "kit/Keyboard.h"
#include "kit/KeyboardLayout.h"
#include "kit/KeyboardManager.h"
#include "kit/Label.h"
#include "kit/NavigationBar.h"
#include "kit/NavigationItem.h"
#include "kit/Screen.h"
#include "kit/ScrollView.h"
#include "kit/ViewController.h"
#include "kit/WebView.h"
#include "kit/Window.h"

namespace ravo::shell {

namespace {

kit::Application& app() {
    return kit::Application::shared();
}

// The view and its ancestors are neither hidden nor transparent, up to a visible window.
bool isShown(const kit::View& view) {
    for (const kit::View* v = &view;; v = v->superviewPointer()) {
        if (v->isHidden() || v->alpha() < 0.01) return false;
        if (!v->superviewPointer()) return dynamic_cast<const kit::Window*>(v) != nullptr;
    }
}

// Visits the shown views of `root` in drawing order (a view before its subviews, back to front).
void visitShown(const std::shared_ptr<kit::View>& root,
                const std::function<bool(const std::shared_ptr<kit::View>&)>& visit) {
    std::function<bool(const std::shared_ptr<kit::View>&)> walk =
        [&](const std::shared_ptr<kit::View>& view) {
            if (view->isHidden() || view->alpha() < 0.01) return true;
            if (!visit(view)) return false;
            for (const auto& sub : view->subviews()) {
                if (!walk(sub)) return false;
            }
            return true;
        };
    walk(root);
}

std::vector<std::shared_ptr<kit::Window>> frontFirst() {
    auto windows = app().windows();
    return {windows.rbegin(), windows.rend()};
}

kit::Point centreOnScreen(const kit::View& view) {
    return view.convertPoint({view.bounds().midX(), view.bounds().midY()}, nullptr);
}

std::shared_ptr<kit::View> viewAt(kit::Point point) {
    auto window = app().windowAt(point);
    return window ? window->hitTest(window->convertPointFrom(point, nullptr), nullptr) : nullptr;
}

// The navigation bar drawn last in the front-most window that shows one.
std::shared_ptr<kit::NavigationBar> frontNavigationBar() {
    for (const auto& window : frontFirst()) {
        std::shared_ptr<kit::NavigationBar> last;
        visitShown(window, [&](const std::shared_ptr<kit::View>& view) {
            if (auto bar = std::dynamic_pointer_cast<kit::NavigationBar>(view)) last = bar;
            return true;
        });
        if (last) return last;
    }
    return nullptr;
}

// Whether the bar is that of a stack shown modally (its root's left item closes it).
bool inPresentedStack(const kit::NavigationBar& bar) {
    auto holder = bar.superview();
    auto stack = holder ? holder->viewController() : nullptr;
    return stack && stack->presentingViewController();
}

std::shared_ptr<kit::View> backControl(const kit::NavigationBar& bar) {
    if (auto back = bar.backButton(); back && isShown(*back)) return back;
    // A screen's own left item stands in for the back control above a stack's root; on the root
    // of a tab's stack it is something else (a city chooser, a menu).
    if (bar.items().size() < 2 && !inPresentedStack(bar)) return nullptr;
    auto top = bar.topItem();
    auto left = top ? top->leftBarButtonItem() : nullptr;
    auto custom = left ? left->customView() : nullptr;
    if (!custom || !isShown(*custom) || custom->bounds().width() <= 0) return nullptr;
    return custom;
}

std::shared_ptr<kit::ViewController> topmostPresented() {
    auto window = app().keyWindow();
    auto controller = window ? window->rootViewController() : nullptr;
    std::shared_ptr<kit::ViewController> presented;
    while (controller && controller->presentedViewController()) {
        presented = controller->presentedViewController();
        controller = presented;
    }
    return presented;
}

enum class KeyboardPart { None, Other, Done, Key };

// Where the renderer draws the toolbar's done button: its right end.
constexpr double kDoneButtonWidth = 80;

// The on-screen keyboard and its toolbar are drawn over the windows, not views of them: the
// part of them under a point. The toolbar's done button and every key take taps.
KeyboardPart keyboardPartAt(kit::Point point) {
    if (!kit::Keyboard::isVisible()) return KeyboardPart::None;
    const kit::Rect keys = kit::Keyboard::frame();
    const auto& manager = kit::KeyboardManager::shared();
    const bool toolbar = manager.isEnabled() && manager.isAutoToolbarEnabled();
    const double top = keys.y() - (toolbar ? kit::KeyboardManager::kToolbarHeight : 0);
    if (point.y < top) return KeyboardPart::None;
    if (point.y < keys.y()) {
        return point.x >= keys.maxX() - kDoneButtonWidth ? KeyboardPart::Done : KeyboardPart::Other;
    }
    return kit::KeyboardLayout::keyAt(kit::KeyboardLayout::keys(keys), point) ? KeyboardPart::Key
                                                                               : KeyboardPart::Other;
}

// Where the finger now down went down on the keyboard, if it did.
KeyboardPart pressedKeyboardPart = KeyboardPart::None;
kit::Point pressedAt;

}  // namespace

void touchDown(kit::Point point) {
    app().updateWindows();
    pressedKeyboardPart = keyboardPartAt(point);
    pressedAt = point;
    if (pressedKeyboardPart == KeyboardPart::None) app().beginTouches({point});
}

void touchMove(kit::Point point) {
    if (pressedKeyboardPart == KeyboardPart::None) app().moveTouches({point});
}

void touchUp(kit::Point point) {
    const KeyboardPart pressed = std::exchange(pressedKeyboardPart, KeyboardPart::None);
    if (pressed == KeyboardPart::None) {
        app().endTouches({point});
    } else if (pressed == KeyboardPart::Done && keyboardPartAt(point) == KeyboardPart::Done) {
        kit::KeyboardManager::shared().done();
    } else if (pressed == KeyboardPart::Key) {
        // A key is pressed when the finger lifts on the key it went down on.
        const auto keys = kit::KeyboardLayout::keys(kit::Keyboard::frame());
        const auto* down = kit::KeyboardLayout::keyAt(keys, pressedAt);
        if (down && down == kit::KeyboardLayout::keyAt(keys, point)) kit::KeyboardLayout::press(*down);
    }
}

void tapAt(kit::Point point) {
    touchDown(point);
    touchUp(point);
}

void drag(kit::Point from, kit::Point delta, int steps) {
    touchDown(from);
    steps = std::max(1, steps);
    kit::Point at = from;
    for (int i = 1; i <= steps; ++i) {
        at = {from.x + delta.x * i / steps, from.y + delta.y * i / steps};
        touchMove(at);
    }
    touchUp(at);
}

std::shared_ptr<kit::View> findShownLabel(const std::string& text) {
    app().updateWindows();
    for (const auto& window : frontFirst()) {
        std::shared_ptr<kit::View> found;
        visitShown(window, [&](const std::shared_ptr<kit::View>& view) {
            auto* label = dynamic_cast<const kit::Label*>(view.get());
            if (label && label->text() == text) found = view;
            return !found;
        });
        if (found) return found;
    }
    return nullptr;
}

// A shown web page's element with this text (the front page first), as the page lays it out:
// the page and the centre of the element on the screen.
std::optional<std::pair<std::shared_ptr<kit::View>, kit::Point>> findShownWebText(const std::string& text) {
    for (const auto& window : frontFirst()) {
        std::optional<std::pair<std::shared_ptr<kit::View>, kit::Point>> found;
        visitShown(window, [&](const std::shared_ptr<kit::View>& view) {
            auto* page = dynamic_cast<kit::WebView*>(view.get());
            if (!page) return true;
            if (auto rect = page->rectOfText(text))
                found.emplace(view, page->convertPoint({rect->midX(), rect->midY()}, nullptr));
            return !found;
        });
        if (found) return found;
    }
    return std::nullopt;
}

TapResult tapText(const std::string& text) {
    auto label = findShownLabel(text);
    kit::Point point;
    if (label) {
        point = centreOnScreen(*label);
    } else if (auto web = findShownWebText(text)) {
        label = web->first;
        point = web->second;
    } else {
        return TapResult::NotShown;
    }
    auto hit = keyboardPartAt(point) == KeyboardPart::None ? viewAt(point) : nullptr;
    tapAt(point);
    const bool reached =
        hit && (hit->isDescendantOfView(label.get()) || label->isDescendantOfView(hit.get()));
    return reached ? TapResult::Tapped : TapResult::Covered;
}

bool scrollAt(kit::Point at, kit::Point delta) {
    app().updateWindows();
    for (auto view = viewAt(at); view; view = view->superview()) {
        auto scroll = std::dynamic_pointer_cast<kit::ScrollView>(view);
        if (!scroll || !scroll->isScrollEnabled()) continue;
        const bool fits = (delta.y != 0 && scroll->canScrollVertically()) ||
                          (delta.x != 0 && scroll->canScrollHorizontally());
        if (!fits) continue;
        const kit::Point before = scroll->contentOffset();
        scroll->scrollByWheel(delta);
        if (scroll->contentOffset() != before) return true;
    }
    return false;
}

bool type(const std::string& text) {
    return kit::Keyboard::type(text);
}

bool insertText(const std::string& text) {
    return kit::Keyboard::paste(text);
}

bool deleteBackward() {
    return kit::Keyboard::deleteBackward();
}

bool pressReturn() {
    return kit::Keyboard::pressReturn();
}

bool goBack() {
    app().updateWindows();
    if (auto bar = frontNavigationBar()) {
        if (auto control = backControl(*bar)) {
            // Out of reach while the keyboard pushes the screen up: a person ends editing first.
            const kit::Point point = centreOnScreen(*control);
            if (!kit::Screen::bounds().contains(point)) return false;
            tapAt(point);
            return true;
        }
    }
    if (auto presented = topmostPresented()) {
        presented->dismissViewController(true);
        return true;
    }
    return false;
}

}  // namespace ravo::shell
