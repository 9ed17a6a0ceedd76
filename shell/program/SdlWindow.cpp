/*
 * Shows the kit's screen in an SDL window and turns SDL events into touches, scrolls, text and
 * navigation calls. open must succeed before run, as it loads the SDL functions into Impl and
 * creates the window and renderer used for drawing. Each turn of run empties the event queue, runs
 * main-loop tasks, draws if a frame is due and then waits briefly. Events and tasks ask for a
 * frame through the dirty flag, and Impl's destructor releases whatever open managed to create.
 */
#include "shell/program/SdlWindow.h"

#include <chrono>
#include <cmath>
#include <string>

#include "gfx/Canvas.h"
#include "kit/Renderer.h"
#include "kit/Screen.h"
#include "shell/FoundationDemoController.h"
#include "shell/UserInput.h"
#include "shell/program/EndSignals.h"
#include "shell/program/SdlLibrary.h"
#include "sys/RunLoop.h"

namespace ravo::shell {

namespace {

constexpr double kWheelStep = 40;  // points a wheel notch moves the content
constexpr double kLongestFrameGap = 1.0;
// Caps one turn, so tasks that keep posting more tasks cannot hold off input and drawing.
constexpr int kMostTasksPerTurn = 1000;

// Takes the length of the first UTF-8 sequence from its lead byte and compares it with the whole
// text. "中" starts with 0xE4, so 3 bytes are expected and found: true. "中文" has 6 bytes against 3:
// false. Empty text is false too.
bool isOneCodePoint(const char* text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return text[0] != '\0' && std::char_traits<char>::length(text) == static_cast<std::size_t>(length);
}

}  // namespace

struct SdlWindow::Impl {
    SdlLibrary sdl;
    double scale;
    std::string title;
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
    // True from a left press to its release; motion outside that span sends no touch.
    bool pressing = false;
    bool dirty = true;

    // Releases in reverse order of creation, as a texture belongs to its renderer and a renderer
    // to its window. The handles stay null until open has resolved the functions, so a window that
    // was never opened calls none of the null pointers.
    ~Impl() {
        if (texture) sdl.DestroyTexture(texture);
        if (renderer) sdl.DestroyRenderer(renderer);
        if (window) sdl.DestroyWindow(window);
        if (videoStarted) sdl.Quit();
    }

    // Undoes the scaling that open applies to the window's size: at scale 2, pixel (100, 50) is
    // point (50, 25).
    kit::Point toPoints(int x, int y) const { return {x / scale, y / scale}; }

    // False when the window is to close.
    bool handle(const SDL_Event& event);
    void handleKey(const SDL_KeyboardEvent& key);
    void draw();
};

bool SdlWindow::Impl::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                pressing = true;
                touchDown(toPoints(event.button.x, event.button.y));
            } else if (event.button.button == SDL_BUTTON_X1) {
                goBack();
            }
            break;
        case SDL_MOUSEMOTION:
            if (pressing) touchMove(toPoints(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && pressing) {
                pressing = false;
                touchUp(toPoints(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0;
            int y = 0;
            sdl.GetMouseState(&x, &y);
            // With y = -1 and no flip the vertical offset is +40 points; a flipped wheel reports
            // the opposite sign, which this factor undoes.
            const double flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
            // Turning the wheel towards oneself (negative y) shows what lies further down.
            scrollAt(toPoints(x, y), {event.wheel.x * kWheelStep * flip, -event.wheel.y * kWheelStep * flip});
            break;
        }
        case SDL_TEXTINPUT:
            // A key gives one character; an input method commits its candidate in one piece.
            if (isOneCodePoint(event.text.text)) {
                type(event.text.text);
            } else {
                insertText(event.text.text);
            }
            break;
        case SDL_KEYDOWN:
            handleKey(event.key);
            break;
        default:
            break;
    }
    return true;
}

// Typed characters arrive as SDL_TEXTINPUT, so only keys that act without giving text are handled
// here. The repeat flag is not looked at: a held Backspace goes on deleting.
void SdlWindow::Impl::handleKey(const SDL_KeyboardEvent& key) {
    switch (key.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            pressReturn();
            break;
        case SDLK_BACKSPACE:
            deleteBackward();
            break;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            goBack();
            break;
        case SDLK_LEFT:
            if (key.keysym.mod & KMOD_ALT) goBack();
            break;
        case SDLK_F2:
            FoundationDemoController::present();
            break;
        default:
            break;
    }
}

void SdlWindow::Impl::draw() {
    const gfx::Canvas::PixelView pixels = kit::Renderer::drawScreen(scale).pixels();
    if (!pixels.data) return;
    // A texture's size is fixed, so it is kept across frames and made anew only when the picture's
    // size changes. After a failed creation texture is null, which makes the next draw try again.
    if (!texture || pixels.width != textureWidth || pixels.height != textureHeight) {
        if (texture) sdl.DestroyTexture(texture);
        // The renderer's pixels are native-endian premultiplied ARGB words; the screen is opaque.
        texture = sdl.CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    pixels.width, pixels.height);
        if (!texture) return;
        sdl.SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        textureWidth = pixels.width;
        textureHeight = pixels.height;
    }
    sdl.UpdateTexture(texture, nullptr, pixels.data, pixels.bytesPerRow);
    sdl.RenderClear(renderer);
    sdl.RenderCopy(renderer, texture, nullptr, nullptr);
    sdl.RenderPresent(renderer);
}

