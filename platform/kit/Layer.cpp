/*
 * Stores a view's drawing properties, tells the animation code of a background or transform change
 * while the old value is still in place, and takes frame and bounds from the owning view.
 */
#include "kit/Layer.h"

#include "kit/Animation.h"
#include "kit/View.h"

namespace kit {

void Layer::setBackgroundColor(const std::optional<gfx::Color>& color) {
    Animation::noteChange(*this, "backgroundColor");
    backgroundColor_ = color;
}

void Layer::setTransform(const Transform3D& transform) {
    Animation::noteChange(*this, "transform");
    transform_ = transform;
}

Rect Layer::frame() const {
    return view_ ? view_->frame() : Rect();
}

void Layer::setFrame(const Rect& frame) {
    if (view_) view_->setFrame(frame);
}

Rect Layer::bounds() const {
    return view_ ? view_->bounds() : Rect();
}

std::vector<std::string> Layer::animationKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, count] : animationKeys_) {
        if (count > 0) keys.push_back(key);
    }
    return keys;
}

void Layer::removeAnimationKey(const std::string& key) {
    auto it = animationKeys_.find(key);
    // Two animations on one key count 2: the first removal leaves 1, the second erases the entry.
    // An unknown key changes nothing.
    if (it != animationKeys_.end() && --it->second <= 0) animationKeys_.erase(it);
}

void Layer::removeAllAnimations() {
    Animation::cancelAnimations(*this);
}

}  // namespace kit
