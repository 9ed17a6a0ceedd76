/*
 * Builds and restyles input fields and buttons for the screens that call it. addFramedField leaves
 * the frame without a picture until showLoginFrame sets one, while setHighlighted and flipField
 * change the text field alone.
 */
#include "account/RecoveryFields.h"

#include "foundation/ColorHelpers.h"
#include "gfx/Image.h"
#include "kit/Animation.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Layer.h"
#include "kit/TextField.h"

namespace ravo {

namespace {

constexpr const char* kBlue = "#3ba5cc";
constexpr double kIconSize = 20;
constexpr double kFlipSeconds = 0.25;

}  // namespace

FramedField addFramedField(kit::View& root, const kit::Rect& area, const std::string& iconName,
                           const std::string& placeholder) {
    FramedField parts;
    parts.frame = std::make_shared<kit::ImageView>(area);
    // Added first so that it lies behind the icon and the field, which are its siblings and not
    // its children.
    root.addSubview(parts.frame);
    // The icon is centred vertically: in an area 44 points high it starts (44 - 20) / 2 = 12
    // points down. It ends 30 points in, 10 before the field.
    parts.icon = std::make_shared<kit::ImageView>(
        kit::Rect(area.x() + 10, area.y() + (area.height() - kIconSize) / 2, kIconSize, kIconSize));
    parts.icon->setImage(gfx::Image::named(iconName));
    root.addSubview(parts.icon);
    // Starting at 40 with a width of 44 less than the area leaves 4 points free at the right, the
    // same as above and below.
    parts.field = std::make_shared<kit::TextField>(
        kit::Rect(area.x() + 40, area.y() + 4, area.width() - 44, area.height() - 8));
    parts.field->setPlaceholder(placeholder);
    parts.field->setFont(gfx::Font::systemFont(15));
    root.addSubview(parts.field);
    return parts;
}

void showLoginFrame(kit::ImageView& frame) {
    // If the image cannot be found, the frame keeps what it showed before.
    if (auto image = gfx::Image::named("loginKuang")) frame.setImage(image->stretchable(1, 1));
}

std::shared_ptr<kit::Button> addBlueButton(kit::View& root, const kit::Rect& area, const std::string& title) {
    auto button = std::make_shared<kit::Button>(area, kit::ButtonType::Custom);
    button->setTitle(title, kit::ControlState::Normal);
    button->setTitleColor(gfx::Color::whiteColor(), kit::ControlState::Normal);
    button->setBackgroundColor(ColorRGBWithString(kBlue));
    button->layer().setCornerRadius(4);
    root.addSubview(button);
    return button;
}

void setHighlighted(kit::TextField& field, bool highlighted) {
    field.setBackgroundColor(highlighted ? ColorRGBWithString(kBlue) : gfx::Color::clear());
    field.setTextColor(highlighted ? gfx::Color::whiteColor() : gfx::Color::black());
}

// The field is both the start and the end of the transition, so the option to show and hide the
// views is used in place of swapping one for another in the parent.
void flipField(const std::shared_ptr<kit::TextField>& field) {
    kit::Animation::transition(
        field, field, kFlipSeconds,
        kit::AnimationOptions::TransitionFlipFromBottom | kit::AnimationOptions::ShowHideTransitionViews);
}

}  // namespace ravo
