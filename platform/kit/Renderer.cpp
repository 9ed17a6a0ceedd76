/*
 * Turns the application's windows into pixels. drawScreen updates the windows, clears the kept
 * surface, draws each window's tree through the recursive draw and then puts the status bar and
 * the keyboard on top. The status bar has to follow the windows, since it picks its colour by
 * reading the pixels already under it. The surface is shared by the screen methods without
 * locking, and a change of size or scale replaces it, which ends references handed out earlier.
 * renderView draws into a canvas of its own and leaves that surface alone.
 */
#include "kit/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

#include "gfx/Canvas.h"
#include "gfx/Image.h"
#include "kit/Application.h"
#include "kit/Keyboard.h"
#include "kit/KeyboardLayout.h"
#include "kit/KeyboardManager.h"
#include "kit/Layer.h"
#include "kit/Responder.h"
#include "kit/Screen.h"
#include "kit/TextInput.h"
#include "kit/View.h"
#include "kit/Window.h"

namespace kit {

namespace {

const gfx::Color kKeyBlue(0, 122.0 / 255, 1);

std::unique_ptr<gfx::Canvas> gScreenSurface;
int gScreenSurfacesMade = 0;

std::string returnKeyTitle(ReturnKeyType type) {
    switch (type) {
        case ReturnKeyType::Go:
            return "前往";
        case ReturnKeyType::Next:
            return "下一项";
        case ReturnKeyType::Done:
            return "完成";
        case ReturnKeyType::Search:
            return "搜索";
        case ReturnKeyType::Send:
            return "发送";
        case ReturnKeyType::Join:
            return "加入";
        case ReturnKeyType::Route:
            return "路线";
        default:
            return "换行";
    }
}

gfx::TextStyle centred(double size, bool bold = false) {
    gfx::TextStyle style;
    style.font = bold ? gfx::Font::boldSystemFont(size) : gfx::Font::systemFont(size);
    style.alignment = gfx::TextAlignment::Center;
    return style;
}

// How light what is drawn under the status bar is, from 0 (black) to 1 (white).
double lightnessUnder(const gfx::Canvas& canvas, const Rect& bar) {
    const auto pixels = canvas.pixels();
    // Capped at the bitmap's height so that no row past its end is read. Sampling every second row
    // and every fourth column is enough for an average: a bar 20 points high at scale 2 has 40
    // pixel rows, of which 20 are read.
    const int rows = std::min(pixels.height, static_cast<int>(bar.maxY() * canvas.scale()));
    double sum = 0;
    long count = 0;
    for (int y = 0; y < rows; y += 2) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(pixels.data + static_cast<long>(y) * pixels.bytesPerRow);
        for (int x = 0; x < pixels.width; x += 4) {
            const std::uint32_t p = row[x];
            // The weights add up to 1, so the sum stays within 0 to 255 for each pixel; pure red
            // comes out as 0.299 after the division below.
            sum += 0.299 * ((p >> 16) & 0xFF) + 0.587 * ((p >> 8) & 0xFF) + 0.114 * (p & 0xFF);
            ++count;
        }
    }
    // With nothing sampled the area counts as white, which leads to black text.
    return count ? sum / count / 255 : 1;
}

void drawStatusBar(gfx::Canvas& canvas) {
    auto& app = Application::shared();
    if (app.isStatusBarHidden()) return;
    Rect bar = app.statusBarFrame();
    // The style's colour, unless it would not read on what lies under it (a light-content bar
    // over a light navigation bar).
    const double lightness = lightnessUnder(canvas, bar);
    bool light = app.statusBarStyle() == StatusBarStyle::LightContent;
    // The two limits lie apart, so the second test cannot undo the first. At a lightness of 0.8
    // white text turns black, at 0.1 black text turns white, and from 0.25 to 0.75 the style
    // decides.
    if (light && lightness > 0.75) light = false;
    if (!light && lightness < 0.25) light = true;
    gfx::Color color = light ? gfx::Color::whiteColor() : gfx::Color::black();
    canvas.drawText("9:41", Rect(0, 3, bar.width(), 14), centred(12, true), color);
}

// The shift key's upward arrow and the delete key's left-pointing tag with a cross, centred on c.
void drawShiftArrow(gfx::Canvas& canvas, Point c) {
    canvas.fillPolygon({{c.x, c.y - 8}, {c.x + 8, c.y}, {c.x + 4, c.y}, {c.x + 4, c.y + 7}, {c.x - 4, c.y + 7},
                        {c.x - 4, c.y}, {c.x - 8, c.y}},
                       gfx::Color::black());
}

void drawDeleteMark(gfx::Canvas& canvas, Point c) {
    // The first point is repeated at the end, so the line segments close the shape.
    const Point outline[] = {{c.x - 11, c.y}, {c.x - 5, c.y - 7}, {c.x + 10, c.y - 7}, {c.x + 10, c.y + 7},
                             {c.x - 5, c.y + 7}, {c.x - 11, c.y}};
    for (std::size_t i = 1; i < std::size(outline); ++i)
        canvas.strokeLine(outline[i - 1], outline[i], gfx::Color::black(), 1.5);
    canvas.strokeLine({c.x - 1, c.y - 3}, {c.x + 5, c.y + 3}, gfx::Color::black(), 1.5);
    canvas.strokeLine({c.x - 1, c.y + 3}, {c.x + 5, c.y - 3}, gfx::Color::black(), 1.5);
}

void drawKeyboard(gfx::Canvas& canvas) {
    if (!Keyboard::isVisible()) return;
    Rect frame = Keyboard::frame();
    auto& manager = KeyboardManager::shared();
    if (manager.isEnabled() && manager.isAutoToolbarEnabled()) {
        Rect toolbar(0, frame.y() - KeyboardManager::kToolbarHeight, frame.width(),
                     KeyboardManager::kToolbarHeight);
        canvas.fillRect(toolbar, gfx::Color::white(0.97));
        canvas.hairline({0, toolbar.y()}, {toolbar.width(), toolbar.y()}, gfx::Color::white(0.7));
        canvas.drawText("完成", Rect(toolbar.maxX() - 60, toolbar.y() + 12, 50, 20), centred(17), kKeyBlue);
    }
    canvas.fillRect(frame, gfx::Color::fromRGB255(209, 213, 219));
    // With no client, or one that is not a text input, this is null and the return key falls back
    // to the default type.
    auto* input = dynamic_cast<TextInput*>(Keyboard::client().get());
    const ReturnKeyType type = input ? input->traits().returnKeyType : ReturnKeyType::Default;
    const bool enabled = Keyboard::isReturnKeyEnabled();
    const gfx::Color function = gfx::Color::fromRGB255(171, 178, 189);
    for (const auto& key : KeyboardLayout::keys(frame)) {
        using Kind = KeyboardLayout::Kind;
        switch (key.kind) {
            case Kind::Character:
                canvas.fillRoundedRect(key.frame, 5, gfx::Color::whiteColor());
                canvas.drawText(key.label, key.frame.insetBy(0, 9), centred(20), gfx::Color::black());
                break;
            case Kind::Space:
                canvas.fillRoundedRect(key.frame, 5, gfx::Color::whiteColor());
                canvas.drawText(key.label, key.frame.insetBy(0, 10), centred(15), gfx::Color::black());
                break;
            case Kind::Return:
                // Blue needs both an enabled key and a type other than Default; an enabled Default
                // key stays grey with a white title.
                canvas.fillRoundedRect(key.frame, 5,
                                       enabled && type != ReturnKeyType::Default ? kKeyBlue : gfx::Color::white(0.68));
                canvas.drawText(returnKeyTitle(type), key.frame.insetBy(0, 10), centred(15),
                                enabled ? gfx::Color::whiteColor() : gfx::Color::white(0.85));
                break;
            case Kind::Shift:
                canvas.fillRoundedRect(key.frame, 5, KeyboardLayout::isShifted() ? gfx::Color::whiteColor() : function);
                drawShiftArrow(canvas, {key.frame.midX(), key.frame.midY()});
                break;
            case Kind::Delete:
                canvas.fillRoundedRect(key.frame, 5, function);
                drawDeleteMark(canvas, {key.frame.midX(), key.frame.midY()});
                break;
            case Kind::Switch:
                canvas.fillRoundedRect(key.frame, 5, function);
                canvas.drawText(key.label, key.frame.insetBy(0, 10), centred(16), gfx::Color::black());
                break;
        }
    }
}

// Where a view and its subviews can leave ink, in its bounds' coordinates: its own drawing, its
// layer's picture and what its subviews draw. None when a transform or a view that draws past its
// bounds makes it unknown.
std::optional<Rect> drawnExtent(const View& view) {
    const Rect& b = view.bounds();
    // A masking view cuts its subviews off at its bounds, so there is no need to walk down into
    // them.
    if (view.layer().masksToBounds()) return b.insetBy(-1, -1);
    const auto own = view.ownInkBounds();
    if (!own) return std::nullopt;
    Rect extent = *own;
    if (view.layer().contents()) {
        // The place is given in fractions of the bounds: x 0.25 and width 0.5 in a view 200 wide
        // cover 50 to 150.
        const Rect& place = view.layer().contentsPlace();
        extent = extent.united(Rect(b.x() + place.x() * b.width(), b.y() + place.y() * b.height(),
                                    place.width() * b.width(), place.height() * b.height()));
    }
    for (const auto& sub : view.subviews()) {
        // The same test as in draw, so subviews that are not drawn do not enlarge the extent.
        if (sub->isHidden() || sub->alpha() < 0.01) continue;
        if (!sub->transform().isIdentity() || !sub->layer().transform().isIdentity()) return std::nullopt;
        const auto inner = drawnExtent(*sub);
        if (!inner) return std::nullopt;
        const Rect& sb = sub->bounds();
        // Moves the subview's extent into this view's coordinates. With a centre of 100, a width
        // of 40 and a bounds x of 10 the shift is 100 - 20 - 10 = 70, so the subview's left edge
        // at 10 lands on 80.
        extent = extent.united(inner->offsetBy(sub->center().x - sb.width() / 2 - sb.x(),
                                                sub->center().y - sb.height() / 2 - sb.y()));
    }
    return extent;
}

}  // namespace

