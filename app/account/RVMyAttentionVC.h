#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "account/RVAnalyticsPageVC.h"
#include "kit/AlertViewDelegate.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "model/RVProductList.h"

namespace kit {
class RefreshView;
class TableView;
}  // namespace kit

namespace ravo {

class RVMyHomeService;

// The favourites list ("我的关注"), laid out by the interface file "RVMyAttentionVC": the user's
// favourite products, 20 a page, with pull-to-refresh paging. A swipe deletes one favourite at
// once (the server's answer is not awaited), the bar button deletes them all after a
// confirmation, and a tap opens the product's detail screen by its class.
class RVMyAttentionVC : public RVAnalyticsPageVC,
                        public kit::TableViewDataSource,
                        public kit::TableViewDelegate,
                        public kit::AlertViewDelegate {
public:
    explicit RVMyAttentionVC(std::shared_ptr<RVMyHomeService> service);
    static void registerNib();

    std::vector<RVProductList> arrayWithData;
    // The page to ask for next.
    std::int32_t page = 1;
    std::weak_ptr<kit::TableView> tableViewWithMyAttention;
    std::shared_ptr<RVMyHomeService> service;
    std::shared_ptr<kit::RefreshView> header;
    std::shared_ptr<kit::RefreshView> footer;
    std::weak_ptr<kit::RefreshView> refreshView;

    // NO loads the first page and replaces the list; YES appends page `page`.
    void loadDataIsLoadMore(bool isLoadMore);
    // The bar button: delete all favourites, after a confirmation.
    void clearHistoryData();
    // The delete-all confirmation: "确定" (index 1) deletes.
    void clickedButtonAtIndex(kit::AlertView& alertView, int buttonIndex) override;

    void viewDidLoad() override;

    int numberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(kit::TableView& tableView,
                                                  const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
    bool canEditRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
    void commitEditingStyle(kit::TableView& tableView, kit::TableViewCellEditingStyle style,
                            const kit::IndexPath& indexPath) override;

    static constexpr double kRowHeight = 121;

private:
    void deleteAll();
    void openProduct(const RVProductList& product);
};

}  // namespace ravo
