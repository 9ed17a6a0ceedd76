/*
 * Draws shapes, images and text in points onto a Cairo bitmap. Most drawing calls build a path or
 * lay out text, then go through Impl::draw, which adds the mask clips that Cairo's own clip cannot
 * express; maskWith and blurRect bypass it and change what is already there. Saves and layers
 * share one stack of frames that mirrors Cairo's stack, and mask clips are tagged with the depth
 * of that stack, so closing a frame must pop it, drop its masks and unwind Cairo together. Handing
 * out pixels flushes the surface first.
 */
#include "gfx/Canvas.h"

#include <algorithm>
#include <cmath>

#include "gfx/BlurCache.h"
#include "gfx/CairoPaint.h"
#include "gfx/ImagePixels.h"
#include "gfx/TextEngine.h"

namespace gfx {

namespace {

// Pixels for a length in points, rounded up; -1 when unusable.
long long pixelsFor(double points, double scale) {
    // The small subtraction absorbs rounding noise: 100 points at scale 1.1 come to slightly more
    // than 110, which would otherwise round up to 111.
    double v = std::ceil(points * scale - 1e-9);
    return std::isfinite(v) && v > 0 && v < 1e9 ? static_cast<long long>(v) : -1;
}

// The pointer is per thread and owns nothing.
thread_local Canvas* gCurrent = nullptr;

// Cairo stops drawing for good after a non-finite coordinate, so such calls are dropped.
bool finite(Point p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}
bool finite(const Rect& r) {
    return finite(r.origin) && std::isfinite(r.width()) && std::isfinite(r.height());
}

}  // namespace

// Owns the Cairo objects and the bookkeeping that must stay in step with Cairo's stack of saves
// and groups.
struct Canvas::Impl {
    // A mask clip, kept in device space, active until the save level it was made in is left.
    struct MaskClip {
        // One reference is owned here and released when the entry is dropped.
        cairo_pattern_t* pattern;
        // The number of open frames when the mask was made; 0 means outside any save or layer.
        std::size_t level;
    };
    enum class Frame { Save, Layer };

    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    // Open saves and layers in one list, outermost first, so that restore() and endLayer() can
    // each refuse to close the other's kind.
    std::vector<Frame> frames;
    // One entry per Layer in `frames`, in the same order.
    std::vector<double> layerAlphas;
    // Levels never decrease along this list, because leaving a frame drops the deeper masks;
    // dropMasks and firstActiveMask rely on that.
    std::vector<MaskClip> masks;
    // Kept from frame to frame: the bars blur the same band of a screen's canvas on each.
    detail::BlurCache blurs;

    ~Impl() {
        for (auto& mask : masks) cairo_pattern_destroy(mask.pattern);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }

    // A mask made with two frames open has level 2: when one frame remains, dropMasks(1) removes
    // it and keeps those of level 1 or 0.
    void dropMasks(std::size_t aboveLevel) {
        while (!masks.empty() && masks.back().level > aboveLevel) {
            cairo_pattern_destroy(masks.back().pattern);
            masks.pop_back();
        }
    }

    // Mask clips made inside the innermost open layer; older ones trim the whole layer when
    // it ends, so they must not trim what is drawn inside it as well.
    std::size_t firstActiveMask() const {
        // With frames Save, Layer, Save this becomes 2: a mask of level 1 waits for the layer to
        // end, while those of level 2 and 3 apply now. Without an open layer it stays 0 and every
        // mask applies.
        std::size_t layerLevel = 0;
        for (std::size_t i = frames.size(); i-- > 0;) {
            if (frames[i] == Frame::Layer) {
                layerLevel = i + 1;
                break;
            }
        }
        std::size_t k = 0;
        while (k < masks.size() && masks[k].level < layerLevel) ++k;
        return k;
    }

