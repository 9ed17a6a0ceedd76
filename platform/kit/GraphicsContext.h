#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gfx/Color.h"
#include "kit/Geometry.h"

namespace gfx {
class Canvas;
class Image;
}  // namespace gfx

namespace kit {

// The current drawing context of a view's drawing hook (drawRect, drawTextInRect,
// drawPlaceholderInRect), with a fill colour, a stroke colour and a line width as the
// platform's context keeps them. The bitmap behind it is made on first use, so views whose
// hook draws nothing cost nothing. Coordinates are the view's bounds, in points.
class GraphicsContext {
public:
    GraphicsContext(Size size, double scale);
    ~GraphicsContext();
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;

    // The context of the drawing hook that is running, or null outside one.
    static GraphicsContext* current();

    // Makes `context` current while it lives.
    class Scope {
    public:
        explicit Scope(GraphicsContext& context);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        GraphicsContext* previous_;
    };

    Size size() const { return size_; }
    double scale() const { return scale_; }
    // The canvas, made on first use (and then current for gfx as well).
    gfx::Canvas& canvas();
    bool hasDrawn() const { return canvas_ != nullptr; }
    // What was drawn, or none when nothing was.
    std::shared_ptr<gfx::Image> makeImage() const;
    // The same, without a copy, when the context is done: it draws nothing afterwards.
    std::shared_ptr<gfx::Image> takeImage();

    const gfx::Color& fillColor() const { return fill_; }
    void setFillColor(const gfx::Color& color) { fill_ = color; }
    const gfx::Color& strokeColor() const { return stroke_; }
    void setStrokeColor(const gfx::Color& color) { stroke_ = color; }
    double lineWidth() const { return lineWidth_; }
    void setLineWidth(double width) { lineWidth_ = width; }

    void fillRect(const Rect& rect);
    void strokeRect(const Rect& rect);
    void fillEllipse(const Rect& rect);
    void strokeEllipse(const Rect& rect);
    void fillPolygon(const std::vector<Point>& points);
    void strokeLine(Point from, Point to);
    // A line one device pixel wide in the stroke colour.
    void hairline(Point from, Point to);

private:
    Size size_;
    double scale_;
    std::unique_ptr<gfx::Canvas> canvas_;
    gfx::Canvas* previousGfxCanvas_ = nullptr;
    gfx::Color fill_ = gfx::Color::black();
    gfx::Color stroke_ = gfx::Color::black();
    double lineWidth_ = 1;
};

}  // namespace kit
