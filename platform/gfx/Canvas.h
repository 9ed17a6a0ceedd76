#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "gfx/AttributedString.h"
#include "gfx/Color.h"
#include "gfx/Geometry.h"
#include "gfx/Image.h"
#include "gfx/TextStyle.h"

namespace gfx {

// A 2-D drawing surface in points over a bitmap of points x scale pixels (Cairo inside).
// Used by image contexts, by views' custom drawing and by the view-tree renderer.
// Calls with non-finite coordinates are dropped; unbalanced restore() / endLayer() are ignored.
class Canvas {
public:
    // A new transparent (or, when opaque, white) bitmap of `size` points at `scale`, its pixel
    // size rounded up.
    Canvas(Size size, double scale, bool opaque = false);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    Size size() const { return size_; }
    double scale() const { return scale_; }

    // The bitmap drawn so far, as an image of this canvas's scale (open layers not included);
    // none for an empty canvas.
    std::shared_ptr<Image> makeImage() const;
    // The same image without a copy: the bitmap goes to the image, and the canvas is left empty
    // (what it draws from then on goes nowhere).
    std::shared_ptr<Image> takeImage();

    // The bitmap's pixels as they stand, without a copy: valid until the canvas draws again or
    // ends. Premultiplied ARGB in native 32-bit words, as an image's.
    struct PixelView {
        const std::uint8_t* data = nullptr;
        int width = 0;
        int height = 0;
        int bytesPerRow = 0;
    };
    PixelView pixels() const;
    // The bitmap as PNG, encoded straight from the canvas; false for an empty canvas.
    bool writePNG(const std::filesystem::path& path) const;

    // Starts a new picture on the same bitmap: open saves, layers and mask clips are dropped,
    // the transform is the scale again and the bitmap is white (opaque) or transparent.
    void clear();

    void save();
    void restore();
    void translate(double dx, double dy);
    void concat(const AffineTransform& transform);
    void clipRect(const Rect& rect);
    void clipRoundedRect(const Rect& rect, double radius);
    // Clips to the alpha of `mask` stretched into `rect` (nothing passes outside it), until the
    // restore() of the current save level.
    void clipToMask(const Image& mask, const Rect& rect);

    // Everything drawn until endLayer() is composited at `alpha` (a save level of its own).
    void beginLayer(double alpha);
    void endLayer();

    void fillRect(const Rect& rect, const Color& color);
    void fillRoundedRect(const Rect& rect, double radius, const Color& color);
    void strokeRect(const Rect& rect, const Color& color, double width);
    void strokeRoundedRect(const Rect& rect, double radius, const Color& color, double width);
    void fillEllipse(const Rect& rect, const Color& color);
    void strokeEllipse(const Rect& rect, const Color& color, double width);
    void fillPolygon(const std::vector<Point>& points, const Color& color);
    void strokeLine(Point from, Point to, const Color& color, double width);
    // A line one device pixel wide.
    void hairline(Point from, Point to, const Color& color);
    // Destination-in blend at alpha 1 over `rect`: what is drawn there keeps the mask's alpha
    // (times its own); outside `rect` nothing changes. Mask clips do not apply to it.
    void maskWith(const Image& mask, const Rect& rect);

    // Blurs what is drawn so far inside `rect` (a box blur of about `radius` points, as a
    // translucent bar frosts what lies under it); mask clips do not apply to it.
    void blurRect(const Rect& rect, double radius);

    // Draws the image into `rect` (stretched; resizable images honour their cap insets).
    void drawImage(const Image& image, const Rect& rect, double alpha = 1.0);
    // Draws the image's shape filled with `color` (template images, tinting).
    void drawImageTinted(const Image& image, const Rect& rect, const Color& color);

    // Draws text with the same layout TextLayout::measure(text, style, rect.size) gives: wrapped
    // at the rectangle's width, aligned in it, from its top edge (a label centres vertically
    // by passing the measured height), lines that do not fit its height dropped.
    void drawText(const std::string& text, const Rect& rect, const TextStyle& style, const Color& color);
    void drawAttributedText(const AttributedString& text, const Rect& rect, const TextStyle& defaults,
                            const Color& defaultColor);

    // The canvas a view's custom drawing hook draws into (set by the renderer while it runs).
    static Canvas* current();
    static void setCurrent(Canvas* canvas);

    struct Impl;

private:
    Size size_;
    double scale_;
    bool opaque_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace gfx
