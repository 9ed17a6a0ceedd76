/*
 * Calls registerNib on each screen and row class of the area, one after another. RVAddNewHotelVC,
 * for one, registers its builder under the same name its constructor hands to the base class, so
 * this has to run before such a screen loads its view from that name.
 */
#include "orders/OrderScenes.h"

#include "orders/RVAddNewHotelVC.h"
#include "orders/RVAddToursCell.h"
#include "orders/RVCanCelOrderVC.h"
#include "orders/RVEditTourCell.h"
#include "orders/RVHotelCommonCell.h"
#include "orders/RVHotelCommonVC.h"
#include "orders/RVOrderDetailCell.h"
#include "orders/RVOrderDetailVC.h"
#include "orders/RVOrderListCell.h"
#include "orders/RVOrderListVC.h"
#include "orders/RVOrderSubListVC.h"
#include "orders/RVProductOrderCell.h"
#include "orders/RVToursNameInfoVC.h"

namespace ravo {

void registerOrderScenes() {
    RVOrderListVC::registerNib();
    RVOrderListCell::registerNib();
    RVOrderSubListVC::registerNib();
    RVOrderDetailVC::registerNib();
    RVOrderDetailCell::registerNib();
    RVProductOrderCell::registerNib();
    RVCanCelOrderVC::registerNib();
    RVHotelCommonVC::registerNib();
    RVHotelCommonCell::registerNib();
    RVAddNewHotelVC::registerNib();
    RVEditTourCell::registerNib();
    RVToursNameInfoVC::registerNib();
    RVAddToursCell::registerNib();
}

}  // namespace ravo
