#pragma once

#include <string_view>

namespace gfx {

// The EXIF orientation (1 to 8) a camera's JPEG carries in its APP1 segment: how its pixels are
// to be turned to stand upright. 1 (as stored) for anything without a readable one.
int exifOrientation(std::string_view jpeg);

}  // namespace gfx
