#pragma once

#include <memory>
#include <optional>
#include <string>

#include "gfx/AttributedString.h"
#include "gfx/Color.h"
#include "gfx/Font.h"
#include "gfx/TextStyle.h"
#include "kit/ScrollView.h"
#include "kit/TextInput.h"

namespace kit {

class TextViewDelegate;

// A scrollable, editable text of many lines. Its content height is the text measured at the
// width less 5 points a side, plus the 8-point top and bottom container insets; `sizeToFit`
// keeps the width and takes that height. Editing works as in a text field (typing at the end,
// every change offered to shouldChangeTextInRange, return typed as "\n", textViewDidChange
// after a change, ending by code synchronous); a view that is not editable takes no focus.
class TextView : public ScrollView, public TextInput {
public:
    explicit TextView(const Rect& frame = Rect());

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const std::optional<gfx::AttributedString>& attributedText() const { return attributedText_; }
    void setAttributedText(const std::optional<gfx::AttributedString>& text);
    const gfx::Font& font() const { return font_; }
    void setFont(const gfx::Font& font);
    const gfx::Color& textColor() const { return textColor_; }
    void setTextColor(const gfx::Color& color);
    gfx::TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(gfx::TextAlignment alignment);
    bool isEditable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }
    const EdgeInsets& textContainerInset() const { return containerInset_; }
    void setTextContainerInset(const EdgeInsets& inset);
    KeyboardType keyboardType() const { return traits_.keyboardType; }
    void setKeyboardType(KeyboardType type) { traits_.keyboardType = type; }
    ReturnKeyType returnKeyType() const { return traits_.returnKeyType; }
    void setReturnKeyType(ReturnKeyType type) { traits_.returnKeyType = type; }

    std::shared_ptr<TextViewDelegate> textViewDelegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<TextViewDelegate>& delegate);
    bool isEditing() const { return editing_; }

    // Height of the text laid out at `width`, with the container insets.
    double contentHeightForWidth(double width) const;
    Size sizeThatFits(Size size) const override;

    bool canBecomeFirstResponder() const override { return editable_; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void forceResignFirstResponder() override;

    bool hasText() const override { return !text_.empty(); }
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    const TextInputTraits& traits() const override { return traits_; }

    void touchesEnded(const TouchSet& touches, const Event& event) override;

    static constexpr double kLinePadding = 5;

protected:
    void drawContents(const Rect& bounds) override;
    void boundsSizeChanged() override;
    void boundsOriginChanged() override;
    gfx::TextStyle style() const;

private:
    void textChanged();
    void replace(gfx::Range range, const std::string& replacement, std::size_t keepBytes);
    void endEditing();

    std::string text_;
    std::optional<gfx::AttributedString> attributedText_;
    gfx::Font font_ = gfx::Font::systemFont(12);
    gfx::Color textColor_ = gfx::Color::black();
    gfx::TextAlignment alignment_ = gfx::TextAlignment::Left;
    EdgeInsets containerInset_{8, 0, 8, 0};
    bool editable_ = true;
    bool editing_ = false;
    TextInputTraits traits_;
    std::weak_ptr<TextViewDelegate> delegate_;
};

}  // namespace kit