    // Runs a drawing operation; under mask clips it is drawn into a group that each mask
    // then trims, innermost first.
    template <class F>
    void draw(F&& operation) {
        std::size_t first = firstActiveMask();
        if (first == masks.size()) {
            operation();
            return;
        }
        // One nested group per active mask. A path built before the call is still there inside the
        // groups, since Cairo does not keep the path in the saved state.
        for (std::size_t i = first; i < masks.size(); ++i) cairo_push_group(cr);
        operation();
        for (std::size_t i = masks.size(); i-- > first;) {
            // The popped group becomes the source for the next group out, so coverages multiply:
            // masks of 0.5 and 0.5 leave a quarter.
            cairo_pop_group_to_source(cr);
            cairo_save(cr);
            // The mask's matrix starts from device space, so the user transform must be out of the
            // way. The source set just before keeps the transform it was set under.
            cairo_identity_matrix(cr);
            cairo_mask(cr, masks[i].pattern);
            cairo_restore(cr);
        }
    }

    void fill(const Color& color) {
        draw([&] {
            detail::setSource(cr, color);
            cairo_fill(cr);
        });
        cairo_new_path(cr);
    }

    void stroke(const Color& color, double width) {
        draw([&] {
            detail::setSource(cr, color);
            // A width that is negative or not finite becomes 0, with which Cairo strokes nothing.
            cairo_set_line_width(cr, std::isfinite(width) ? std::max(0.0, width) : 0);
            cairo_stroke(cr);
        });
        cairo_new_path(cr);
    }
};

// An unusable scale becomes 1, and a new image surface starts out transparent, so only an opaque
// canvas needs painting. size() keeps the requested size even when the bitmap ends up empty.
Canvas::Canvas(Size size, double scale, bool opaque)
    : size_(size),
      scale_(std::isfinite(scale) && scale > 0 ? scale : 1),
      opaque_(opaque),
      impl_(std::make_unique<Impl>()) {
    // 10.3 points at scale 2 are 20.6 pixels and give 21.
    long long w = pixelsFor(size.width, scale_), h = pixelsFor(size.height, scale_);
    // A size no bitmap may have gives an empty canvas: drawing does nothing, no image comes out.
    if (!Image::Pixels::fits(w, h)) w = h = 0;
    impl_->surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w), static_cast<int>(h));
    impl_->cr = cairo_create(impl_->surface);
    if (opaque_) {
        cairo_set_source_rgb(impl_->cr, 1, 1, 1);
        cairo_paint(impl_->cr);
    }
    cairo_scale(impl_->cr, scale_, scale_);
}

