#pragma once

#include <memory>
#include <optional>

#include "gfx/Color.h"
#include "kit/TextField.h"

namespace ravo {

// The login-name field: each drawing pass gives it an empty left view 8 points wide, shown
// always (a pass that finds its own margin in place leaves it, since replacing it would ask for
// yet another pass). The placeholder is drawn as the platform draws it, whatever
// `placeholdColor` holds.
class RVBaseOfLoginTextField : public kit::TextField {
public:
    explicit RVBaseOfLoginTextField(const kit::Rect& frame = kit::Rect()) : kit::TextField(frame) {}

    void drawRect(const kit::Rect& rect) override;

    std::optional<gfx::Color> placeholdColor;

private:
    std::weak_ptr<kit::View> margin_;
};

}  // namespace ravo
