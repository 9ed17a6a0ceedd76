#pragma once

#include <memory>
#include <string>

#include "kit/Geometry.h"

namespace kit {
class Button;
class ImageView;
class TextField;
class View;
}  // namespace kit

// The pieces the password recovery and reset screens share: a text field in the stretched frame
// "loginKuang" with its icon at the left, the blue editing look and its flip.
namespace ravo {

struct FramedField {
    std::shared_ptr<kit::ImageView> frame;
    std::shared_ptr<kit::ImageView> icon;
    std::shared_ptr<kit::TextField> field;
};

// Adds the frame, the icon and the field inside `area` of `root`.
FramedField addFramedField(kit::View& root, const kit::Rect& area, const std::string& iconName,
                           const std::string& placeholder);
// The frame image stretched with a cap of 1 point on the left and at the top.
void showLoginFrame(kit::ImageView& frame);
// A blue button with a white title.
std::shared_ptr<kit::Button> addBlueButton(kit::View& root, const kit::Rect& area, const std::string& title);
// The field's colours: white on blue while highlighted, black on clear otherwise.
void setHighlighted(kit::TextField& field, bool highlighted);
// Shows the field with a quarter-second flip from the bottom onto itself.
void flipField(const std::shared_ptr<kit::TextField>& field);

}  // namespace ravo
