#pragma once

#include <string>
#include <vector>

#include "kit/Geometry.h"

namespace gfx {
class Canvas;
}

namespace kit {

// A text a person cannot read whole on screen.
struct TextFault {
    enum class Kind {
        Cut,      // its label's bounds lack the width or the lines the text needs
        Clipped,  // a view that clips its subviews cuts it (a scroll view's scrolling aside)
        Overlap,  // it is drawn over another label's text
        Raw,      // it shows a placeholder or markup as text: "(null)", "<null>", an HTML tag
        Unreadable,  // the frame shows it with too little contrast to what lies round it
    };
    Kind kind = Kind::Cut;
    std::string screen;  // the class of the controller whose view holds the label
    std::string viewClass;
    std::string text;
    Rect frame;         // the label's bounds on screen
    Size needed;        // what the whole text needs at the label's width
    std::string other;  // the text under it (Overlap)
    double contrast = 0;  // the lowest contrast ratio of its text (Unreadable)
};

// Looks at every label the windows show (a button's title is one) and lists the texts that do
// not fit or are not for reading (raw placeholders and markup); given the frame drawn of the
// screen as it stands, also those that cannot be read in it (kit::TextContrast). What lies
// wholly under an opaque view or the keyboard drawn later, or wholly outside what its scroll
// views show, is not on screen and is never listed. Main thread only; lays nothing out.
class TextFit {
public:
    static std::vector<TextFault> check();
    static std::vector<TextFault> check(const gfx::Canvas& frame);
    // The texts of the labels on screen (buttons', alerts' and toasts' among them) in drawing
    // order, by the same rules: what is not on screen is left out.
    static std::vector<std::string> shownTexts();
    // On one line, as a tour's text is written: in double quotes, with \", \\ and \n.
    static std::string quoted(const std::string& text);
    // What the fault is, on one line: kind, screen, view class and the text (and the text under
    // it), tab-separated; the same fault on another step has the same key.
    static std::string key(const TextFault& fault);
    // The key, then its frame and what it needed.
    static std::string describe(const TextFault& fault);

    // How much of the last line may fall below the bounds before it counts as cut: glyphs end
    // above the line's descent and leading.
    static constexpr double kLineSlack = 0.25;
    // The least contrast ratio a text must show in a frame: white on white shows 1, the light
    // grey hints (#999999, #aaaaaa at 11 to 14 points) 1.5 to 1.7, their thin strokes being soft.
    static constexpr double kLeastContrast = 1.25;
};

}  // namespace kit
