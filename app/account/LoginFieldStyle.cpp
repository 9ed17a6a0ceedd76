/*
 * Restyles a whole set of typed rows in one pass, so the row edited before goes back to its
 * resting look without anyone remembering which it was. The flip starts after the loop, once the
 * new colours are set.
 */
#include "account/LoginFieldStyle.h"

#include "foundation/ColorHelpers.h"
#include "gfx/Image.h"
#include "kit/Animation.h"
#include "kit/ImageView.h"
#include "kit/TextField.h"

namespace ravo {

void restyleLoginFields(kit::TextField& active, const std::vector<LoginFieldRow>& rows) {
    for (const auto& row : rows) {
        auto field = row.field.lock();
        // Identity decides, not content; a field that is gone gives null, which never equals the
        // active one, so its icon still turns to "No".
        const bool editing = field.get() == &active;
        if (auto icon = row.icon.lock()) icon->setImage(gfx::Image::named(row.iconName + (editing ? "Yes" : "No")));
        if (!field) continue;
        if (editing) {
            field->setPlaceholder("");
            field->setBackgroundColor(ColorRGBWithString("#3ba5cc"));
            field->setTextColor(gfx::Color::whiteColor());
        } else {
            field->setBackgroundColor(gfx::Color::clear());
            field->setTextColor(gfx::Color::black());
            field->setPlaceholder(row.placeholder);
        }
    }
    // The field is both the start and the end view of the transition, so it flips in place.
    auto flipped = kit::sharedOf(&active);
    kit::Animation::transition(flipped, flipped, 0.25,
                               kit::AnimationOptions::TransitionFlipFromBottom |
                                   kit::AnimationOptions::ShowHideTransitionViews);
}

}  // namespace ravo
