#pragma once

#include <optional>

#include "gfx/Color.h"
#include "kit/View.h"

namespace kit {

enum class ActivityIndicatorViewStyle { WhiteLarge, White, Gray };

// A spinner: 20 x 20 points (37 for the large style), grey or white; hidden while stopped
// unless hidesWhenStopped is switched off. It starts stopped.
class ActivityIndicatorView : public View {
public:
    explicit ActivityIndicatorView(ActivityIndicatorViewStyle style = ActivityIndicatorViewStyle::White);

    ActivityIndicatorViewStyle style() const { return style_; }
    void setStyle(ActivityIndicatorViewStyle style);
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);
    gfx::Color color() const;
    void setColor(const std::optional<gfx::Color>& color) { color_ = color; }

    Size sizeThatFits(Size size) const override;
    void drawOwnContent(gfx::Canvas& canvas) const override;

private:
    ActivityIndicatorViewStyle style_;
    std::optional<gfx::Color> color_;
    bool animating_ = false;
    bool hidesWhenStopped_ = true;
};

}  // namespace kit
