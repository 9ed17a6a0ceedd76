#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/View.h"

namespace kit {

class ActionSheetDelegate;
class Button;
class Label;

enum class ActionSheetStyle { Automatic, Default, BlackTranslucent, BlackOpaque };

// The system's sheet of buttons rising from the bottom: an optional title, a destructive button
// (index 0 when given, in red), other buttons, and the cancel button last, apart. Shown "in a
// view", it goes to the application's overlay window like an alert. A tap on a button tells
// the delegate, then dismisses the sheet.
class ActionSheet : public View {
public:
    ActionSheet(const std::string& title, std::weak_ptr<ActionSheetDelegate> delegate,
                const std::string& cancelButtonTitle, const std::string& destructiveButtonTitle,
                const std::vector<std::string>& otherButtonTitles);

    const std::string& title() const { return title_; }
    std::shared_ptr<ActionSheetDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<ActionSheetDelegate>& delegate) { delegate_ = delegate; }
    ActionSheetStyle actionSheetStyle() const { return style_; }
    void setActionSheetStyle(ActionSheetStyle style);

    int numberOfButtons() const { return static_cast<int>(titles_.size()); }
    std::string buttonTitleAtIndex(int index) const;
    int cancelButtonIndex() const { return cancelIndex_; }
    int destructiveButtonIndex() const { return destructiveIndex_; }
    int firstOtherButtonIndex() const;

    void showInView(const std::shared_ptr<View>& view);
    bool isVisible() const { return visible_; }
    void dismissWithClickedButtonIndex(int index, bool animated);
    void clickButtonAtIndex(int index);
    std::shared_ptr<Button> buttonAtIndex(int index) const;

    static std::vector<std::shared_ptr<ActionSheet>> visibleSheets();

    void layoutSubviews() override;

private:
    std::string title_;
    std::weak_ptr<ActionSheetDelegate> delegate_;
    std::vector<std::string> titles_;
    int cancelIndex_ = -1;
    int destructiveIndex_ = -1;
    ActionSheetStyle style_ = ActionSheetStyle::Automatic;
    bool visible_ = false;
    std::shared_ptr<View> panel_;
    std::shared_ptr<Label> titleLabel_;
    std::vector<std::shared_ptr<Button>> buttons_;
};

}  // namespace kit
