#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gfx/Color.h"

namespace gfx {
class Image;
}

// Colours of the user interface, named by hexadecimal texts such as "#3ba5cc".
namespace ravo {

// An opaque colour from the low 24 bits of the hexadecimal number the text starts with: the
// first "#" counts as "0x", so "#3ba5cc", "#3BA5CC", "3ba5cc" and " #3ba5cc" are the same colour.
// Reading stops at the first character that is no hex digit; no digit gives black. There is no
// short form ("#fff" is red 0, green 15, blue 255), and values beyond 64 bits read as all ones.
gfx::Color ColorRGBWithString(const std::string& text);

// Red, green and blue from bits 16-23, 8-15 and 0-7 of `rgb` (each / 255 in single precision).
gfx::Color UIColorFromRGB(std::int32_t rgb, float alpha);

// A 1 x 1 point image at scale 1 filled with the colour.
std::shared_ptr<gfx::Image> colorTransformToImage(const gfx::Color& color);

}  // namespace ravo
