/*
 * Makes the two detail controllers and the views they show known to the kit, so that they can
 * later be built by name or from their interface files. DetailScreen::open looks up the same
 * storyboard and scene names, so a name must change in both places. This has to run before the
 * first detail screen opens, since open returns without pushing anything when it gets no
 * controller.
 */
#include "detail/DetailScenes.h"

#include "detail/RVFTBanListCell.h"
#include "detail/RVFTBanqiCell.h"
#include "detail/RVFTCommentCell.h"
#include "detail/RVFTCostCell.h"
#include "detail/RVFTProductDateCell.h"
#include "detail/RVFTProductDetailVC.h"
#include "detail/RVFTRouteCell.h"
#include "detail/RVFTTeSeCell.h"
#include "detail/RVFTXCDetailCell.h"
#include "detail/RVFTXCHeaderCell.h"
#include "detail/RVFTXCSepredCell.h"
#include "detail/RVFTXZContentCell.h"
#include "detail/RVFTYouhuiCell.h"
#include "detail/RVRecommendCell.h"
#include "detail/RVSTHeaderView.h"
#include "detail/RVSTOtherProductCell.h"
#include "detail/RVSTProductDetailVC.h"
#include "detail/RVSTmenuView.h"
#include "kit/Storyboard.h"
#include "parts/PreferentailCell.h"

namespace ravo {

void registerDetailScenes() {
    // The storyboard's name comes first, then the scene's. The class must derive from
    // DetailScreen, because open casts what it gets to that type.
    kit::Storyboard::registerScene<RVFTProductDetailVC>("RVFTProductDetail", "FTProductDetail");
    kit::Storyboard::registerScene<RVSTProductDetailVC>("RVSTProductDetail", "STProductDetailVC");
    RVSTHeaderView::registerNib();
    RVSTmenuView::registerNib();
    RVRecommendCell::registerNib();
    RVFTYouhuiCell::registerNib();
    RVFTProductDateCell::registerNib();
    RVFTTeSeCell::registerNib();
    RVFTRouteCell::registerNib();
    RVFTBanListCell::registerNib();
    RVFTBanqiCell::registerNib();
    RVFTXCHeaderCell::registerNib();
    RVFTXCDetailCell::registerNib();
    RVFTXCSepredCell::registerNib();
    RVFTCostCell::registerNib();
    RVFTXZContentCell::registerNib();
    RVFTCommentCell::registerNib();
    RVSTOtherProductCell::registerNib();
    // The discount panel's rows.
    PreferentailCell::registerNib();
}

}  // namespace ravo
