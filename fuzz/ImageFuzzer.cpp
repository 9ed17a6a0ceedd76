// Decodes arbitrary bytes as a downloaded picture (PNG, JPEG, or anything else): none may crash;
// a picture that decodes can be scaled down as the screens do.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gfx/Image.h"
#include "gfx/ImageOps.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto image = gfx::Image::fromData(std::string(reinterpret_cast<const char*>(data), size), 2.0);
    if (image && image->pixelWidth() <= 4096 && image->pixelHeight() <= 4096)
        gfx::ImageOps::scaled(*image, {8, 8});
    return 0;
}
