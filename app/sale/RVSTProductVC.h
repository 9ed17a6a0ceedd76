#pragma once

#include <memory>

#include "sale/OlderDetailScreen.h"

namespace ravo {

// "产品详情" of an older free-tour package: the generic detail's sections with the hotel
// carousel and the traffic row beside them. The detail, the hotels and the flights load one
// after the other; the table fills once all three have arrived, and a failure anywhere retries
// the whole chain.
class RVSTProductVC : public OlderDetailScreen {
public:
    explicit RVSTProductVC(std::shared_ptr<RVProductDetailService> service);
    static std::shared_ptr<RVSTProductVC> initWithProductService(std::shared_ptr<RVProductDetailService> service);
    static void registerNib();

    void loadData() override;

protected:
    const std::vector<Section>& leadingSections() const override;
    double panelParkX() override;
    std::string webBreadcrumb(const std::string& page) const override { return GAStr + "->" + page; }
    void tipRowTapped(const nlohmann::json& tip) override { pushVC(tip); }
    void tipPageOpened(long key) override;

private:
    void chainFailed();
    void requestFlights();
};

}  // namespace ravo
