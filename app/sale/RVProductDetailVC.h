#pragma once

#include <memory>

#include "sale/OlderDetailScreen.h"

namespace ravo {

// "产品详情": the native detail of an older-interface product (sections: summary, special price,
// next departure, reason, itinerary, the tips, the first review). An empty visa address opens
// the server's visa text.
class RVProductDetailVC : public OlderDetailScreen {
public:
    explicit RVProductDetailVC(std::shared_ptr<RVProductDetailService> service);
    // A screen with a new, empty service.
    RVProductDetailVC();
    static std::shared_ptr<RVProductDetailVC> initWithProductService(std::shared_ptr<RVProductDetailService> service);
    static void registerNib();

    void loadData() override;

protected:
    const std::vector<Section>& leadingSections() const override;
    double panelParkX() override { return 600; }
    std::string webBreadcrumb(const std::string& page) const override { return page; }
    void tipRowTapped(const nlohmann::json& tip) override;
    void itineraryOpened() override;
};

}  // namespace ravo
