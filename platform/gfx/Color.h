#pragma once

#include <memory>
#include <optional>
#include <string>

namespace gfx {

class Image;

// An RGBA colour with components from 0 to 1. A pattern colour carries an image that is
// tiled when filling (a navigation bar's background where no bar image is supported).
class Color {
public:
    Color() = default;  // clear
    Color(double r, double g, double b, double a = 1.0) : r_(r), g_(g), b_(b), a_(a) {}

    static Color fromRGB255(int r, int g, int b, double alpha = 1.0);
    static Color white(double level, double alpha = 1.0);  // grey colour space: 2 components
    static Color pattern(std::shared_ptr<const Image> image);

    static Color black() { return white(0); }
    static Color whiteColor() { return white(1); }
    static Color clear() { return white(0, 0); }
    // Named "...Color" where the short name is taken by the component accessor.
    static Color redColor() { return Color(1, 0, 0); }
    static Color greenColor() { return Color(0, 1, 0); }
    static Color blueColor() { return Color(0, 0, 1); }
    static Color orange() { return Color(1, 0.5, 0); }
    static Color gray() { return white(0.5); }
    static Color lightGray() { return white(2.0 / 3.0); }
    static Color darkGray() { return white(1.0 / 3.0); }
    static Color lightText() { return white(1, 0.6); }

    Color withAlpha(double alpha) const;

    double red() const { return r_; }
    double green() const { return g_; }
    double blue() const { return b_; }
    double alpha() const { return a_; }
    // 2 for colours made from a white level (white + alpha), 4 for RGB colours.
    int numberOfComponents() const { return grey_ ? 2 : 4; }
    const std::shared_ptr<const Image>& patternImage() const { return pattern_; }

    bool operator==(const Color& o) const {
        return r_ == o.r_ && g_ == o.g_ && b_ == o.b_ && a_ == o.a_ && pattern_ == o.pattern_;
    }

    // "#rrggbbaa"-style text for logs and test messages.
    std::string description() const;

private:
    double r_ = 0, g_ = 0, b_ = 0, a_ = 0;
    bool grey_ = false;
    std::shared_ptr<const Image> pattern_;
};

}  // namespace gfx
