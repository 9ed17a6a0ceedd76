#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "detail/DetailScreen.h"
#include "detail/RVSTProductHotelCell.h"
#include "model/RVFlight.h"
#include "model/RVHotelModel.h"
#include "model/RVOtherProduct.h"

namespace ravo {

// The free-tour detail screen (scene "STProductDetailVC" of "RVSTProductDetail"): it loads the
// detail, the notices, the flights and hotels, and the first review page, each request started
// by the success of the one before; a failed detail offers a retry, any other failure stops the
// chain. Tabs send nothing. The second tab ("产品介绍") shows the flight groups, the hotels and
// the included item under their titles.
class RVSTProductDetailVC : public DetailScreen, public RVSTProductHotelCellDelegate {
public:
    void loadView() override;
    void viewDidLoad() override;
    void loadData() override;
    void reloadViewHeight() override;
    void LoadXingcheng();
    void LoadXuzhi();

    void RVSTProductHotelOnClickOpen(const kit::IndexPath& indexPath) override;

    std::optional<double> estimatedHeightForRowAtIndexPath(kit::TableView& table,
                                                           const kit::IndexPath& indexPath) override;
    void willDisplayCell(kit::TableView& table, kit::TableViewCell& cell, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::View> viewForHeaderInSection(kit::TableView& table, int section) override;

    std::vector<std::vector<RVFlight>> arrayFlight;
    std::vector<std::shared_ptr<RVHotelModel>> arrayHotel;
    std::optional<RVOtherProduct> otherProductModel;

    static constexpr double kTitleRowHeight = 34;

protected:
    std::string travelClass() const override { return "自由行"; }
    std::string shareLink() const override;
    std::string secondTabTitle() const override { return "产品介绍"; }
    void tabSelected(std::uint64_t tab) override;
    void departureRowSelected() override;
    void resetHeader() override;

    int secondTabSections() override;
    int secondTabRows(int section) override;
    std::shared_ptr<kit::TableViewCell> secondTabCell(kit::TableView& table, const kit::IndexPath& indexPath) override;
    double secondTabHeight(const kit::IndexPath& indexPath) override;

private:
    bool hasGap(int section) const;

    std::shared_ptr<RVSTProductHotelCell> measuringHotel_;
};

}  // namespace ravo
