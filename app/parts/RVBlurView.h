#pragma once

#include <memory>
#include <optional>

#include "gfx/Color.h"
#include "kit/View.h"

namespace kit {
class Toolbar;
}

namespace ravo {

// A blurred backdrop: a toolbar behind everything else, pinned to all four edges; the tint
// colour goes to the toolbar's bar tint.
class RVBlurView : public kit::View {
public:
    explicit RVBlurView(const kit::Rect& frame = kit::Rect());
    void awakeFromNib() override;

    const std::optional<gfx::Color>& blurTintColor() const { return blurTintColor_; }
    void setBlurTintColor(const std::optional<gfx::Color>& color);

    std::shared_ptr<kit::Toolbar> toolbar;

private:
    void setup();

    std::optional<gfx::Color> blurTintColor_;
};

}  // namespace ravo
