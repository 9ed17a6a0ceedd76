#pragma once

#include "shell/gallery/GalleryPage.h"

namespace ravo::shell {

// Labels in Chinese (sizes, weights, colours, alignment, several lines), buttons in their
// states, and a text field to type into.
class TextPage : public GalleryPage {
public:
    TextPage() : GalleryPage("文字与按钮") {}

protected:
    void build() override;
};

}  // namespace ravo::shell