// Reuses the bitmap for a new picture. The blur cache is deliberately left alone, as it compares
// pixels rather than pictures.
void Canvas::clear() {
    impl_->dropMasks(0);
    impl_->frames.clear();
    impl_->layerAlphas.clear();
    // A fresh context forgets every save, group and clip of the last picture.
    cairo_destroy(impl_->cr);
    impl_->cr = cairo_create(impl_->surface);
    // SOURCE replaces pixels, alpha included; painting transparent white with OVER would leave the
    // old picture in place.
    cairo_set_operator(impl_->cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(impl_->cr, 1, 1, 1, opaque_ ? 1 : 0);
    cairo_paint(impl_->cr);
    cairo_set_operator(impl_->cr, CAIRO_OPERATOR_OVER);
    cairo_scale(impl_->cr, scale_, scale_);
}

Canvas::~Canvas() {
    // Keeps current() from returning a destroyed canvas on this thread.
    if (gCurrent == this) gCurrent = nullptr;
}

std::shared_ptr<Image> Canvas::makeImage() const {
    cairo_surface_flush(impl_->surface);
    if (cairo_image_surface_get_width(impl_->surface) == 0 ||
        cairo_image_surface_get_height(impl_->surface) == 0) {
        return nullptr;
    }
    // A copy, so later drawing does not alter the image. Open layers live in group surfaces of
    // their own and are therefore absent.
    auto pixels = Image::Pixels::copyOf(impl_->surface);
    if (!pixels) return nullptr;
    return std::make_shared<Image>(std::move(pixels), scale_);
}

std::shared_ptr<Image> Canvas::takeImage() {
    cairo_surface_flush(impl_->surface);
    std::shared_ptr<Image> image;
    if (cairo_image_surface_get_width(impl_->surface) > 0 && cairo_image_surface_get_height(impl_->surface) > 0) {
        // The extra reference keeps the bitmap alive for the image when the canvas gives up its
        // own below.
        auto pixels = std::make_shared<Image::Pixels>(cairo_surface_reference(impl_->surface));
        image = std::make_shared<Image>(std::move(pixels), scale_);
    }
    for (auto& mask : impl_->masks) cairo_pattern_destroy(mask.pattern);
    impl_->masks.clear();
    impl_->frames.clear();
    impl_->layerAlphas.clear();
    cairo_destroy(impl_->cr);
    cairo_surface_destroy(impl_->surface);
    // An empty surface and context take their place, so later calls still have valid objects to
    // draw on.
    impl_->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
    impl_->cr = cairo_create(impl_->surface);
    return image;
}

Canvas::PixelView Canvas::pixels() const {
    cairo_surface_flush(impl_->surface);
    return {cairo_image_surface_get_data(impl_->surface), cairo_image_surface_get_width(impl_->surface),
            cairo_image_surface_get_height(impl_->surface), cairo_image_surface_get_stride(impl_->surface)};
}

bool Canvas::writePNG(const std::filesystem::path& path) const {
    // The constructor zeroes width and height together, so the width alone tells an empty canvas.
    if (cairo_image_surface_get_width(impl_->surface) == 0) return false;
    cairo_surface_flush(impl_->surface);
    // An image borrowing the surface for the call: the encoder reads the pixels where they are.
    const Image borrowed(std::make_shared<Image::Pixels>(cairo_surface_reference(impl_->surface)), scale_);
    return borrowed.writePNG(path);
}

void Canvas::save() {
    cairo_save(impl_->cr);
    impl_->frames.push_back(Impl::Frame::Save);
}

void Canvas::restore() {
    // Unbalanced calls are ignored: an unmatched restore would break the Cairo context.
    if (impl_->frames.empty() || impl_->frames.back() != Impl::Frame::Save) return;
    // Popped first, so that the new depth is the level above which masks are dropped.
    impl_->frames.pop_back();
    impl_->dropMasks(impl_->frames.size());
    cairo_restore(impl_->cr);
}

void Canvas::translate(double dx, double dy) {
    if (std::isfinite(dx) && std::isfinite(dy)) cairo_translate(impl_->cr, dx, dy);
}

void Canvas::concat(const AffineTransform& t) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
    // Inverting overwrites its argument, so the test runs on a copy.
    cairo_matrix_t inverse = m;
    bool usable = std::isfinite(t.a) && std::isfinite(t.b) && std::isfinite(t.c) && std::isfinite(t.d) &&
                  std::isfinite(t.tx) && std::isfinite(t.ty);
    if (!usable) return;
    // Cairo would put the context into a lasting error state if given a matrix without an inverse.
    if (cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS) {
        clipRect(Rect());  // a singular transform squeezes everything to nothing
        return;
    }
    // The new transform applies to coordinates first, then the existing one.
    cairo_transform(impl_->cr, &m);
}

void Canvas::clipRect(const Rect& rect) {
    // An unusable clip shuts everything out; ignoring it would let later drawing spill over.
    if (!finite(rect)) return clipRect(Rect());
    cairo_rectangle(impl_->cr, rect.x(), rect.y(), rect.width(), rect.height());
    // Intersects with the clip in force, so the area can only shrink until the save level or layer
    // ends.
    cairo_clip(impl_->cr);
}

