#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "gfx/Color.h"
#include "kit/Control.h"

namespace gfx {
class Image;
}

namespace kit {

class ImageView;
class Label;

enum class ButtonType {
    Custom,
    System,
    DetailDisclosure,
    InfoLight,
    InfoDark,
    ContactAdd,
    RoundedRect = System
};

// A control with a title, an image and a background image per state (normal, highlighted,
// selected, disabled), read back per state; a state without its own value shows the normal
// one. The image and the title sit side by side in the content rectangle (bounds less the
// content insets), each moved by its own insets. Custom buttons have white titles, system
// buttons titles in the tint colour. With adjustsImageWhenHighlighted a pressed button draws
// its image darker.
class Button : public Control {
public:
    explicit Button(const Rect& frame = Rect(), ButtonType type = ButtonType::Custom);
    explicit Button(ButtonType type) : Button(Rect(), type) {}

    ButtonType buttonType() const { return type_; }

    void setTitle(const std::string& title, ControlState state);
    std::string titleForState(ControlState state) const;
    std::string currentTitle() const { return titleForState(state()); }
    void setTitleColor(const gfx::Color& color, ControlState state);
    gfx::Color titleColorForState(ControlState state) const;
    gfx::Color currentTitleColor() const { return titleColorForState(state()); }
    void setImage(std::shared_ptr<const gfx::Image> image, ControlState state);
    std::shared_ptr<const gfx::Image> imageForState(ControlState state) const;
    std::shared_ptr<const gfx::Image> currentImage() const { return imageForState(state()); }
    void setBackgroundImage(std::shared_ptr<const gfx::Image> image, ControlState state);
    std::shared_ptr<const gfx::Image> backgroundImageForState(ControlState state) const;
    std::shared_ptr<const gfx::Image> currentBackgroundImage() const {
        return backgroundImageForState(state());
    }

    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ImageView>& imageView() const { return imageView_; }

    const EdgeInsets& contentEdgeInsets() const { return contentInsets_; }
    void setContentEdgeInsets(const EdgeInsets& insets);
    const EdgeInsets& titleEdgeInsets() const { return titleInsets_; }
    void setTitleEdgeInsets(const EdgeInsets& insets);
    const EdgeInsets& imageEdgeInsets() const { return imageInsets_; }
    void setImageEdgeInsets(const EdgeInsets& insets);
    bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
    void setAdjustsImageWhenHighlighted(bool adjusts) { adjustsImageWhenHighlighted_ = adjusts; }

    virtual Rect backgroundRectForBounds(const Rect& bounds) const { return bounds; }
    virtual Rect contentRectForBounds(const Rect& bounds) const { return bounds.inset(contentInsets_); }
    virtual Rect titleRectForContentRect(const Rect& contentRect) const;
    virtual Rect imageRectForContentRect(const Rect& contentRect) const;

    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;
    // A disabled button without a disabled look of its own is drawn faded.
    void drawOverlay(gfx::Canvas& canvas) const override;

private:
    bool hasDisabledLook() const;
    template <class T>
    static std::optional<T> lookup(const std::map<ControlState, T>& values, ControlState state);
    Size titleSize() const;
    Size imageSize() const;
    // Left edges of the image and the title for the current alignment.
    std::pair<double, double> horizontalPlacement(const Rect& contentRect) const;

    ButtonType type_;
    std::map<ControlState, std::string> titles_;
    std::map<ControlState, gfx::Color> titleColors_;
    std::map<ControlState, std::shared_ptr<const gfx::Image>> images_;
    std::map<ControlState, std::shared_ptr<const gfx::Image>> backgroundImages_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<ImageView> imageView_;
    std::shared_ptr<ImageView> backgroundView_;
    EdgeInsets contentInsets_;
    EdgeInsets titleInsets_;
    EdgeInsets imageInsets_;
    bool adjustsImageWhenHighlighted_ = true;
};

}  // namespace kit
