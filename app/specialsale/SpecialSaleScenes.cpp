/*
 * Registers the interface files of the special sale and of the older product pages by calling
 * registerNib on each class in turn. The two groups are kept apart, each with its screens first
 * and its cells and row views after them. Nothing is returned or checked here. A new screen or
 * cell needs both its include above and its call below, since an include alone registers nothing.
 */
#include "specialsale/SpecialSaleScenes.h"

#include "specialsale/BookingCell.h"
#include "specialsale/PreferentailCell.h"
#include "specialsale/RVBookingVC.h"
#include "specialsale/RVCostCell.h"
#include "specialsale/RVCostVC.h"
#include "specialsale/RVDistanceofTravelCell.h"
#include "specialsale/RVFlightListCell.h"
#include "specialsale/RVHotelHeaderCell.h"
#include "specialsale/RVHotelListCell.h"
#include "specialsale/RVHotelListVC.h"
#include "specialsale/RVHotelListView.h"
#include "specialsale/RVProductActiveCell.h"
#include "specialsale/RVProductDetailCell.h"
#include "specialsale/RVProductDetailVC.h"
#include "specialsale/RVProductDtailCell.h"
#include "specialsale/RVProductTJResonCell.h"
#include "specialsale/RVRVTrafficListCell.h"
#include "specialsale/RVRVVisaDetailVC.h"
#include "specialsale/RVSSDetailDateVC.h"
#include "specialsale/RVSSOrderCell.h"
#include "specialsale/RVSSOrderDetailVC.h"
#include "specialsale/RVSSProductDetailVC.h"
#include "specialsale/RVSSProductheaderCell.h"
#include "specialsale/RVSSResonCell.h"
#include "specialsale/RVSTFlightListVC.h"
#include "specialsale/RVSTProductVC.h"
#include "specialsale/RVTodoAddToursCell.h"
#include "specialsale/RVTourListCell.h"
#include "specialsale/RVTourUserInfoCell.h"
#include "specialsale/RVTrafficCell1.h"
#include "specialsale/RVUserReviewCell.h"
#include "specialsale/RVUserReviewVC.h"
#include "specialsale/RVVisaNativeVC.h"
#include "specialsale/StartTimeCell.h"

namespace ravo {

// Takes no arguments and keeps no state of its own; what a call registers is decided in the class
// it names. It belongs before the first load of one of these interfaces by name.
void registerSpecialSaleScenes() {
    // The special sale.
    RVSSProductDetailVC::registerNib();
    RVSSDetailDateVC::registerNib();
    RVSSOrderDetailVC::registerNib();
    // The special sale's cells start here, after its three screens.
    RVSSProductheaderCell::registerNib();
    RVSSResonCell::registerNib();
    RVSSOrderCell::registerNib();
    RVTodoAddToursCell::registerNib();
    RVTourUserInfoCell::registerNib();
    RVTourListCell::registerNib();
    // The older product pages.
    RVProductDetailVC::registerNib();
    RVSTProductVC::registerNib();
    RVBookingVC::registerNib();
    RVCostVC::registerNib();
    RVVisaNativeVC::registerNib();
    // The doubled prefix is part of the class name, as it is for RVRVTrafficListCell below.
    RVRVVisaDetailVC::registerNib();
    RVUserReviewVC::registerNib();
    RVSTFlightListVC::registerNib();
    RVHotelListVC::registerNib();
    // The cells of the older pages start here.
    StartTimeCell::registerNib();
    RVProductDetailCell::registerNib();
    // A different class from RVProductDetailCell on the line before, though the names differ by
    // one letter; both calls are needed.
    RVProductDtailCell::registerNib();
    RVProductActiveCell::registerNib();
    RVProductTJResonCell::registerNib();
    RVDistanceofTravelCell::registerNib();
    RVFlightListCell::registerNib();
    RVUserReviewCell::registerNib();
    BookingCell::registerNib();
    RVCostCell::registerNib();
    RVTrafficCell1::registerNib();
    RVRVTrafficListCell::registerNib();
    RVHotelListCell::registerNib();
    // A view among the cells, registered in the same way.
    RVHotelListView::registerNib();
    RVHotelHeaderCell::registerNib();
    PreferentailCell::registerNib();
}

}  // namespace ravo