SdlWindow::SdlWindow(double scale, std::string title) : impl_(std::make_unique<Impl>()) {
    impl_->scale = scale;
    impl_->title = std::move(title);
}

// Defined here because unique_ptr can delete Impl only where the type is complete.
SdlWindow::~SdlWindow() = default;

bool SdlWindow::open() {
    std::string problem;
    auto library = SdlLibrary::open(problem);
    if (!library) {
        error_ = "no window can be opened: " + problem;
        return false;
    }
    // Stored in Impl before anything is created, since its destructor needs these functions if a
    // later step fails.
    const SdlLibrary& sdl = impl_->sdl = *library;
    sdl.SetHint(SDL_HINT_IME_SHOW_UI, "1");
    if (sdl.Init(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("no window can be opened: ") + sdl.GetError();
        return false;
    }
    impl_->videoStarted = true;
    const kit::Rect screen = kit::Screen::bounds();
    // Rounded up so that a fractional size loses no edge: 375 points at scale 1.5 give 562.5,
    // hence 563 pixels.
    const int width = static_cast<int>(std::ceil(screen.width() * impl_->scale));
    const int height = static_cast<int>(std::ceil(screen.height() * impl_->scale));
    impl_->window = sdl.CreateWindow(impl_->title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     width, height, SDL_WINDOW_SHOWN);
    if (impl_->window) impl_->renderer = sdl.CreateRenderer(impl_->window, -1, 0);
    if (!impl_->renderer) {
        error_ = std::string("no window can be opened: ") + sdl.GetError();
        return false;
    }
    sdl.StartTextInput();
    return true;
}

int SdlWindow::run() {
    using Clock = std::chrono::steady_clock;
    auto& loop = sys::RunLoop::main();
    // Backdated by a second so that the first turn draws at once.
    auto lastFrame = Clock::now() - std::chrono::seconds(1);
    while (!endSignal()) {
        SDL_Event event;
        while (impl_->sdl.PollEvent(&event)) {
            if (!impl_->handle(event)) return 0;
            impl_->dirty = true;
        }
        for (int i = 0; i < kMostTasksPerTurn && loop.runOnce(); ++i) impl_->dirty = true;
        const double sinceFrame = std::chrono::duration<double>(Clock::now() - lastFrame).count();
        // At 30 frames a second, a change 20 ms after the last frame stays dirty until about 33 ms
        // have passed, and a later turn draws it.
        if ((impl_->dirty && sinceFrame >= 1 / kFramesPerSecond) || sinceFrame >= kLongestFrameGap) {
            impl_->draw();
            impl_->dirty = false;
            lastFrame = Clock::now();
        }
        // Input is polled at least this often; work posted from other threads wakes the loop.
        loop.waitForWork(1 / (2 * kFramesPerSecond));
    }
    return 0;
}

}  // namespace ravo::shell
