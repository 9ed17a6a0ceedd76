#pragma once

#include <memory>
#include <optional>
#include <string>

#include "gfx/Color.h"
#include "kit/TextInputTraits.h"
#include "kit/View.h"

namespace gfx {
class Image;
}

namespace kit {

class Button;
class ImageView;
class SearchBarDelegate;
class TextField;

// A search field on a bar, with a cancel button ("取消") shown on request. The inner text field
// and the cancel button are reachable, as in the platform's view tree: from version 7 the
// bar's one subview is a container holding the background image view first, then the field,
// then the cancel button; before 7 these three are the bar's own subviews. The field carries a
// magnifier left view, returns with Search and, as a Decision, keeps the search key disabled
// while the text is empty (enablesReturnKeyAutomatically).
class SearchBar : public View {
public:
    explicit SearchBar(const Rect& frame = Rect());

    std::string text() const;
    void setText(const std::string& text);
    std::string placeholder() const;
    void setPlaceholder(const std::string& placeholder);
    bool showsCancelButton() const { return showsCancel_; }
    void setShowsCancelButton(bool shows, bool animated = false);
    const std::shared_ptr<const gfx::Image>& backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(std::shared_ptr<const gfx::Image> image);
    const std::optional<gfx::Color>& barTintColor() const { return barTint_; }
    void setBarTintColor(const std::optional<gfx::Color>& color) { barTint_ = color; }
    AutocapitalizationType autocapitalizationType() const;
    void setAutocapitalizationType(AutocapitalizationType type);
    KeyboardType keyboardType() const;
    void setKeyboardType(KeyboardType type);

    std::shared_ptr<SearchBarDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<SearchBarDelegate>& delegate) { delegate_ = delegate; }

    const std::shared_ptr<TextField>& searchField() const { return field_; }
    const std::shared_ptr<Button>& cancelButton() const { return cancel_; }

    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    Size sizeThatFits(Size size) const override { return {size.width, 44}; }
    void layoutSubviews() override;
    void drawOwnContent(gfx::Canvas& canvas) const override;

private:
    class FieldDelegate;

    std::shared_ptr<View> container_;
    std::shared_ptr<ImageView> background_;
    std::shared_ptr<TextField> field_;
    std::shared_ptr<Button> cancel_;
    std::shared_ptr<FieldDelegate> fieldDelegate_;
    std::shared_ptr<const gfx::Image> backgroundImage_;
    std::optional<gfx::Color> barTint_;
    bool showsCancel_ = false;
    std::weak_ptr<SearchBarDelegate> delegate_;
};

}  // namespace kit
