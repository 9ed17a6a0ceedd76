/*
 * Gathers the registrations in one call, for use before any of these views is built.
 */
#include "parts/FoundationNibs.h"

#include "parts/RVDatePicker.h"
#include "parts/RVPhotoChooseView.h"
#include "parts/RVYearPicker.h"

namespace ravo {

void registerFoundationNibs() {
    RVPhotoChooseView::registerNib();
    RVDatePicker::registerNib();
    RVYearPicker::registerNib();
}

}  // namespace ravo