void Canvas::clipRoundedRect(const Rect& rect, double radius) {
    if (!finite(rect) || !std::isfinite(radius)) return clipRect(Rect());
    detail::addRoundedRect(impl_->cr, rect, radius);
    cairo_clip(impl_->cr);
}

// Cairo clips to paths, not to alpha, so the mask is stored as a pattern here and applied by
// Impl::draw to later drawing.
void Canvas::clipToMask(const Image& mask, const Rect& rect) {
    if (!mask.pixels() || !finite(rect) || rect.isEmpty()) {
        clipRect(Rect());  // nothing passes an empty mask
        return;
    }
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(mask.pixels()->surface);
    // Device space -> mask pixels, fixed now so later transforms do not move the mask.
    cairo_matrix_t m;
    // Built from mask pixels to device space, then inverted. With a 100 pixel mask in a rectangle
    // 50 points wide at x = 10 and canvas scale 2, pixel 100 goes to 60 points and device x 120;
    // the inverse takes 120 back to 100.
    cairo_get_matrix(impl_->cr, &m);
    cairo_matrix_translate(&m, rect.x(), rect.y());
    cairo_matrix_scale(&m, rect.width() / mask.pixelWidth(), rect.height() / mask.pixelHeight());
    if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS) {
        cairo_pattern_destroy(pattern);
        clipRect(Rect());
        return;
    }
    cairo_pattern_set_matrix(pattern, &m);
    // Outside the rectangle the mask is transparent, so nothing shows there.
    clipRect(rect);
    // The list takes over the pattern, so it is not destroyed here.
    impl_->masks.push_back({pattern, impl_->frames.size()});
}

void Canvas::blurRect(const Rect& rect, double radius) {
    if (!finite(rect.origin) || !std::isfinite(rect.size.width) || !std::isfinite(rect.size.height) ||
        !std::isfinite(radius) || radius <= 0)
        return;
    cairo_t* cr = impl_->cr;
    // The innermost open group if there is one, otherwise the canvas's own bitmap; inside a layer
    // only that layer's content is blurred.
    cairo_surface_t* target = cairo_get_group_target(cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return;
    // The rectangle's corners in the target's pixels.
    double xs[4] = {rect.minX(), rect.maxX(), rect.minX(), rect.maxX()};
    double ys[4] = {rect.minY(), rect.minY(), rect.maxY(), rect.maxY()};
    double offsetX = 0, offsetY = 0;
    // A group's surface may cover just the clipped area. If it starts at device x 100 its offset
    // is -100, and device x 130 is its pixel 30.
    cairo_surface_get_device_offset(target, &offsetX, &offsetY);
    // All four corners are needed: under a rotation any of them can be the outermost.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (int i = 0; i < 4; ++i) {
        cairo_user_to_device(cr, &xs[i], &ys[i]);
        x0 = std::min(x0, xs[i] + offsetX), x1 = std::max(x1, xs[i] + offsetX);
        y0 = std::min(y0, ys[i] + offsetY), y1 = std::max(y1, ys[i] + offsetY);
    }
    cairo_surface_flush(target);
    detail::PixelBox box{cairo_image_surface_get_data(target), cairo_image_surface_get_width(target),
                         cairo_image_surface_get_height(target), cairo_image_surface_get_stride(target)};
    // Rounded outwards and cut to the bitmap: 3.4 to 8.2 covers pixels 3 to 8, with `right` at 9.
    const int left = std::max(0, static_cast<int>(std::floor(x0)));
    const int top = std::max(0, static_cast<int>(std::floor(y0)));
    const int right = std::min(box.width, static_cast<int>(std::ceil(x1)));
    const int bottom = std::min(box.height, static_cast<int>(std::ceil(y1)));
    if (!box.data || right <= left || bottom <= top) return;
    // Three box passes add up their reach, so each gets a third: 12 points at scale 2 are 24
    // pixels, or 8 per pass.
    impl_->blurs.blur(box, left, top, right, bottom, static_cast<int>(std::lround(radius * scale_ / 3)));
    // The pixels changed behind Cairo's back, and it must be told before it uses the surface
    // again.
    cairo_surface_mark_dirty_rectangle(target, left, top, right - left, bottom - top);
}