void Renderer::draw(const View& view, gfx::Canvas& canvas) {
    if (view.isHidden() || view.alpha() < 0.01) return;
    const Layer& layer = view.layer();
    const Rect& b = view.bounds();
    canvas.save();
    // The origin goes to the centre first so that both transforms turn and scale about it. The
    // last translate then moves back by half the size and by the bounds' origin, which is what
    // scrolls content: with a bounds y of 100, a subview at 100 appears at the top edge.
    canvas.translate(view.center().x, view.center().y);
    if (!view.transform().isIdentity()) canvas.concat(view.transform());
    if (!layer.transform().isIdentity()) canvas.concat(layer.transform().affine());
    canvas.translate(-b.width() / 2 - b.x(), -b.height() / 2 - b.y());
    // A translucent view is drawn whole into a layer and faded once; fading each part by itself
    // would let overlapping subviews show through one another.
    bool group = view.alpha() < 1;
    if (group) {
        // The group's bitmap is the clip's size: the view's, not the screen's.
        canvas.save();
        // An unknown extent sets no clip, because one that is too small would cut ink off.
        if (const auto extent = drawnExtent(view)) canvas.clipRect(*extent);
        canvas.beginLayer(view.alpha());
    }
    double radius = layer.cornerRadius();
    if (auto background = layer.backgroundColor();
        background && (background->alpha() > 0 || background->patternImage())) {
        if (radius > 0) {
            canvas.fillRoundedRect(b, radius, *background);
        } else {
            canvas.fillRect(b, *background);
        }
    }
    bool clip = layer.masksToBounds();
    if (clip) {
        // This clip covers the view's own content, the layer's picture, the subviews and the
        // overlay. The background above is drawn without it and follows the corner radius itself.
        canvas.save();
        if (radius > 0) {
            canvas.clipRoundedRect(b, radius);
        } else {
            canvas.clipRect(b);
        }
    }
    view.drawOwnContent(canvas);
    if (auto contents = layer.contents()) {
        const Rect& place = layer.contentsPlace();
        canvas.drawImage(*contents, Rect(b.x() + place.x() * b.width(), b.y() + place.y() * b.height(),
                                         place.width() * b.width(), place.height() * b.height()));
    }
    for (const auto& sub : view.subviews()) {
        // Without clipping, a subview outside the bounds can still be seen, so only a clipping
        // view may skip it.
        if (clip && !sub->frame().intersects(b)) continue;
        draw(*sub, canvas);
    }
    view.drawOverlay(canvas);
    // Lifted before the border, which is drawn over the subviews and the overlay.
    if (clip) canvas.restore();
    if (double width = layer.borderWidth(); width > 0) {
        // Half the width inwards: for a width of 2 the path runs 1 point inside the bounds, so a
        // stroke centred on it stays within them.
        Rect edge = b.insetBy(width / 2, width / 2);
        if (radius > 0) {
            canvas.strokeRoundedRect(edge, radius, layer.borderColor(), width);
        } else {
            canvas.strokeRect(edge, layer.borderColor(), width);
        }
    }
    if (group) {
        // Undone in reverse order: the layer is put down while the extent's clip still holds, then
        // the clip goes, then the view's transforms.
        canvas.endLayer();
        canvas.restore();
    }
    canvas.restore();
}

