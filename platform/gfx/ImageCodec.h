#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gfx/Image.h"

// Internal to gfx: PNG (libpng) and JPEG (libjpeg-turbo) reading and writing.
namespace gfx::detail {

// PNG or JPEG bytes, told apart by their signature; none for anything else or damaged data.
std::shared_ptr<Image::Pixels> decodeImage(std::string_view bytes);

std::optional<std::string> encodePNG(const Image::Pixels& pixels);
// `quality` from 1 to 100; transparent pixels come out as over black, as the alpha is dropped.
std::optional<std::string> encodeJPEG(const Image::Pixels& pixels, int quality);

}  // namespace gfx::detail
