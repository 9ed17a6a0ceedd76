#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/View.h"

namespace kit {

class AlertViewDelegate;
class Button;
class Label;
class TextField;

enum class AlertViewStyle { Default, SecureTextInput, PlainTextInput };

// A modal alert: title (may be empty), message, a cancel button (index 0 when given) and other
// buttons (indexes 1, 2, ... after a cancel button, else from 0), optionally a text field.
// Alerts show at window level, in the application's overlay window, whatever raised them and
// whether or not that is on screen; several may be up at once, the latest on top. Showing logs
// the title and message. A tap on a button (or `clickButtonAtIndex`) tells the delegate, then
// dismisses the alert.
class AlertView : public View {
public:
    AlertView(const std::string& title, const std::string& message, std::weak_ptr<AlertViewDelegate> delegate,
              const std::string& cancelButtonTitle, const std::vector<std::string>& otherButtonTitles);

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    const std::string& message() const { return message_; }
    void setMessage(const std::string& message);
    std::shared_ptr<AlertViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<AlertViewDelegate>& delegate) { delegate_ = delegate; }
    AlertViewStyle alertViewStyle() const { return style_; }
    void setAlertViewStyle(AlertViewStyle style);
    // The input field (index 0) of a text-input alert, else none.
    std::shared_ptr<TextField> textFieldAtIndex(int index) const;

    int addButtonWithTitle(const std::string& title);
    int numberOfButtons() const { return static_cast<int>(titles_.size()); }
    std::string buttonTitleAtIndex(int index) const;
    int cancelButtonIndex() const { return cancelIndex_; }
    int firstOtherButtonIndex() const;

    void show();
    bool isVisible() const { return visible_; }
    // Dismisses without telling clickedButtonAtIndex.
    void dismissWithClickedButtonIndex(int index, bool animated);
    // What a tap on the button does.
    void clickButtonAtIndex(int index);
    // The button views, by index (after layout).
    std::shared_ptr<Button> buttonAtIndex(int index) const;

    // Alerts up now, oldest first.
    static std::vector<std::shared_ptr<AlertView>> visibleAlerts();

    void layoutSubviews() override;

private:
    void rebuildButtons();

    std::string title_;
    std::string message_;
    std::weak_ptr<AlertViewDelegate> delegate_;
    std::vector<std::string> titles_;
    int cancelIndex_ = -1;
    AlertViewStyle style_ = AlertViewStyle::Default;
    bool visible_ = false;
    std::shared_ptr<View> box_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Label> messageLabel_;
    std::shared_ptr<TextField> field_;
    std::vector<std::shared_ptr<Button>> buttons_;
};

}  // namespace kit