gfx::Canvas& Renderer::screenSurface(double scale) {
    const Size size = Screen::bounds().size;
    const double pixelsPerPoint = scale > 0 ? scale : Screen::scale();
    // Calls that alternate between two scales make a new surface each time.
    if (!gScreenSurface || gScreenSurface->size() != size || gScreenSurface->scale() != pixelsPerPoint) {
        gScreenSurface.reset();  // the old bitmap goes before the new one comes
        gScreenSurface = std::make_unique<gfx::Canvas>(size, pixelsPerPoint, true);
        ++gScreenSurfacesMade;
    }
    return *gScreenSurface;
}

double Renderer::floorSeconds(double scale) {
    using Clock = std::chrono::steady_clock;
    constexpr int kRedraws = 31;
    std::vector<double> times;
    for (int i = 0; i < kRedraws; ++i) {
        const auto start = Clock::now();
        drawScreen(scale);
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    // Only the middle value needs to be in its place: of 31 times, index 15 has 15 on either side,
    // so a few slow frames do not shift the result.
    std::nth_element(times.begin(), times.begin() + kRedraws / 2, times.end());
    return times[kRedraws / 2];
}

int Renderer::screenSurfacesMade() {
    return gScreenSurfacesMade;
}

const gfx::Canvas& Renderer::drawScreen(double scale) {
    auto& app = Application::shared();
    // Has to come before drawing, since draw takes views as const and lays nothing out.
    app.updateWindows();
    gfx::Canvas& canvas = screenSurface(scale);
    // The surface still holds the previous frame.
    canvas.clear();
    for (auto& window : app.windows()) draw(*window, canvas);
    drawStatusBar(canvas);
    drawKeyboard(canvas);
    return canvas;
}

std::shared_ptr<gfx::Image> Renderer::renderScreen(double scale) {
    return drawScreen(scale).makeImage();
}

std::shared_ptr<gfx::Image> Renderer::renderView(View& view, double scale) {
    view.layoutIfNeeded();
    view.displayIfNeeded();
    Size size = view.bounds().size;
    gfx::Canvas canvas(size, scale > 0 ? scale : Screen::scale());
    // Cancels the position that draw applies: a view 100 wide centred at 300 is shifted by 50 -
    // 300 = -250, which puts its centre at 50. A hidden view still gives an image of its size,
    // with nothing drawn in it.
    canvas.translate(size.width / 2 - view.center().x, size.height / 2 - view.center().y);
    draw(view, canvas);
    return canvas.makeImage();
}

bool Renderer::writeScreenPNG(const std::filesystem::path& path, double scale) {
    return drawScreen(scale).writePNG(path);
}

}  // namespace kit
