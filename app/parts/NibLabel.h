#pragma once

#include <memory>
#include <string>

#include "kit/Geometry.h"

namespace kit {
class Label;
class View;
}  // namespace kit

namespace ravo {

// A label of the interface files built in code: the system font of `fontSize` points in the
// colour of a hexadecimal text, on a clear background, added to `parent`.
std::shared_ptr<kit::Label> nibLabel(kit::View& parent, const kit::Rect& frame, double fontSize,
                                     const std::string& colour, const std::string& text = {});

}  // namespace ravo
