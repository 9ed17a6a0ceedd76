#pragma once

namespace ravo {

// Registers the interface files of the special-sale screens and of the older product pages
// with their cells.
void registerSaleScenes();

}  // namespace ravo
