/*
 * Stores a title, colour, image and background per control state, and on layout copies the values
 * for the current state into three subviews. Setters only write a map and request layout;
 * layoutSubviews resolves the values through lookup() and takes frames from the rect methods,
 * which subclasses can override. Sizes are measured from the resolved title and image, not from
 * what the subviews hold, so sizeThatFits works before the first layout. Fading a disabled button
 * is a separate step, done in drawOverlay.
 */
#include "kit/Button.h"

#include <algorithm>
#include <cmath>

#include "gfx/Canvas.h"
#include "gfx/Image.h"
#include "gfx/TextLayout.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Layer.h"

namespace kit {

Button::Button(const Rect& frame, ButtonType type) : Control(frame), type_(type) {
    backgroundView_ = std::make_shared<ImageView>();
    backgroundView_->setHidden(true);
    imageView_ = std::make_shared<ImageView>();
    imageView_->setHidden(true);
    imageView_->setContentMode(ContentMode::Center);
    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setHidden(true);
    titleLabel_->setFont(gfx::Font::systemFont(15));
    titleLabel_->setLineBreakMode(gfx::LineBreakMode::TruncateMiddle);
    titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
    // The order of adding is the stacking order, so the background must come first to lie under
    // the image and title. All three stay hidden until a layout finds content for them.
    addSubview(backgroundView_);
    addSubview(imageView_);
    addSubview(titleLabel_);
}

// Tries the exact state, then its single parts in the order disabled, selected, highlighted, then
// Normal. For selected plus highlighted with values for Normal and Highlighted, the exact match
// fails, Disabled is not in the state, Selected has no value, and Highlighted is returned. An
// empty result means that not even Normal is set.
template <class T>
std::optional<T> Button::lookup(const std::map<ControlState, T>& values, ControlState state) {
    if (auto it = values.find(state); it != values.end()) return it->second;
    for (ControlState single : {ControlState::Disabled, ControlState::Selected, ControlState::Highlighted}) {
        if (!hasAny(state, single)) continue;
        if (auto it = values.find(single); it != values.end()) return it->second;
    }
    if (auto it = values.find(ControlState::Normal); it != values.end()) return it->second;
    return std::nullopt;
}

void Button::setTitle(const std::string& title, ControlState state) {
    // Removing the entry lets the state fall back to another title; storing an empty one would
    // show a blank.
    if (title.empty()) {
        titles_.erase(state);
    } else {
        titles_[state] = title;
    }
    setNeedsLayout();
}

std::string Button::titleForState(ControlState state) const {
    return lookup(titles_, state).value_or("");
}

void Button::setTitleColor(const gfx::Color& color, ControlState state) {
    titleColors_[state] = color;
    setNeedsLayout();
}

gfx::Color Button::titleColorForState(ControlState state) const {
    // The lookup ends at Normal, so a colour set for Normal also covers disabled and highlighted.
    // The type's defaults below apply only when nothing matches, and disabled is tested before
    // highlighted.
    if (auto color = lookup(titleColors_, state)) return *color;
    if (type_ == ButtonType::Custom) return gfx::Color::whiteColor();
    if (hasAny(state, ControlState::Disabled)) return gfx::Color::white(0.56);
    if (hasAny(state, ControlState::Highlighted)) return tintColor().withAlpha(0.2);
    return tintColor();
}

void Button::setImage(std::shared_ptr<const gfx::Image> image, ControlState state) {
    // A null image removes the entry, so the state falls back as it does for titles.
    if (image) {
        images_[state] = std::move(image);
    } else {
        images_.erase(state);
    }
    setNeedsLayout();
}

std::shared_ptr<const gfx::Image> Button::imageForState(ControlState state) const {
    return lookup(images_, state).value_or(nullptr);
}

void Button::setBackgroundImage(std::shared_ptr<const gfx::Image> image, ControlState state) {
    if (image) {
        backgroundImages_[state] = std::move(image);
    } else {
        backgroundImages_.erase(state);
    }
    setNeedsLayout();
}

std::shared_ptr<const gfx::Image> Button::backgroundImageForState(ControlState state) const {
    return lookup(backgroundImages_, state).value_or(nullptr);
}

void Button::setContentEdgeInsets(const EdgeInsets& insets) {
    contentInsets_ = insets;
    setNeedsLayout();
}

void Button::setTitleEdgeInsets(const EdgeInsets& insets) {
    titleInsets_ = insets;
    setNeedsLayout();
}

void Button::setImageEdgeInsets(const EdgeInsets& insets) {
    imageInsets_ = insets;
    setNeedsLayout();
}

Size Button::titleSize() const {
    std::string title = currentTitle();
    if (title.empty()) return {};
    const auto& font = titleLabel_->font();
    // The title is measured as one line. Rounding up keeps the label from being a fraction
    // narrower than its text, which would truncate it.
    return {std::ceil(gfx::TextLayout::width(title, font)), std::ceil(font.lineHeight())};
}

Size Button::imageSize() const {
    auto image = currentImage();
    return image ? image->size() : Size{};
}

// Image and title form a row with no gap, but each is placed in its own inset rectangle. With
// content 100 wide, image 20, title 40 and no insets, the row of 60 starts at 20 and the title at
// 40. A left title inset of 10 gives 10 + (90 - 60) / 2 + 20 = 45, so centred content moves by
// half the inset.
std::pair<double, double> Button::horizontalPlacement(const Rect& content) const {
    Size is = imageSize(), ts = titleSize();
    Rect ir = content.inset(imageInsets_), tr = content.inset(titleInsets_);
    double total = is.width + ts.width;
    switch (contentHorizontalAlignment()) {
        case ContentHorizontalAlignment::Left:
        // Fill places like Left; nothing is stretched.
        case ContentHorizontalAlignment::Fill:
            return {ir.x(), tr.x() + is.width};
        case ContentHorizontalAlignment::Right:
            // The image leaves room for the title: in the same 100 it starts at 40 and the title
            // at 60.
            return {ir.maxX() - total, tr.maxX() - ts.width};
        case ContentHorizontalAlignment::Center:
            break;
    }
    return {ir.x() + (ir.width() - total) / 2, tr.x() + (tr.width() - total) / 2 + is.width};
}

// Fill acts as Top. Centred content taller than the rectangle sticks out equally at both ends:
// height 30 in 20 starts 5 above it.
static double placeVertically(const Rect& r, double h, ContentVerticalAlignment alignment) {
    switch (alignment) {
        case ContentVerticalAlignment::Top:
        case ContentVerticalAlignment::Fill:
            return r.y();
        case ContentVerticalAlignment::Bottom:
            return r.maxY() - h;
        case ContentVerticalAlignment::Center:
            break;
    }
    return r.y() + (r.height() - h) / 2;
}

Rect Button::imageRectForContentRect(const Rect& content) const {
    Size is = imageSize();
    Rect ir = content.inset(imageInsets_);
    double x = horizontalPlacement(content).first;
    return Rect(x, placeVertically(ir, is.height, contentVerticalAlignment()), is.width, is.height);
}

Rect Button::titleRectForContentRect(const Rect& content) const {
    Size ts = titleSize();
    Rect tr = content.inset(titleInsets_);
    double x = horizontalPlacement(content).second;
    // The title is cut at the right edge of its rectangle, and the label then truncates it: with
    // the edge at 100, a start of 60 and a title of 70, the width is 40. A start beyond the edge
    // gives 0 instead of a negative width. The image is not cut.
    double width = std::max(0.0, std::min(ts.width, tr.maxX() - x));
    return Rect(x, placeVertically(tr, ts.height, contentVerticalAlignment()), width, ts.height);
}

Size Button::sizeThatFits(Size) const {
    Size is = imageSize(), ts = titleSize();
    Size size{is.width + ts.width + contentInsets_.left + contentInsets_.right,
              std::max(is.height, ts.height) + contentInsets_.top + contentInsets_.bottom};
    // The background is a minimum size, not an addition. Title and image insets do not count
    // towards the result.
    if (auto background = currentBackgroundImage()) {
        size.width = std::max(size.width, background->size().width);
        size.height = std::max(size.height, background->size().height);
    }
    return size;
}

void Button::layoutSubviews() {
    auto background = currentBackgroundImage();
    backgroundView_->setImage(background);
    backgroundView_->setHidden(!background);
    backgroundView_->setFrame(backgroundRectForBounds(Rect({0, 0}, bounds().size)));

    // The rectangle starts at zero whatever the origin of the bounds, and the image and title
    // share it so that they line up as one row.
    Rect content = contentRectForBounds(Rect({0, 0}, bounds().size));
    auto image = currentImage();
    imageView_->setImage(image);
    imageView_->setHidden(!image);
    imageView_->setDimmed(isHighlighted() && adjustsImageWhenHighlighted());
    imageView_->setFrame(imageRectForContentRect(content));

    std::string title = currentTitle();
    titleLabel_->setText(title);
    titleLabel_->setHidden(title.empty());
    titleLabel_->setTextColor(currentTitleColor());
    titleLabel_->setFrame(titleRectForContentRect(content));
}

// Looks for a colour, image or background stored under a state that includes Disabled, combined
// states too. Titles do not count, so a button with only a disabled title still fades.
bool Button::hasDisabledLook() const {
    auto disabled = [](const auto& looks) {
        return std::any_of(looks.begin(), looks.end(),
                           [](const auto& look) { return hasAny(look.first, ControlState::Disabled); });
    };
    return disabled(titleColors_) || disabled(images_) || disabled(backgroundImages_);
}

void Button::drawOverlay(gfx::Canvas& canvas) const {
    if (isEnabled() || hasDisabledLook()) return;
    // Half-way to white over everything the button draws, its own background included.
    const gfx::Color veil = gfx::Color::white(1).withAlpha(0.5);
    // The veil follows the layer's rounding, so it does not paint over the corners outside the
    // button.
    if (const double radius = layer().cornerRadius(); radius > 0) {
        canvas.fillRoundedRect(bounds(), radius, veil);
    } else {
        canvas.fillRect(bounds(), veil);
    }
}

}  // namespace kit
