#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "kit/ControlState.h"
#include "kit/Geometry.h"
#include "kit/Object.h"
#include "kit/TextAttributes.h"

namespace gfx {
class Image;
}

namespace kit {

class View;

// One tab: title, image, selected image, image insets, enabled, tag and badge. The title
// attributes per state come from the item, else from the appearance shared by all items
// (`setAppearanceTitleTextAttributes`). Images in automatic rendering mode are tinted by the
// bar from version 7; "always original" ones keep their colours.
class TabBarItem : public Object {
public:
    explicit TabBarItem(const std::string& title = {}, std::shared_ptr<const gfx::Image> image = nullptr,
                        std::shared_ptr<const gfx::Image> selectedImage = nullptr);

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    const std::shared_ptr<const gfx::Image>& image() const { return image_; }
    void setImage(std::shared_ptr<const gfx::Image> image);
    const std::shared_ptr<const gfx::Image>& selectedImage() const { return selectedImage_; }
    void setSelectedImage(std::shared_ptr<const gfx::Image> image);
    const EdgeInsets& imageInsets() const { return imageInsets_; }
    void setImageInsets(const EdgeInsets& insets);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    long tag() const { return tag_; }
    void setTag(long tag) { tag_ = tag; }
    const std::optional<std::string>& badgeValue() const { return badge_; }
    void setBadgeValue(const std::optional<std::string>& badge);

    void setTitleTextAttributes(const TextAttributes& attributes, ControlState state);
    TextAttributes titleTextAttributes(ControlState state) const;

    static void setAppearanceTitleTextAttributes(const TextAttributes& attributes, ControlState state);
    static TextAttributes appearanceTitleTextAttributes(ControlState state);
    static void resetAppearance();

    // The bar showing this item, told about changes.
    void setHost(const std::weak_ptr<View>& host) { host_ = host; }

private:
    void changed();

    std::string title_;
    std::shared_ptr<const gfx::Image> image_;
    std::shared_ptr<const gfx::Image> selectedImage_;
    EdgeInsets imageInsets_;
    bool enabled_ = true;
    long tag_ = 0;
    std::optional<std::string> badge_;
    std::map<ControlState, TextAttributes> attributes_;
    std::weak_ptr<View> host_;
};

}  // namespace kit
