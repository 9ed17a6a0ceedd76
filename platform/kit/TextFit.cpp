#include "kit/TextFit.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "kit/Application.h"
#include "kit/AttributedLabel.h"
#include "kit/Keyboard.h"
#include "kit/KeyboardManager.h"
#include "kit/Label.h"
#include "kit/Screen.h"
#include "kit/ScrollView.h"
#include "kit/TextContrast.h"
#include "kit/ViewController.h"
#include "kit/Window.h"

namespace kit {

namespace {

// A label's text as it is drawn, and an opaque view that hides what was drawn before it.
struct Drawn {
    const View* label = nullptr;  // none for a cover
    Rect text;                     // on screen, as far as it shows
    Rect cut;                      // the part a clipping view that is not scrolling lets show
    double fontSize = 0;
    TextFault fault;
    bool fits = true;
};

constexpr double kPoint = 0.5;  // what rounding may take or give

// A placeholder of an absent value, or markup meant for a web page.
bool isRaw(const std::string& text) {
    if (text.find("(null)") != std::string::npos || text.find("<null>") != std::string::npos) return true;
    for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        std::size_t name = at + 1;
        if (name < text.size() && text[name] == '/') ++name;
        const std::size_t end = text.find('>', name);
        if (name >= text.size() || !std::isalpha(static_cast<unsigned char>(text[name])) || end == std::string::npos)
            continue;
        const std::string inside = text.substr(name, end - name);
        if (inside.find('<') == std::string::npos && inside.find('\n') == std::string::npos) return true;
    }
    return false;
}
// A backdrop at least this opaque (a toast's) leaves nothing under it readable.
constexpr double kCovering = 0.8;

bool containsRect(const Rect& outer, const Rect& inner) {
    return inner.minX() >= outer.minX() - kPoint && inner.maxX() <= outer.maxX() + kPoint &&
           inner.minY() >= outer.minY() - kPoint && inner.maxY() <= outer.maxY() + kPoint;
}

std::string screenOf(const View* view) {
    for (; view; view = view->superviewPointer()) {
        if (auto controller = view->viewController()) return controller->className();
    }
    return "-";
}

class Walk {
public:
    std::vector<Drawn> drawn;

    void view(const View& view, const Rect& shown, const Rect& unscrolled, double alpha) {
        if (view.isHidden() || view.alpha() < 0.01) return;
        alpha *= view.alpha();
        const Window* window = view.window().get();
        Rect frame = view.convertRect(view.bounds(), nullptr);
        if (window) frame = frame.offsetBy(window->frame().x(), window->frame().y());
        const auto background = view.backgroundColor();
        const double opacity = alpha * (background ? background->alpha() : 0);
        if (opacity >= kCovering || (view.hidesWhatIsUnder() && alpha >= kCovering)) {
            Drawn cover;
            Rect hidden = view.convertRect(view.hiddenBounds(), nullptr);
            if (window) hidden = hidden.offsetBy(window->frame().x(), window->frame().y());
            cover.text = hidden.intersection(shown);
            if (!cover.text.isEmpty()) drawn.push_back(cover);
        }
        if (auto* label = dynamic_cast<const Label*>(&view)) text(*label, frame, shown, unscrolled);
        if (auto* label = dynamic_cast<const AttributedLabel*>(&view)) richText(*label, frame, shown, unscrolled);
        Rect innerShown = shown;
        Rect innerUnscrolled = unscrolled;
        if (view.clipsToBounds()) {
            innerShown = shown.intersection(frame);
            if (!dynamic_cast<const ScrollView*>(&view)) innerUnscrolled = unscrolled.intersection(frame);
        }
        if (innerShown.isEmpty()) return;
        for (const auto& sub : view.subviews()) this->view(*sub, innerShown, innerUnscrolled, alpha);
    }

private:
    void text(const Label& label, const Rect& frame, const Rect& shown, const Rect& unscrolled) {
        const std::string& text = label.text();
        const Size bounds = label.bounds().size;
        if (text.empty() || bounds.width < 1 || bounds.height < 1) return;
        const gfx::TextStyle style = label.drawingStyle(bounds.width);
        // The whole text: one unbounded line for a one-line label, else every line at its width.
        gfx::TextStyle whole = style;
        whole.numberOfLines = style.numberOfLines == 1 ? 1 : 0;
        if (whole.lineBreak != gfx::LineBreakMode::CharWrap) whole.lineBreak = gfx::LineBreakMode::WordWrap;
        const Size needed = label.textSize(whole, {style.numberOfLines == 1 ? 0 : bounds.width, 0});
        const double slack = TextFit::kLineSlack * style.font.pointSize();
        const bool cut = needed.width > bounds.width + kPoint || needed.height > bounds.height + slack;

        // Where the drawn text lies: vertically centred, across by its alignment.
        const Rect lines = label.textBox(Rect(frame.origin, bounds), style);
        const double width = std::min(label.textSize(style, lines.size).width, bounds.width);
        double x = frame.x();
        if (style.alignment == gfx::TextAlignment::Center) x += (bounds.width - width) / 2;
        if (style.alignment == gfx::TextAlignment::Right) x += bounds.width - width;
        // The label's own bitmap ends at its bounds.
        const Rect box = Rect(x, lines.y(), width, lines.height()).intersection(frame);

        add(label, text, style.font.pointSize(), frame, box, shown, unscrolled, needed, cut);
    }

