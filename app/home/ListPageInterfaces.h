#pragma once

namespace ravo {

// Registers the product list's interface files ("RVListPageVC", "RVListPageCell",
// "RVListPagePicker", "RVListPageSortPicker", "RVDestinationPicker",
// "RVListPageDatePickerCell") and the detail scenes a listed product opens.
void registerListPageInterfaces();

}  // namespace ravo
