#pragma once

#include <optional>

#include "gfx/Color.h"
#include "gfx/Font.h"
#include "kit/Geometry.h"

namespace kit {

// Title attributes of bars and bar items (font, colour, shadow); unset ones keep the default.
struct TextAttributes {
    std::optional<gfx::Font> font;
    std::optional<gfx::Color> foregroundColor;
    std::optional<gfx::Color> shadowColor;
    std::optional<Size> shadowOffset;
    bool operator==(const TextAttributes&) const = default;

    // These attributes, with the ones `other` sets replacing them.
    TextAttributes merged(const TextAttributes& other) const {
        TextAttributes result = *this;
        if (other.font) result.font = other.font;
        if (other.foregroundColor) result.foregroundColor = other.foregroundColor;
        if (other.shadowColor) result.shadowColor = other.shadowColor;
        if (other.shadowOffset) result.shadowOffset = other.shadowOffset;
        return result;
    }
};

}  // namespace kit
