#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/View.h"

namespace kit {

class Label;

// A short message over a view: text only (error and success messages look the same), centred
// on the view it is shown on (also one that is not on screen) or on the key window, and gone
// after its duration of clock time: long enough to read an error by default, shorter for a
// success that needs no reading. Toasts may overlap.
class Toast : public View {
public:
    explicit Toast(const std::string& text);

    static std::shared_ptr<Toast> show(const std::string& text, const std::shared_ptr<View>& view = nullptr,
                                       double duration = kDuration);
    const std::string& text() const { return text_; }
    bool isShowing() const { return showing_; }

    // Toasts shown and not yet gone, oldest first.
    static std::vector<std::shared_ptr<Toast>> visibleToasts();
    // Takes every toast away now (test isolation).
    static void dismissAll();
    // Runs before each toast shows (the app clears what a toast must not be drawn over).
    static void setWillShow(std::function<void()> hook);
    // Puts every toast shown back in front of its siblings: for a view added over it meanwhile.
    static void bringShownToFront();

    void layoutSubviews() override;

    static constexpr double kDuration = 2.0;
    static constexpr double kShortDuration = 0.7;

private:
    std::string text_;
    std::shared_ptr<Label> label_;
    bool showing_ = false;
};

}  // namespace kit
