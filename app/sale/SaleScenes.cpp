/*
 * Registers the builders for the sale screens, cells and views in one pass. They are later loaded
 * by name, so this has to run before the first of them is created. A new class of this kind needs
 * its include and its call here, or a load by its name has no builder to find.
 */
#include "sale/SaleScenes.h"

#include "parts/PreferentailCell.h"
#include "sale/BookingCell.h"
#include "sale/RVBookingVC.h"
#include "sale/RVCostCell.h"
#include "sale/RVCostVC.h"
#include "sale/RVDistanceofTravelCell.h"
#include "sale/RVFlightListCell.h"
#include "sale/RVHotelHeaderCell.h"
#include "sale/RVHotelListCell.h"
#include "sale/RVHotelListVC.h"
#include "sale/RVHotelListView.h"
#include "sale/RVProductActiveCell.h"
#include "sale/RVProductDetailCell.h"
#include "sale/RVProductDetailVC.h"
#include "sale/RVProductDtailCell.h"
#include "sale/RVProductTJResonCell.h"
#include "sale/RVRVTrafficListCell.h"
#include "sale/RVRVVisaDetailVC.h"
#include "sale/RVSSDetailDateVC.h"
#include "sale/RVSSOrderCell.h"
#include "sale/RVSSOrderDetailVC.h"
#include "sale/RVSSProductDetailVC.h"
#include "sale/RVSSProductheaderCell.h"
#include "sale/RVSSResonCell.h"
#include "sale/RVSTFlightListVC.h"
#include "sale/RVSTProductVC.h"
#include "sale/RVTodoAddToursCell.h"
#include "sale/RVTourListCell.h"
#include "sale/RVTourUserInfoCell.h"
#include "sale/RVTrafficCell1.h"
#include "sale/RVUserReviewCell.h"
#include "sale/RVUserReviewVC.h"
#include "sale/RVVisaNativeVC.h"
#include "sale/StartTimeCell.h"

namespace ravo {

// The calls hold no state here and pass nothing to each other; they are grouped by area for
// reading.
void registerSaleScenes() {
    // The special sale.
    RVSSProductDetailVC::registerNib();
    RVSSDetailDateVC::registerNib();
    RVSSOrderDetailVC::registerNib();
    // The rows that the special-sale screens show follow the screens themselves.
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
    RVRVVisaDetailVC::registerNib();
    // A screen's registration does not cover its rows: this screen loads its cells under the name
    // "RVUserReviewCell", which is registered separately below.
    RVUserReviewVC::registerNib();
    RVSTFlightListVC::registerNib();
    RVHotelListVC::registerNib();
    // From here on come the row cells and smaller views of the older pages.
    StartTimeCell::registerNib();
    RVProductDetailCell::registerNib();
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
    RVHotelListView::registerNib();
    RVHotelHeaderCell::registerNib();
    // This cell is declared in the parts folder, not with the sale code, but it is registered here
    // along with the rest.
    PreferentailCell::registerNib();
}

}  // namespace ravo
