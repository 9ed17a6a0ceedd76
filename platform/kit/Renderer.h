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
class Renderer {
public:
    // The screen: every visible window, lowest level first, then the status bar and the keyboard.
    // A scale of 0 means the screen's.
    static std::shared_ptr<gfx::Image> renderScreen(double scale = 0);
    // One view and its subviews, at the view's size.
    static std::shared_ptr<gfx::Image> renderView(View& view, double scale = 0);
    static bool writeScreenPNG(const std::filesystem::path& path, double scale = 0);

    // Draws `view`, placed by its centre and transform, into `canvas`.
    static void draw(const View& view, gfx::Canvas& canvas);
};

}  // namespace kit
