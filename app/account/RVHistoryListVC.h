#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/AlertViewDelegate.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "model/RVProductDetailList.h"
#include "parts/RVBaseVC.h"
#include "sys/NotificationCenter.h"

namespace kit {
class Label;
class RefreshView;
class TableView;
}  // namespace kit

namespace ravo {

class RVMyHomeService;

// The browsing-history tab's root: the products the signed-in user has viewed, as the server
// records them, ten to a page, with pull-down reload and pull-up paging. A row opens the detail
// screen of its class; the bar button clears the whole history on the server. Sign-out
// ("logoff") empties it.
//
// Each page request carries its own page number and ends the pull view that started it, so
// overlapping pulls all end and a later reply never moves the counter another request set. A
// reply to a request sent before a sign-out is dropped. An offline pull ends at once, and a
// pull-up gives its page step back.
class RVHistoryListVC : public RVBaseVC,
                        public kit::TableViewDataSource,
                        public kit::TableViewDelegate,
                        public kit::AlertViewDelegate {
public:
    explicit RVHistoryListVC(std::shared_ptr<RVMyHomeService> service);

    // The interface file "RVHistoryListVC": the table.
    static void registerNib();

    std::shared_ptr<RVMyHomeService> service;
    std::vector<RVProductDetailList> historyList;
    // 1 for the first page.
    std::uint64_t currentIndex = 1;
    std::shared_ptr<kit::RefreshView> header;
    std::shared_ptr<kit::RefreshView> footer;
    // The pull view whose refresh runs now.
    std::weak_ptr<kit::RefreshView> refreshView;
    std::weak_ptr<kit::TableView> tableView;
    // "暂无浏览记录", shown once the list is known to be empty.
    std::shared_ptr<kit::Label> emptyLabel;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Requests the page `currentIndex` (offline: the "当前暂无网络" alert and nothing sent).
    void loadData();
    // Whether the first page went out with a showing of the list.
    bool firstPageAsked() const { return firstPageAsked_; }
    // Sign-out: back to page 1 with an empty list; nothing is requested.
    void logoff();
    // Asks before deleting the whole history ("暂无历史记录" when nothing is shown).
    void clearHistoryData();
    void clickedButtonAtIndex(kit::AlertView& alertView, int buttonIndex) override;

    int numberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

private:
    void addPullViews();
    void pageArrived(std::uint64_t page, const std::vector<RVProductDetailList>& rows);
    void pageFailed(std::uint64_t page);
    void showList();
    void deleteAll();
    void openProduct(const RVProductDetailList& product);

    // Sign-outs seen; a reply to a request sent before the latest one is dropped.
    std::uint64_t signOuts_ = 0;
    bool firstPageAsked_ = false;
    sys::ObserverToken logoffObserver_;
};

}  // namespace ravo
