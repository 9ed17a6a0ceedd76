#pragma once

namespace ravo {

// Registers the product-detail scenes ("RVFTProductDetail" / "FTProductDetail") and the
// interface files of their header, menu, cells and discount rows.
void registerDetailScenes();

}  // namespace ravo
