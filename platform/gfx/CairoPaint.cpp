/*
 * Turns colours, images and simple outlines into calls on a Cairo context that the caller owns.
 * paintImage cuts a resizable image into a 3 x 3 grid and hands the patches to paintPatch, which
 * maps image pixels to points and paints inside its own save and restore. The outline functions
 * only add to the current path, so the caller fills, strokes or clips afterwards. setSource leaves
 * its colour or pattern behind as the context's source.
 */
#include "gfx/CairoPaint.h"

#include <algorithm>
#include <cmath>

#include "gfx/ImagePixels.h"

namespace gfx::detail {

namespace {

bool usable(const Rect& r) {
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) &&
           std::isfinite(r.height()) && r.width() > 0 && r.height() > 0;
}

// Paints pixels `src` of `surface` into `dst`: stretched, or tiled at the image's scale.
void paintPatch(cairo_t* cr, cairo_surface_t* surface, const Rect& src, const Rect& dst, bool tile,
                double scale, double alpha) {
    // Caps of zero give empty patches, which must stop here: the stretch below divides by the size
    // of `dst`.
    if (!usable(src) || !usable(dst)) return;
    // A sub-surface makes the patch's own edges the ones that repeat or pad, so neighbouring
    // patches do not bleed in.
    cairo_surface_t* part =
        cairo_surface_create_for_rectangle(surface, src.x(), src.y(), src.width(), src.height());
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(part);
    cairo_matrix_t m;
    if (tile) {
        // A pattern matrix goes from user space to pixels: at scale 2, 10 points step over 20
        // pixels.
        cairo_matrix_init_scale(&m, scale, scale);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    } else {
        // Pixels per point on each axis: 20 pixels stretched over 80 points give 0.25.
        cairo_matrix_init_scale(&m, src.width() / dst.width(), src.height() / dst.height());
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    }
    // This translation is applied before the scale, so the corner of `dst` lands on pixel (0, 0)
    // of the patch.
    cairo_matrix_translate(&m, -dst.x(), -dst.y());
    cairo_pattern_set_matrix(pattern, &m);
    cairo_save(cr);
    cairo_rectangle(cr, dst.x(), dst.y(), dst.width(), dst.height());
    cairo_clip(cr);
    cairo_set_source(cr, pattern);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(part);
}

}  // namespace

void setSource(cairo_t* cr, const Color& color) {
    const auto& image = color.patternImage();
    // A pattern colour whose image has no pixels falls through to its plain components.
    if (image && image->pixels()) {
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image->pixels()->surface);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        cairo_matrix_t m;
        cairo_matrix_init_scale(&m, image->scale(), image->scale());
        cairo_pattern_set_matrix(pattern, &m);
        cairo_set_source(cr, pattern);
        cairo_pattern_destroy(pattern);
        return;
    }
    cairo_set_source_rgba(cr, color.red(), color.green(), color.blue(), color.alpha());
}

void paintImage(cairo_t* cr, const Image& image, const Rect& rect, double alpha) {
    if (!image.pixels() || !usable(rect)) return;
    cairo_surface_t* surface = image.pixels()->surface;
    double s = image.scale();
    double pw = image.pixelWidth(), ph = image.pixelHeight();
    if (!image.isResizable()) {
        paintPatch(cr, surface, Rect(0, 0, pw, ph), rect, false, s, alpha);
        return;
    }
    const EdgeInsets& caps = image.capInsets();
    // A non-finite cap counts as 0. The second cap of a pair is limited to what the first leaves,
    // so the two cannot overlap.
    auto clampCap = [](double v, double limit) { return std::clamp(std::isfinite(v) ? v : 0, 0.0, limit); };
    // Caps in points, limited to the image.
    double l = clampCap(caps.left, pw / s), r = clampCap(caps.right, pw / s - l);
    double t = clampCap(caps.top, ph / s), b = clampCap(caps.bottom, ph / s - t);
    // Destination caps shrink together when the rectangle is narrower than they are.
    double fx = (l + r > rect.width()) ? rect.width() / (l + r) : 1;
    // Caps of 10 and 10 points in a height of 10 give 0.5, so they take 5 points each and the
    // middle row is empty.
    double fy = (t + b > rect.height()) ? rect.height() / (t + b) : 1;
    // Grid lines, in pixels for the source and points for the destination. A 60 pixel wide image
    // at scale 2 with caps of 10 points is cut at 0, 20, 40, 60; drawn 100 points wide from x = 0,
    // it lands on 0, 10, 90, 100.
    const double srcX[4] = {0, l * s, pw - r * s, pw};
    const double srcY[4] = {0, t * s, ph - b * s, ph};
    const double dstX[4] = {rect.x(), rect.x() + l * fx, rect.maxX() - r * fx, rect.maxX()};
    const double dstY[4] = {rect.y(), rect.y() + t * fy, rect.maxY() - b * fy, rect.maxY()};
    bool tile = image.resizingMode() == ResizingMode::Tile;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Rect src(srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]);
            Rect dst(dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]);
            bool corner = col != 1 && row != 1;
            paintPatch(cr, surface, src, dst, tile && !corner, s, alpha);
        }
    }
}

void addRoundedRect(cairo_t* cr, const Rect& rect, double radius) {
    // At most half the shorter side, so facing arcs can meet but not cross: 15 on a 40 x 20
    // rectangle becomes 10.
    double r = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2);
    if (!(r > 0)) {
        cairo_rectangle(cr, rect.x(), rect.y(), rect.width(), rect.height());
        return;
    }
    double x0 = rect.minX(), y0 = rect.minY(), x1 = rect.maxX(), y1 = rect.maxY();
    cairo_new_sub_path(cr);
    // Clockwise from the top right corner; Cairo joins one arc to the next with the straight side.
    cairo_arc(cr, x1 - r, y0 + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x1 - r, y1 - r, r, 0, M_PI / 2);
    cairo_arc(cr, x0 + r, y1 - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x0 + r, y0 + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void addEllipse(cairo_t* cr, const Rect& rect) {
    if (!(rect.width() > 0 && rect.height() > 0)) return;
    // The path outlives the restore but the scaling does not, so a later stroke keeps an even
    // width around the ellipse.
    cairo_save(cr);
    cairo_translate(cr, rect.midX(), rect.midY());
    cairo_scale(cr, rect.width() / 2, rect.height() / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

}  // namespace gfx::detail
