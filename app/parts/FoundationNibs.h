#pragma once

namespace ravo {

// Registers the shared parts' interface files: "RVPhotoChooseView", "RVDatePicker" and
// "RVYearPicker".
void registerFoundationNibs();

}  // namespace ravo
