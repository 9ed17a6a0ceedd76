#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/ViewController.h"

namespace gfx {
class Image;
}

// Internal to kit.
namespace kit::detail {

// A picture shown whole on black, with one action on the right of the navigation bar (the
// camera's "拍照", the editor's "选取"); with `cropFrame`, the square a picture is cut to is
// outlined.
class PhotoPreviewController : public ViewController {
public:
    PhotoPreviewController(const std::string& title, std::shared_ptr<const gfx::Image> image,
                           const std::string& actionTitle, std::function<void()> action, bool cropFrame);

    void viewDidLoad() override;

private:
    std::shared_ptr<const gfx::Image> image_;
    bool cropFrame_;
};

}  // namespace kit::detail
