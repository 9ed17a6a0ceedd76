#pragma once

#include <memory>

#include "shell/gallery/GalleryPage.h"

namespace kit {
class Label;
}

namespace ravo::shell {

// The demo entry: the app's shared bottom action sheet and date sheet, each opened by a
// button, with a line saying what was chosen. The app itself has no screen that opens them
// from its first tabs, so the shell offers this one: the gallery's third tab, and over the
// running app (the tours' "demo" step, the window's F2 key) as a modal screen with "关闭".
class FoundationDemoController : public GalleryPage {
public:
    explicit FoundationDemoController(bool closable);

    // Presents the demo in a navigation stack over the topmost screen of the key window.
    // False when no window shows a screen.
    static bool present();

protected:
    void build() override;

private:
    void showChoice(const std::string& text);

    bool closable_;
    std::shared_ptr<kit::Label> choice_;
};

}  // namespace ravo::shell
