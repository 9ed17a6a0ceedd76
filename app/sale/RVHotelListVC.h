#pragma once

#include <map>
#include <memory>
#include <string>

#include "sale/PageViewVC.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "sys/NotificationCenter.h"

namespace kit {
class PageControl;
class ScrollView;
class TableView;
}  // namespace kit

namespace ravo {

class RVProductDetailService;

// "酒店信息": the hotels of a free-tour package, one horizontal page each (header, photo grid,
// description); it opens on the first hotel. A description row starts at an estimated height
// and takes its page's measured height + 100 once reported; a page reloads only when its height
// changed, and reports stop counting once every page has one. The dots follow the pager only.
class RVHotelListVC : public PageViewVC, public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    explicit RVHotelListVC(std::shared_ptr<RVProductDetailService> service);
    static std::shared_ptr<RVHotelListVC> initWithProductService(std::shared_ptr<RVProductDetailService> service);
    static void registerNib();

    std::weak_ptr<kit::ScrollView> scrollView;
    std::weak_ptr<kit::PageControl> pageControl;
    std::shared_ptr<RVProductDetailService> pdservice;
    // Page number ("1" for the first hotel) -> measured description height.
    std::map<std::string, std::string> heightDict;

    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    // The pages read the service's hotels, already loaded.
    void loadData() override {}

    void ReloadTableHeight(const sys::Notification& notification);

    int numberOfSectionsInTableView(kit::TableView& tableView) override { return 2; }
    int numberOfRowsInSection(kit::TableView& tableView, int section) override { return section == 0 ? 2 : 1; }
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(kit::TableView& tableView,
                                                  const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(kit::TableView& tableView, int section) override { return 0; }
    void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
    void scrollViewDidEndDecelerating(kit::ScrollView& scrollView) override;

private:
    std::size_t hotelCount() const;
    std::shared_ptr<kit::TableView> pageTable(long tag) const;

    sys::ObserverToken reloadObserver_;
};

}  // namespace ravo
