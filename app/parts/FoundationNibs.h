#pragma once

namespace ravo {

// Registers the foundation's interface files: "RVPhotoChooseView", "RVDatePicker" and
// "RVYearPicker".
void registerFoundationNibs();

}  // namespace ravo
