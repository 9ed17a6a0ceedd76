#include "orders/OrderScenes.h"

#include "orders/RVCanCelOrderVC.h"
#include "orders/RVOrderDetailCell.h"
#include "orders/RVOrderDetailVC.h"
#include "orders/RVOrderListCell.h"
#include "orders/RVOrderListVC.h"
#include "orders/RVProductOrderCell.h"

namespace ravo {

void registerOrderScenes() {
    RVOrderListVC::registerNib();
    RVOrderListCell::registerNib();
    RVOrderDetailVC::registerNib();
    RVOrderDetailCell::registerNib();
    RVProductOrderCell::registerNib();
    RVCanCelOrderVC::registerNib();
}

}  // namespace ravo
