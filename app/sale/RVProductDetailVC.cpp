/*
 * Supplies what sets this detail screen apart from its base class: the leading sections, the
 * loading sequence and the events reported on taps. loadData() asks for the product first and,
 * from the callback, refreshes the page and requests the discounts.
 */
#include "sale/RVProductDetailVC.h"

#include "api/RVProductDetailService.h"
#include "foundation/EventHooks.h"
#include "kit/TableView.h"

namespace ravo {

RVProductDetailVC::RVProductDetailVC(std::shared_ptr<RVProductDetailService> service)
    : OlderDetailScreen(std::move(service)) {}

RVProductDetailVC::RVProductDetailVC() : OlderDetailScreen(std::make_shared<RVProductDetailService>()) {}

std::shared_ptr<RVProductDetailVC> RVProductDetailVC::initWithProductService(
    std::shared_ptr<RVProductDetailService> service) {
    return std::make_shared<RVProductDetailVC>(std::move(service));
}

void RVProductDetailVC::registerNib() {
    registerScreenNib("RVProductDetailVC");
}

// The order here is the order of the sections. The vector is static because callers receive a
// reference that must outlive the call.
const std::vector<OlderDetailScreen::Section>& RVProductDetailVC::leadingSections() const {
    static const std::vector<Section> sections = {Section::Summary, Section::Active, Section::StartTime,
                                                  Section::Reason, Section::Itinerary};
    return sections;
}

void RVProductDetailVC::loadData() {
    if (!networkReachable()) return;
    // The callback holds the screen weakly: it may be closed before the reply comes, and then
    // nothing is touched. The table is reloaded before showPage(), and the discounts wait for this
    // reply.
    requestDetail(std::nullopt, [weak = kit::weakOf(this)] {
        auto self = weak.lock();
        if (!self) return;
        if (auto table = self->tableViewProduct.lock()) table->reloadData();
        self->reloadDataTableView();
        self->showPage();
        self->requestDiscounts();
    });
}

void RVProductDetailVC::tipRowTapped(const nlohmann::json& tip) {
    sendEventWithName("费用说明", "产品页");
    pushVC(tip);
}

void RVProductDetailVC::itineraryOpened() {
    sendEventWithName("参考行程", "产品详情页");
}

}  // namespace ravo
