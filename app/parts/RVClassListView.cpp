/*
 * Builds a tile from image names and a title, and forwards taps on its button to the caller's
 * block. The assembly happens in create; a tile constructed directly has neither button nor title.
 * A tap runs the button's handler, then ClickClassType, which passes on the tag given at creation.
 */
#include "parts/RVClassListView.h"

#include "foundation/ImageConversion.h"
#include "gfx/Image.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "sys/Device.h"

namespace ravo {

std::shared_ptr<RVClassListView> RVClassListView::create(const kit::Rect& frame, const std::string& titleName,
                                                         const std::string& imagesName,
                                                         const std::string& hightImagesName,
                                                         const std::string& bgImage, long tag,
                                                         ClassBlock block) {
    auto tile = std::make_shared<RVClassListView>(frame);
    tile->ClickRVClassType = std::move(block);

    tile->button = std::make_shared<kit::Button>(kit::Rect(5, 5, 55, 55), kit::ButtonType::Custom);
    std::shared_ptr<const gfx::Image> icon = gfx::Image::named(imagesName);
    // A missing image stays null and is not converted.
    if (icon && sys::Device::majorVersion() >= 8) icon = resizableWithImage(icon);
    tile->button->setImage(icon, kit::ControlState::Normal);
    tile->button->setBackgroundImage(gfx::Image::named(bgImage), kit::ControlState::Normal);
    tile->button->setBackgroundImage(gfx::Image::named(hightImagesName), kit::ControlState::Highlighted);
    // The tile owns the button and the button keeps this handler, so a strong capture would form a
    // cycle that never frees the tile.
    tile->button->addTarget(kit::ControlEvent::TouchUpInside,
                            [weak = kit::weakOf(tile.get())](kit::Control& sender) {
                                if (auto self = weak.lock())
                                    self->ClickClassType(static_cast<const kit::Button&>(sender));
                            });
    tile->button->setTag(tag);
    tile->addSubview(tile->button);

    // Positions are fixed whatever the frame: the button ends at 5 + 55 = 60, the title starts at
    // 65 and ends at 85.
    tile->titleLabel = std::make_shared<kit::Label>(kit::Rect(5, 65, 55, 20));
    tile->titleLabel->setText(titleName);
    tile->titleLabel->setFont(gfx::Font::systemFont(14));
    tile->titleLabel->setBackgroundColor(gfx::Color::clear());
    tile->titleLabel->setTextAlignment(gfx::TextAlignment::Center);
    tile->titleLabel->setTextColor(gfx::Color::lightGray());
    tile->addSubview(tile->titleLabel);
    return tile;
}

void RVClassListView::ClickClassType(const kit::Button& sender) {
    if (ClickRVClassType) ClickRVClassType(sender.tag());
}

}  // namespace ravo
