#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gfx/Color.h"
#include "kit/Geometry.h"
#include "kit/Object.h"
#include "kit/Transform3D.h"

namespace gfx {
class Image;
}

namespace kit {

class View;

// The drawing side of a view: corner radius, clipping, border, background colour, a 3-D
// transform and the cached contents of the view's drawing hook. The view's background colour
// and `clipsToBounds` are this layer's `backgroundColor` and `masksToBounds`, as on the
// platform; a layer background can be set on its own ("a plain view, alpha 1, whose layer
// background is black at alpha 0.5"). Frame and bounds are the owning view's.
class Layer : public Object {
public:
    explicit Layer(View* view) : view_(view) {}

    View* view() const { return view_; }

    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius) { cornerRadius_ = radius; }
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool masks) { masksToBounds_ = masks; }
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width) { borderWidth_ = width; }
    const gfx::Color& borderColor() const { return borderColor_; }
    void setBorderColor(const gfx::Color& color) { borderColor_ = color; }

    const std::optional<gfx::Color>& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const std::optional<gfx::Color>& color);

    const Transform3D& transform() const { return transform_; }
    void setTransform(const Transform3D& transform);

    // What the view's drawing hook drew last (none for views that draw nothing), and where it
    // lies in the view's bounds, in fractions of their size: all of them, or the part that holds
    // ink when the drawing was trimmed to it.
    const std::shared_ptr<const gfx::Image>& contents() const { return contents_; }
    const Rect& contentsPlace() const { return contentsPlace_; }
    void setContents(std::shared_ptr<const gfx::Image> contents, const Rect& place = Rect(0, 0, 1, 1)) {
        contents_ = std::move(contents);
        contentsPlace_ = place;
    }

    Rect frame() const;
    void setFrame(const Rect& frame);
    Rect bounds() const;

    // Keys of the property animations running on this layer ("position", "opacity", ...).
    std::vector<std::string> animationKeys() const;
    // Cuts every animation that touches this layer short (their completions get false).
    void removeAllAnimations();

    // Kept by the animation machinery.
    void addAnimationKey(const std::string& key) { ++animationKeys_[key]; }
    void removeAnimationKey(const std::string& key);

private:
    View* view_;
    double cornerRadius_ = 0;
    bool masksToBounds_ = false;
    double borderWidth_ = 0;
    gfx::Color borderColor_ = gfx::Color::black();
    std::optional<gfx::Color> backgroundColor_;
    Transform3D transform_;
    std::shared_ptr<const gfx::Image> contents_;
    Rect contentsPlace_{0, 0, 1, 1};
    std::map<std::string, int> animationKeys_;
};

}  // namespace kit
