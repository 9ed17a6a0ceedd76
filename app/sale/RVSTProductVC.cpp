/*
 * Loads an older free-tour package in a fixed chain and supplies what its screen does differently
 * from the base class. `loadData` asks for the detail, then the hotels, and `requestFlights` for
 * the flights; each answer is stored on the shared service before the next step starts. The page
 * is shown and the tables are reloaded after the last answer, and the discounts are requested only
 * then.
 */
#include "sale/RVSTProductVC.h"

#include <cmath>

#include "api/RVProductDetailService.h"
#include "foundation/EventHooks.h"
#include "kit/TableView.h"
#include "kit/Toast.h"

namespace ravo {

RVSTProductVC::RVSTProductVC(std::shared_ptr<RVProductDetailService> service) : OlderDetailScreen(std::move(service)) {}

std::shared_ptr<RVSTProductVC> RVSTProductVC::initWithProductService(std::shared_ptr<RVProductDetailService> service) {
    return std::make_shared<RVSTProductVC>(std::move(service));
}

void RVSTProductVC::registerNib() {
    registerScreenNib("RVSTProductVC");
}

// The caller gets a reference, so the list has to outlive the call; it is built once and shared by
// all screens of this class.
const std::vector<OlderDetailScreen::Section>& RVSTProductVC::leadingSections() const {
    static const std::vector<Section> sections = {Section::Summary, Section::Active,  Section::StartTime,
                                                  Section::Hotel,   Section::Reason,  Section::Traffic,
                                                  Section::Itinerary};
    return sections;
}

// One full view width to the right, which puts the panel just outside the visible area.
double RVSTProductVC::panelParkX() {
    return view()->frame().width();
}

void RVSTProductVC::loadData() {
    if (!networkReachable()) return;
    requestDetail("自由行", [weak = kit::weakOf(this)] {
        auto self = weak.lock();
        if (!self || !self->pdservice->product) return;
        const ProductDetail& product = *self->pdservice->product;
        // The hotel request takes the width as a whole number, so a fraction is cut off: 375.5
        // becomes 375. The detail must come first, as its product id and date are the arguments
        // here.
        self->pdservice->getHotalWithTripId(
            product.ProductID, product.GoDate, std::uint64_t(std::floor(self->view()->frame().width())), 1,
            [weak](const std::vector<RVHotelList>& hotels) {
                auto screen = weak.lock();
                if (!screen) return;
                screen->pdservice->hotelDataList = hotels;
                screen->requestFlights();
            },
            [weak](const std::optional<std::string>&, const std::optional<std::string>&) {
                if (auto screen = weak.lock()) screen->chainFailed();
            });
    });
}

void RVSTProductVC::requestFlights() {
    const std::string goDate = pdservice->product ? pdservice->product->GoDate : std::string();
    auto weak = kit::weakOf(this);
    pdservice->GetFlightWithTripId(
        pdservice->productId.value_or(""), goDate, 1, 0,
        [weak](const std::vector<RVTraffic5_3>& legs) {
            auto self = weak.lock();
            if (!self) return;
            self->pdservice->trfficList = legs;
            self->showPage();
            if (auto table = self->tableViewProduct.lock()) table->reloadData();
            self->reloadDataTableView();
            self->requestDiscounts();
        },
        [weak](const std::optional<std::string>&, const std::optional<std::string>&) {
            if (auto self = weak.lock()) self->chainFailed();
        });
}

// Common end for a failed hotel or flight request. Lists stored by earlier steps are kept until a
// new answer replaces them.
void RVSTProductVC::chainFailed() {
    kit::Toast::show("加载失败", view());
    offerRetry();
}

// Only keys 2 and 3 are reported; other tips open without an event.
void RVSTProductVC::tipPageOpened(long key) {
    if (key == 2) sendEventWithName("费用说明", "产品页");
    if (key == 3) sendEventWithName("签证须知", "产品页");
}

}  // namespace ravo