void Canvas::beginLayer(double alpha) {
    impl_->frames.push_back(Impl::Frame::Layer);
    // A non-finite alpha counts as fully opaque.
    impl_->layerAlphas.push_back(std::clamp(std::isfinite(alpha) ? alpha : 1.0, 0.0, 1.0));
    // Pushing a group also saves the context's state, so transforms and clips set in the layer end
    // with it.
    cairo_push_group(impl_->cr);
}

void Canvas::endLayer() {
    if (impl_->frames.empty() || impl_->frames.back() != Impl::Frame::Layer) return;
    // The frame must be gone before draw() runs below; otherwise firstActiveMask() would still see
    // the layer and skip the outer masks meant to trim it.
    impl_->frames.pop_back();
    impl_->dropMasks(impl_->frames.size());
    double alpha = impl_->layerAlphas.back();
    impl_->layerAlphas.pop_back();
    // Brings back the state from before beginLayer() and hands over a reference, released at the
    // end.
    cairo_pattern_t* group = cairo_pop_group(impl_->cr);
    impl_->draw([&] {
        cairo_set_source(impl_->cr, group);
        cairo_paint_with_alpha(impl_->cr, alpha);
    });
    cairo_pattern_destroy(group);
}

void Canvas::fillRect(const Rect& rect, const Color& color) {
    if (!finite(rect)) return;
    cairo_rectangle(impl_->cr, rect.x(), rect.y(), rect.width(), rect.height());
    impl_->fill(color);
}

void Canvas::fillRoundedRect(const Rect& rect, double radius, const Color& color) {
    if (!finite(rect) || !std::isfinite(radius)) return;
    detail::addRoundedRect(impl_->cr, rect, radius);
    impl_->fill(color);
}

void Canvas::strokeRect(const Rect& rect, const Color& color, double width) {
    if (!finite(rect)) return;
    cairo_rectangle(impl_->cr, rect.x(), rect.y(), rect.width(), rect.height());
    impl_->stroke(color, width);
}

void Canvas::strokeRoundedRect(const Rect& rect, double radius, const Color& color, double width) {
    if (!finite(rect) || !std::isfinite(radius)) return;
    detail::addRoundedRect(impl_->cr, rect, radius);
    impl_->stroke(color, width);
}

void Canvas::fillEllipse(const Rect& rect, const Color& color) {
    if (!finite(rect)) return;
    detail::addEllipse(impl_->cr, rect);
    impl_->fill(color);
}

void Canvas::strokeEllipse(const Rect& rect, const Color& color, double width) {
    if (!finite(rect)) return;
    detail::addEllipse(impl_->cr, rect);
    impl_->stroke(color, width);
}

