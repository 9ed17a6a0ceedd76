/*
 * Turns hexadecimal texts or packed integers into colours, and a colour into a one-pixel image.
 */
#include "foundation/ColorHelpers.h"

#include "gfx/Canvas.h"
#include "sys/NumberScan.h"

namespace ravo {

gfx::Color ColorRGBWithString(const std::string& text) {
    std::string hex = text;
    if (const std::size_t hash = hex.find('#'); hash != std::string::npos) hex.replace(hash, 1, "0x");
    // Text that yields no number falls back to 0, hence black.
    const std::uint64_t value = sys::scanHexUnsigned(hex).value_or(0);
    // For "#3ba5cc" the bytes are 59, 165 and 204, each divided by 255. Higher bits are masked
    // away.
    return gfx::Color(((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0,
                      1.0);
}

gfx::Color UIColorFromRGB(std::int32_t rgb, float alpha) {
    // Unsigned, so a negative rgb is shifted as plain bits.
    const auto bits = static_cast<std::uint32_t>(rgb);
    const auto component = [bits](int shift) { return static_cast<float>(((bits >> shift) & 0xFF) / 255.0); };
    return gfx::Color(component(16), component(8), component(0), alpha);
}

std::shared_ptr<gfx::Image> colorTransformToImage(const gfx::Color& color) {
    gfx::Canvas canvas({1, 1}, 1);
    canvas.fillRect({0, 0, 1, 1}, color);
    return canvas.makeImage();
}

}  // namespace ravo
