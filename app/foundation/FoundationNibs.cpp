/*
 * Registers the nibs of the photo chooser, date picker and year picker in a single call.
 */
#include "foundation/FoundationNibs.h"

#include "foundation/RVDatePicker.h"
#include "foundation/RVPhotoChooseView.h"
#include "foundation/RVYearPicker.h"

namespace ravo {

void registerFoundationNibs() {
    RVPhotoChooseView::registerNib();
    RVDatePicker::registerNib();
    RVYearPicker::registerNib();
}

}  // namespace ravo
