#pragma once

#include <optional>
#include <vector>

#include "kit/Geometry.h"

namespace gfx {
class Canvas;
}

namespace kit {

class View;

// How well a label's text stands out in a drawn frame: the WCAG contrast ratio (1, none, to 21,
// black on white) between the relative luminance the frame shows where the label's glyphs lie
// (its layer's drawing marks them) and the one it shows around them, each the median of its
// pixels. The text box is judged in squares of one font size a side and the worst square counts,
// so a text covered in part (by a picture, a loading dot) is caught as well as one whose colour
// is that of its ground.
class TextContrast {
public:
    struct Area {
        Rect bounds;              // the label's bounds on screen
        Rect judged;              // the part of its text box that shows, on screen
        double square = 0;        // the side of a square, in points (the font size)
        std::vector<Rect> hidden;  // what is drawn over it later, left out
    };
    // None when no square holds enough of both to judge (nothing drawn, or all of it hidden).
    static std::optional<double> lowest(const gfx::Canvas& frame, const View& label, const Area& area);

    // The relative luminance of an 8-bit sRGB colour, from 0 (black) to 1 (white).
    static double luminance(int red, int green, int blue);
    // The contrast ratio of two relative luminances, in either order.
    static double ratio(double luminance, double other);
};

}  // namespace kit
