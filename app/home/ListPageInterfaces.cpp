/*
 * Gathers the interface registrations of the product list page, its cell and its sheets in one
 * call, while each class supplies its own through a static registerNib.
 */
#include "home/ListPageInterfaces.h"

#include "home/RVDestinationPicker.h"
#include "home/RVListPageDatePickerCell.h"
#include "home/RVListPagePicker.h"
#include "home/RVListPageSortPicker.h"
#include "home/RVListPageVC.h"
#include "parts/RVListPageCell.h"

namespace ravo {

void registerListPageInterfaces() {
    RVListPageVC::registerNib();
    RVListPageCell::registerNib();
    RVListPagePicker::registerNib();
    RVListPageSortPicker::registerNib();
    RVDestinationPicker::registerNib();
    RVListPageDatePickerCell::registerNib();
}

}  // namespace ravo
