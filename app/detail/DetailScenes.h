#pragma once

namespace ravo {

// Registers the product-detail scenes ("RVFTProductDetail" / "FTProductDetail",
// "RVSTProductDetail" / "STProductDetailVC") and the interface files of their header, menu,
// cells and discount rows.
void registerDetailScenes();

}  // namespace ravo
