#pragma once

#include <optional>
#include <string>

#include "gfx/AttributedString.h"
#include "gfx/Color.h"

// Attributed texts for prices and titles. Parts without attributes of their own take the
// showing label's font and colour.
namespace ravo {

// `changeStr` in `color` followed directly by `str` (no attributes): "上海-" + "吴淞口".
gfx::AttributedString changeStrAttbutedTextColorWithStr(const std::string& str, const std::string& changeStr,
                                                        const gfx::Color& color);

// `first` and `third` in the bold system font at 18 points, `second` between them in the
// system font at 8 points, centred.
gfx::AttributedString changeStrAttributedstr(const std::string& first, const std::string& second,
                                             const std::string& third);

// `first` (the sign "￥") in the system font at 12 points followed by `second` (the amount) at
// 18 points; empty when either is empty, so no lone sign is shown.
gfx::AttributedString getUnitAttributedstr(const std::string& first, const std::string& second);

// `str` in `color`, then `startText` in `startTextColor` on `startBGColor`, both in the system
// font at 12 points. An absent `startText` counts as empty.
gfx::AttributedString getClassAmountWithColor(const gfx::Color& color, const std::string& str,
                                              const std::optional<std::string>& startText,
                                              const gfx::Color& startTextColor,
                                              const gfx::Color& startBGColor);

// "<amount> <startText>": the amount in the system font at 22 points in `color`, the space and
// `startText` at 14 points, `startText` in `startTextColor`. An absent amount counts as "0",
// an absent `startText` as empty.
gfx::AttributedString getFormatedAmountWithColor(const gfx::Color& color,
                                                 const std::optional<std::string>& amount,
                                                 const std::optional<std::string>& startText,
                                                 const gfx::Color& startTextColor);

}  // namespace ravo
