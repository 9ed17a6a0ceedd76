/*
 * Draws the kit's small icons in code, each on its own canvas at the screen's scale. The public
 * functions differ in size and strokes and share one helper, which turns the canvas into a
 * template image.
 */
#include "kit/detail/Glyphs.h"

#include <functional>
#include <iterator>

#include "gfx/Canvas.h"
#include "gfx/Image.h"
#include "kit/Screen.h"

namespace kit::detail {

namespace {

// Black is just the ink here: as a template the image gives the shape, and the tint comes from
// where it is shown. Null when the canvas yields no image.
std::shared_ptr<const gfx::Image> draw(gfx::Size size, const std::function<void(gfx::Canvas&)>& paint) {
    gfx::Canvas canvas(size, Screen::scale());
    paint(canvas);
    auto image = canvas.makeImage();
    return image ? image->withRenderingMode(gfx::RenderingMode::AlwaysTemplate) : nullptr;
}

}  // namespace

std::shared_ptr<const gfx::Image> backChevron() {
    return draw({13, 21}, [](gfx::Canvas& c) {
        c.fillPolygon({{10.5, 0}, {12.5, 2}, {4, 10.5}, {12.5, 19}, {10.5, 21}, {0, 10.5}},
                      gfx::Color::black());
    });
}

std::shared_ptr<const gfx::Image> disclosureChevron() {
    return draw({8, 13}, [](gfx::Canvas& c) {
        c.fillPolygon({{1.5, 0}, {8, 6.5}, {1.5, 13}, {0, 11.5}, {5, 6.5}, {0, 1.5}}, gfx::Color::black());
    });
}

std::shared_ptr<const gfx::Image> magnifier() {
    return draw({14, 14}, [](gfx::Canvas& c) {
        c.strokeEllipse({1, 1, 9, 9}, gfx::Color::black(), 1.5);
        c.strokeLine({8.5, 8.5}, {13, 13}, gfx::Color::black(), 1.5);
    });
}

std::shared_ptr<const gfx::Image> replyArrow() {
    return draw({22, 20}, [](gfx::Canvas& c) {
        c.fillPolygon({{0, 7}, {8, 0}, {8, 14}}, gfx::Color::black());
        // The tail starts at x 7, one point inside the head's edge at x 8, so no gap shows; its
        // six points make five strokes.
        const gfx::Point tail[] = {{7, 7}, {14, 7}, {17.5, 8}, {20, 10.5}, {21, 14}, {21, 19}};
        for (std::size_t i = 1; i < std::size(tail); ++i) c.strokeLine(tail[i - 1], tail[i], gfx::Color::black(), 2);
    });
}

}  // namespace kit::detail
