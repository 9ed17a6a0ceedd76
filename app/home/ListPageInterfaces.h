#pragma once

namespace ravo {

// Registers the product list's interface files ("RVListPageVC", "RVListPageCell",
// "RVListPagePicker", "RVListPageSortPicker", "RVDestinationPicker",
// "RVListPageDatePickerCell").
void registerListPageInterfaces();

}  // namespace ravo