    // Runs of text and pictures: whole lines, from the top; a line past the label's height or its
    // number of lines is left out, which cuts the text.
    void richText(const AttributedLabel& label, const Rect& frame, const Rect& shown, const Rect& unscrolled) {
        std::string text = label.text();
        // Attachments (U+FFFC) are pictures, not text.
        for (std::size_t at; (at = text.find("\xEF\xBF\xBC")) != std::string::npos;) text.erase(at, 3);
        const Size bounds = label.bounds().size;
        if (text.find_first_not_of(" \n") == std::string::npos || bounds.width < 1 || bounds.height < 1) return;
        const Size needed = label.wholeTextSize();
        // Within its number of lines (rounded up to whole points).
        const Size drawn = label.sizeThatFits({bounds.width, 0});
        const bool cut = needed.height > drawn.height + kPoint || drawn.height > bounds.height + 1;
        const Rect box = Rect(frame.origin, {std::min(needed.width, bounds.width), std::min(needed.height, bounds.height)});
        add(label, text, label.font().pointSize(), frame, box, shown, unscrolled, needed, cut);
    }

    void add(const View& label, const std::string& text, double fontSize, const Rect& frame, const Rect& box,
             const Rect& shown, const Rect& unscrolled, const Size& needed, bool cut) {
        Drawn entry;
        entry.label = &label;
        entry.text = box.intersection(shown);
        if (entry.text.isEmpty()) return;
        entry.cut = box.intersection(unscrolled);
        entry.fontSize = fontSize;
        entry.fault.screen = screenOf(&label);
        entry.fault.viewClass = label.className();
        entry.fault.text = text;
        entry.fault.frame = frame;
        entry.fault.needed = needed;
        if (isRaw(text)) {
            entry.fits = false;
            entry.fault.kind = TextFault::Kind::Raw;
        } else if (cut) {
            entry.fits = false;
            entry.fault.kind = TextFault::Kind::Cut;
        } else if (!entry.cut.isEmpty() && !containsRect(unscrolled, box)) {
            entry.fits = false;
            entry.fault.kind = TextFault::Kind::Clipped;
        }
        drawn.push_back(entry);
    }
};

// Whether an opaque view drawn between `from` and `to` (exclusive) covers `area`.
bool coveredBetween(const std::vector<Drawn>& drawn, std::size_t from, std::size_t to, const Rect& area) {
    for (std::size_t i = from + 1; i < to; ++i) {
        if (!drawn[i].label && containsRect(drawn[i].text, area)) return true;
    }
    return false;
}

// Whether `over` holds a corner of `box`, as a bar, a header or the keyboard lies over the text
// that scrolls under it, or an alert's box over a corner of a text on the screen it asks on.
bool overACorner(const Rect& over, const Rect& box) {
    const bool top = over.minY() <= box.minY() + kPoint, bottom = over.maxY() >= box.maxY() - kPoint;
    const bool left = over.minX() <= box.minX() + kPoint, right = over.maxX() >= box.maxX() - kPoint;
    return (top || bottom) && (left || right);
}

// What is drawn later over `drawn[index]` and is judged apart: other labels' text (an overlap of
// its own) and opaque views over one of its corners (it goes on under them). An opaque view
// within its text, a loading dot, hides it and is judged with it.
std::vector<Rect> drawnOver(const std::vector<Drawn>& drawn, std::size_t index) {
    const Rect& text = drawn[index].text;
    std::vector<Rect> over;
    for (std::size_t i = index + 1; i < drawn.size(); ++i) {
        if (drawn[i].label == drawn[index].label || !drawn[i].text.intersects(text)) continue;
        if (drawn[i].label || overACorner(drawn[i].text, text)) over.push_back(drawn[i].text);
    }
    return over;
}

std::optional<TextFault> unreadable(const gfx::Canvas& frame, const std::vector<Drawn>& drawn, std::size_t index) {
    const Drawn& entry = drawn[index];
    const TextContrast::Area area{entry.fault.frame, entry.text, entry.fontSize, drawnOver(drawn, index)};
    const auto contrast = TextContrast::lowest(frame, *entry.label, area);
    if (!contrast || *contrast >= TextFit::kLeastContrast) return std::nullopt;
    TextFault fault = entry.fault;
    fault.kind = TextFault::Kind::Unreadable;
    fault.contrast = *contrast;
    return fault;
}

// Every window's texts and covers in drawing order, the keyboard last.
std::vector<Drawn> drawnOnScreen() {
    Walk walk;
    const Rect screen = Screen::bounds();
    for (const auto& window : Application::shared().windows()) {
        // Off the screen's sides nothing shows; above and below, the screen's scrolling is the
        // content's own.
        const Rect unscrolled(screen.x(), -1e6, screen.width(), 2e6);
        walk.view(*window, screen, unscrolled, 1);
    }
    if (Keyboard::isVisible()) {
        const Rect keys = Keyboard::frame();
        const double height = KeyboardManager::shared().coveredHeight();
        Drawn keyboard;
        keyboard.text = Rect(keys.x(), keys.maxY() - height, keys.width(), height);
        walk.drawn.push_back(keyboard);
    }
    return std::move(walk.drawn);
}

// A text drawn and not wholly covered by what is drawn after it.
bool shows(const std::vector<Drawn>& drawn, std::size_t index) {
    return drawn[index].label && !coveredBetween(drawn, index, drawn.size(), drawn[index].text);
}

std::vector<TextFault> faultsIn(const gfx::Canvas* frame) {
    const auto drawn = drawnOnScreen();
    std::vector<TextFault> faults;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (!shows(drawn, i)) continue;
        if (!drawn[i].fits) faults.push_back(drawn[i].fault);
        if (frame) {
            if (auto fault = unreadable(*frame, drawn, i)) faults.push_back(*fault);
        }
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            if (!drawn[j].label || drawn[j].label == drawn[i].label) continue;
            const Rect both = drawn[i].text.intersection(drawn[j].text);
            const double deep = 0.3 * std::min(drawn[i].fontSize, drawn[j].fontSize);
            if (both.width() < 2 || both.height() < deep || coveredBetween(drawn, i, j, both) ||
                coveredBetween(drawn, j, drawn.size(), both))
                continue;
            TextFault overlap = drawn[j].fault;
            overlap.kind = TextFault::Kind::Overlap;
            overlap.other = drawn[i].fault.text;
            faults.push_back(overlap);
        }
    }
    return faults;
}

}  // namespace

