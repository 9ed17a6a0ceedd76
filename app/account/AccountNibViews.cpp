/*
 * Builds the small views that the account screens' layouts are put together from. Labels and
 * buttons come back finished but unattached, so the caller adds them to a parent and keeps
 * whatever references it needs. A field row is different: it takes a text field the caller already
 * owns, places and styles it, and returns only the views created around it.
 */
#include "account/AccountNibViews.h"

#include "foundation/ColorHelpers.h"
#include "gfx/Image.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/TextField.h"

namespace ravo {

std::shared_ptr<kit::Label> nibLabel(const kit::Rect& frame, const std::string& text, double fontSize,
                                     const std::string& colour) {
    auto label = std::make_shared<kit::Label>(frame);
    label->setText(text);
    label->setFont(gfx::Font::systemFont(fontSize));
    label->setTextColor(ColorRGBWithString(colour));
    // The clear background lets a label sit on a coloured block; a caller that wants a filled
    // label sets the colour afterwards.
    label->setBackgroundColor(gfx::Color::clear());
    return label;
}

std::shared_ptr<kit::Button> nibButton(const kit::Rect& frame, const std::string& title, double fontSize,
                                       const std::string& colour) {
    auto button = std::make_shared<kit::Button>(frame, kit::ButtonType::Custom);
    button->setTitle(title, kit::ControlState::Normal);
    button->setTitleColor(ColorRGBWithString(colour), kit::ControlState::Normal);
    button->titleLabel()->setFont(gfx::Font::systemFont(fontSize));
    return button;
}

FieldRowViews nibFieldRow(const kit::Rect& frame, const std::string& icon,
                          const std::shared_ptr<kit::TextField>& field, const std::string& placeholder) {
    FieldRowViews views;
    // Only the row uses the caller's origin; its subviews are placed from (0, 0) inside it.
    views.row = std::make_shared<kit::View>(frame);
    views.row->setBackgroundColor(gfx::Color::whiteColor());
    views.frameImage = std::make_shared<kit::ImageView>(kit::Rect(0, 0, frame.width(), frame.height()));
    // Added first so that it lies behind the icon and the field.
    views.row->addSubview(views.frameImage);
    views.icon = std::make_shared<kit::ImageView>(gfx::Image::named(icon));
    // Centred vertically: in a row 44 high the icon's top is (44 - 20) / 2 = 12.
    views.icon->setFrame(kit::Rect(12, (frame.height() - 20) / 2, 20, 20));
    views.icon->setContentMode(kit::ContentMode::ScaleAspectFit);
    views.row->addSubview(views.icon);
    // In a row of 300 by 44 the field is 250 by 36, starting 12 after the icon and ending 6 before
    // the right edge.
    field->setFrame(kit::Rect(44, 4, frame.width() - 50, frame.height() - 8));
    field->setPlaceholder(placeholder);
    field->setFont(gfx::Font::systemFont(16));
    views.row->addSubview(field);
    return views;
}

}  // namespace ravo
