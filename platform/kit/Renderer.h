#pragma once

#include <filesystem>
#include <memory>

namespace gfx {
class Canvas;
class Image;
}  // namespace gfx

namespace kit {

class View;

// Draws view trees to pixels with gfx: backgrounds, layer corner radius, borders and
// transforms, alpha, clipping, hidden views left out, the drawing hooks' cached contents (labels,
// text fields), images by content mode, scroll and table content at the current offset, bars
// with their items, alerts and toasts. What is drawn is the model state (animations show their
// end values). Layout and display passes run first, so the picture is current.
//
// The screen is drawn into one surface that is kept from frame to frame and redrawn in place
// (made again only when the screen's pixel size changes), so a frame allocates nothing the size
// of the screen. Only the main thread draws the screen.
class Renderer {
public:
    // Draws the screen: every visible window, lowest level first, then the status bar and the
    // keyboard. A scale of 0 means the screen's. The surface returned is valid until the next
    // frame; its pixels go to a window or a PNG without a copy.
    static const gfx::Canvas& drawScreen(double scale = 0);
    // A frame drawn and copied into an image of its own (to compare frames).
    static std::shared_ptr<gfx::Image> renderScreen(double scale = 0);
    // One view and its subviews, at the view's size.
    static std::shared_ptr<gfx::Image> renderView(View& view, double scale = 0);
    static bool writeScreenPNG(const std::filesystem::path& path, double scale = 0);

    // The screen's surface at `scale`, as the last frame left it (made when there is none of
    // that size).
    static gfx::Canvas& screenSurface(double scale = 0);
    // The floor of a frame, the reference of the frame benchmarks: the median of a few full
    // redraws of the screen as it stands (what any frame that shows this screen costs when
    // nothing on it changed), in seconds.
    static double floorSeconds(double scale = 0);
    // Screen surfaces made since the process started.
    static int screenSurfacesMade();

    // Draws `view`, placed by its centre and transform, into `canvas`.
    static void draw(const View& view, gfx::Canvas& canvas);
};

}  // namespace kit
