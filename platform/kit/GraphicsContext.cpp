/*
 * Gives drawing code a bitmap canvas and passes the kept colours and line width to it with each
 * shape. A Scope puts its context in a static slot and restores the previous one when it ends, so
 * nested scopes must end in reverse order. Shape calls reach the bitmap through canvas(), which
 * also makes it the current gfx canvas until the context is destroyed.
 */
#include "kit/GraphicsContext.h"

#include "gfx/Canvas.h"
#include "gfx/Image.h"

namespace kit {

namespace {

GraphicsContext*& currentContext() {
    static GraphicsContext* context = nullptr;
    return context;
}

}  // namespace

// A scale of zero, below zero or NaN fails the comparison and becomes 1.
GraphicsContext::GraphicsContext(Size size, double scale) : size_(size), scale_(scale > 0 ? scale : 1) {}

GraphicsContext::~GraphicsContext() {
    // Restores the earlier gfx canvas only while this one is still current; a canvas made current
    // since then stays.
    if (canvas_ && gfx::Canvas::current() == canvas_.get()) gfx::Canvas::setCurrent(previousGfxCanvas_);
}

GraphicsContext* GraphicsContext::current() {
    return currentContext();
}

GraphicsContext::Scope::Scope(GraphicsContext& context) : previous_(currentContext()) {
    currentContext() = &context;
}

GraphicsContext::Scope::~Scope() {
    currentContext() = previous_;
}

gfx::Canvas& GraphicsContext::canvas() {
    if (!canvas_) {
        canvas_ = std::make_unique<gfx::Canvas>(size_, scale_);
        // Must be read before setCurrent below, or the destructor would restore this context's own
        // canvas.
        previousGfxCanvas_ = gfx::Canvas::current();
        gfx::Canvas::setCurrent(canvas_.get());
    }
    return *canvas_;
}

std::shared_ptr<gfx::Image> GraphicsContext::makeImage() const {
    return canvas_ ? canvas_->makeImage() : nullptr;
}

std::shared_ptr<gfx::Image> GraphicsContext::takeImage() {
    return canvas_ ? canvas_->takeImage() : nullptr;
}

void GraphicsContext::fillRect(const Rect& rect) {
    canvas().fillRect(rect, fill_);
}

void GraphicsContext::strokeRect(const Rect& rect) {
    canvas().strokeRect(rect, stroke_, lineWidth_);
}

void GraphicsContext::fillEllipse(const Rect& rect) {
    canvas().fillEllipse(rect, fill_);
}

void GraphicsContext::strokeEllipse(const Rect& rect) {
    canvas().strokeEllipse(rect, stroke_, lineWidth_);
}

void GraphicsContext::fillPolygon(const std::vector<Point>& points) {
    canvas().fillPolygon(points, fill_);
}

void GraphicsContext::strokeLine(Point from, Point to) {
    canvas().strokeLine(from, to, stroke_, lineWidth_);
}

void GraphicsContext::hairline(Point from, Point to) {
    canvas().hairline(from, to, stroke_);
}

}  // namespace kit
