#pragma once

#include <memory>

namespace gfx {
class Image;
}

namespace kit::detail {

// Small template images the kit draws itself (tinted where they are shown).
std::shared_ptr<const gfx::Image> backChevron();
std::shared_ptr<const gfx::Image> disclosureChevron();
std::shared_ptr<const gfx::Image> magnifier();

}  // namespace kit::detail
