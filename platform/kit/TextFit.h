#pragma once

#include <string>
#include <vector>

#include "kit/Geometry.h"

namespace kit {

// A text a person cannot read whole on screen.
struct TextFault {
    enum class Kind {
        Cut,      // its label's bounds lack the width or the lines the text needs
        Clipped,  // a view that clips its subviews cuts it (a scroll view's scrolling aside)
        Overlap,  // it is drawn over another label's text
        Raw,      // it shows a placeholder or markup as text: "(null)", "<null>", an HTML tag
    };
    Kind kind = Kind::Cut;
    std::string screen;  // the class of the controller whose view holds the label
    std::string viewClass;
    std::string text;
    Rect frame;         // the label's bounds on screen
    Size needed;        // what the whole text needs at the label's width
    std::string other;  // the text under it (Overlap)
};

// Looks at every label the windows show and lists the texts that do not fit or are not for
// reading (raw placeholders and markup). What lies wholly
// under an opaque view drawn later, or wholly outside what its scroll views show, is not on
// screen and is never listed. Main thread only; lays nothing out.
class TextFit {
public:
    static std::vector<TextFault> check();
    // What the fault is, on one line: kind, screen, view class and the text (and the text under
    // it), tab-separated; the same fault on another step has the same key.
    static std::string key(const TextFault& fault);
    // The key, then its frame and what it needed.
    static std::string describe(const TextFault& fault);

    // How much of the last line may fall below the bounds before it counts as cut: glyphs end
    // above the line's descent and leading.
    static constexpr double kLineSlack = 0.25;
};

}  // namespace kit
