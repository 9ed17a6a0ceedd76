#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "detail/DetailScreen.h"
#include "model/RVFTProduct.h"
#include "model/RVProductSimpleTrip.h"
#include "sys/ObjectCache.h"

namespace ravo {

// The group-tour detail screen (scene "FTProductDetail" of "RVFTProductDetail"): it loads the
// detail, the itinerary, the notices and the reviews, each request started by the success of
// the one before; a tab whose data has not arrived asks for it when selected. The itinerary tab
// ("行程") shows the trip variants, the day overview and one section per day that expands.
//
// At most one request of a kind is under way: selecting a tab whose request is still out sends
// nothing. The itinerary's header, overview and day rows are built once per position, tab and
// state and kept in `cache`; one missing from it is built new, never taken from the table.
class RVFTProductDetailVC : public DetailScreen {
public:
    void viewDidLoad() override;
    void loadData() override;
    void reloadViewHeight() override;
    void xingcheng();
    void loadXuzhi();
    // Loads the data of one tab (and the chain from there).
    void changeData(std::uint64_t tab);

    // Per tab, "yes" once its data has arrived.
    std::vector<std::string> loadList;
    std::unique_ptr<sys::ObjectCache> cache;
    std::vector<RVFTProduct> TripList;
    std::vector<std::vector<RVProductSimpleTrip>> SimpleTripList;

protected:
    std::string travelClass() const override { return "跟团游"; }
    std::string shareLink() const override;
    std::string secondTabTitle() const override { return "行程"; }
    void tabSelected(std::uint64_t tab) override;
    void reviewReplyHandled(bool succeeded, bool nonEmpty) override;
    void departureRowSelected() override;
    void noticeToggled() override;
    void resetHeader() override;

    int secondTabSections() override;
    int secondTabRows(int section) override;
    std::shared_ptr<kit::TableViewCell> secondTabCell(kit::TableView& table, const kit::IndexPath& indexPath) override;
    double secondTabHeight(const kit::IndexPath& indexPath) override;

private:
    const RVFTProduct* chosenTrip() const;
    std::vector<RVProductSimpleTrip> chosenOverview() const;
    std::size_t dayCount() const;
    bool isDayOpen(std::size_t day) const;
    const nlohmann::json* dayAt(std::size_t day) const;
    void variantChanged();
    void flipDay(int section);
    void dayExpanded(int section);
    void dayCollapsed(int section);
    template <class Cell>
    std::shared_ptr<Cell> cachedCell(const std::string& key, bool& built);
    // The screen, if it is still there, with the reply's request ended and the overlay going.
    static std::shared_ptr<RVFTProductDetailVC> replied(const std::weak_ptr<RVFTProductDetailVC>& weak,
                                                        bool RVFTProductDetailVC::*loading);

    bool detailLoading_ = false;
    bool tripsLoading_ = false;
    bool noticesLoading_ = false;
};

}  // namespace ravo