std::vector<TextFault> TextFit::check() {
    return faultsIn(nullptr);
}

std::vector<TextFault> TextFit::check(const gfx::Canvas& frame) {
    return faultsIn(&frame);
}

std::string TextFit::quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
    }
    return out + "\"";
}

std::vector<std::string> TextFit::shownTexts() {
    const auto drawn = drawnOnScreen();
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (shows(drawn, i)) texts.push_back(drawn[i].fault.text);
    }
    return texts;
}

std::string TextFit::key(const TextFault& fault) {
    static const char* const kKinds[] = {"cut", "clipped", "overlap", "raw", "unreadable"};
    std::string line = std::string(kKinds[static_cast<int>(fault.kind)]) + "\t" + fault.screen + "\t" +
                       fault.viewClass + "\t" + quoted(fault.text);
    if (fault.kind == TextFault::Kind::Overlap) line += " over " + quoted(fault.other);
    return line;
}

std::string TextFit::describe(const TextFault& fault) {
    char geometry[128];
    std::snprintf(geometry, sizeof geometry, "at %.1f,%.1f size %.1fx%.1f needs %.1fx%.1f", fault.frame.x(),
                  fault.frame.y(), fault.frame.width(), fault.frame.height(), fault.needed.width,
                  fault.needed.height);
    std::string line = key(fault) + "\t" + geometry;
    if (fault.kind == TextFault::Kind::Unreadable) {
        char contrast[32];
        std::snprintf(contrast, sizeof contrast, " contrast %.2f", fault.contrast);
        line += contrast;
    }
    return line;
}

}  // namespace kit
