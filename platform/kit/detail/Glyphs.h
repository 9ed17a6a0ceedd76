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
// The reply item's curved arrow, pointing back.
std::shared_ptr<const gfx::Image> replyArrow();

}  // namespace kit::detail
