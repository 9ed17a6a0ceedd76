#pragma once

namespace ravo {

// Registers the product list's interface files ("RVListPageVC", "RVListPageCell",
// "RVListPagePicker", "RVListPageSortPicker", "RVDestinationPicker",
// "RVListPageDatePickerCell") and the free-tour scene's stand-in.
void registerListPageInterfaces();

}  // namespace ravo
