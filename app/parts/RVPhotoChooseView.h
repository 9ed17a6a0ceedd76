#pragma once

#include <functional>
#include <memory>

#include "kit/View.h"

namespace kit {
class Button;
}

namespace ravo {

// A photo-source chooser built from the interface file "RVPhotoChooseView": buttons tagged from
// 100 upwards; a tap slides the chooser away and reports the button's tag minus 100.
class RVPhotoChooseView : public kit::View {
public:
    using ClickBlock = std::function<void(long index)>;

    // The interface file's first view (the frame is not applied); none when the file is missing.
    static std::shared_ptr<RVPhotoChooseView> create(const kit::Rect& frame = kit::Rect());
    explicit RVPhotoChooseView(const kit::Rect& frame) : kit::View(frame) {}

    // Slides the chooser up from the bottom edge, inside a dimmed backdrop on the app's window.
    void showWithOnClick(ClickBlock block);
    // Slides the chooser away and fades the backdrop, then reports the button.
    void onclick(const kit::Button& button);

    ClickBlock onclik;

    // The chooser's contents in the interface file: three buttons over a light backdrop.
    static void registerNib();

private:
    // The backdrop of the last show; it holds the chooser, the window holds it.
    std::weak_ptr<kit::View> subView_;
};

}  // namespace ravo
