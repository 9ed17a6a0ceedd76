#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/View.h"

namespace kit {
class Button;
class Label;
}  // namespace kit

namespace ravo {

// An icon-and-title tile: a 55-point button (bundle images for its icon and backgrounds) over a
// grey 14-point title; a tap reports the button's tag through the block.
class RVClassListView : public kit::View {
public:
    using ClassBlock = std::function<void(long tag)>;

    explicit RVClassListView(const kit::Rect& frame = kit::Rect()) : kit::View(frame) {}
    static std::shared_ptr<RVClassListView> create(const kit::Rect& frame, const std::string& titleName,
                                                   const std::string& imagesName,
                                                   const std::string& hightImagesName,
                                                   const std::string& bgImage, long tag, ClassBlock block);

    void ClickClassType(const kit::Button& button);

    ClassBlock ClickRVClassType;
    std::shared_ptr<kit::Button> button;
    std::shared_ptr<kit::Label> titleLabel;
};

}  // namespace ravo