void Canvas::fillPolygon(const std::vector<Point>& points, const Color& color) {
    // Fewer than three points enclose no area, and one bad point drops the whole polygon.
    if (points.size() < 3 || !std::all_of(points.begin(), points.end(), [](Point p) { return finite(p); }))
        return;
    cairo_move_to(impl_->cr, points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(impl_->cr, points[i].x, points[i].y);
    cairo_close_path(impl_->cr);
    impl_->fill(color);
}

void Canvas::strokeLine(Point from, Point to, const Color& color, double width) {
    if (!finite(from) || !finite(to)) return;
    cairo_move_to(impl_->cr, from.x, from.y);
    cairo_line_to(impl_->cr, to.x, to.y);
    impl_->stroke(color, width);
}

void Canvas::hairline(Point from, Point to, const Color& color) {
    if (!finite(from) || !finite(to)) return;
    cairo_t* cr = impl_->cr;
    // The ends are moved to device space, where a width of 1 means one pixel whatever the
    // transform.
    cairo_user_to_device(cr, &from.x, &from.y);
    cairo_user_to_device(cr, &to.x, &to.y);
    // Axis-aligned lines sit on pixel centres so they cover exactly one row or column.
    if (from.y == to.y) from.y = to.y = std::floor(from.y) + 0.5;
    // A line at device x 20.3 moves to 20.5, so its stroke spans 20 to 21; on a whole number it
    // would half cover two columns.
    if (from.x == to.x) from.x = to.x = std::floor(from.x) + 0.5;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_move_to(cr, from.x, from.y);
    cairo_line_to(cr, to.x, to.y);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // Goes through Impl::stroke, so mask clips trim hairlines too.
    impl_->stroke(color, 1);
    cairo_restore(cr);
}

void Canvas::maskWith(const Image& mask, const Rect& rect) {
    if (!finite(rect)) return;
    // Works on what is already drawn, so mask clips do not take part; the rectangle bounds it.
    cairo_t* cr = impl_->cr;
    cairo_save(cr);
    cairo_rectangle(cr, rect.x(), rect.y(), rect.width(), rect.height());
    cairo_clip(cr);
    // Multiplies what is there by the source's alpha: 0.8 under a mask of 0.5 becomes 0.4. The
    // operator also clears where the source is empty, so the clip above must confine it.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    if (mask.pixels()) {
        detail::paintImage(cr, mask, rect, 1.0);
    } else {
        // A mask without pixels erases the rectangle.
        cairo_set_source_rgba(cr, 0, 0, 0, 0);
        cairo_paint(cr);
    }
    cairo_restore(cr);
}

void Canvas::drawImage(const Image& image, const Rect& rect, double alpha) {
    impl_->draw([&] { detail::paintImage(impl_->cr, image, rect, std::clamp(alpha, 0.0, 1.0)); });
}

void Canvas::drawImageTinted(const Image& image, const Rect& rect, const Color& color) {
    if (!finite(rect)) return;
    cairo_t* cr = impl_->cr;
    impl_->draw([&] {
        // The group is as large as the clip: clipped to the image, not the whole bitmap.
        cairo_save(cr);
        cairo_rectangle(cr, rect.x(), rect.y(), rect.width(), rect.height());
        cairo_clip(cr);
        // Only the image goes into this group, so its alpha can serve as a stencil for the colour;
        // its own colours are not used.
        cairo_push_group(cr);
        detail::paintImage(cr, image, rect, 1.0);
        cairo_pattern_t* shape = cairo_pop_group(cr);
        detail::setSource(cr, color);
        cairo_mask(cr, shape);
        cairo_pattern_destroy(shape);
        cairo_restore(cr);
    });
}

void Canvas::drawText(const std::string& text, const Rect& rect, const TextStyle& style, const Color& color) {
    if (!finite(rect.origin)) return;
    // Laid out before draw(), since layout needs only the size; the origin comes in when drawing.
    detail::LaidText laid = detail::TextEngine::current().layText(text, style, rect.size);
    impl_->draw([&] {
        detail::setSource(impl_->cr, color);
        detail::TextEngine::draw(impl_->cr, laid, rect.origin);
    });
}

void Canvas::drawAttributedText(const AttributedString& text, const Rect& rect, const TextStyle& defaults,
                                const Color& defaultColor) {
    if (!finite(rect.origin)) return;
    detail::LaidText laid = detail::TextEngine::current().layAttributed(text, defaults, rect.size);
    impl_->draw([&] {
        // Set before the text is drawn, so the engine starts with the default colour as its
        // source.
        detail::setSource(impl_->cr, defaultColor);
        detail::TextEngine::draw(impl_->cr, laid, rect.origin);
    });
}

Canvas* Canvas::current() {
    return gCurrent;
}

void Canvas::setCurrent(Canvas* canvas) {
    // Takes no ownership; null leaves the thread without a current canvas.
    gCurrent = canvas;
}

}  // namespace gfx
