#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/JsonValue.h"
#include "account/RVAnalyticsPageVC.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"

namespace kit {
class RefreshView;
class ScrollView;
class TableView;
}  // namespace kit

namespace ravo {

class DYQButton;
class RVMyHomeService;

// The voucher page, laid out by the interface file "RVDyqVC": the user's vouchers under three
// tabs (1 unused, 2 used, 3 expired), each a card with, when it carries a usage record, a row
// that opens and closes the record. Every tab asks for the same vouchers; the tab decides only
// which list an answer fills. Pulling down reloads the first page, pulling up asks for the
// next; a tab switch reloads that tab from its first page.
class RVDyqVC : public RVAnalyticsPageVC, public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    explicit RVDyqVC(std::shared_ptr<RVMyHomeService> service);
    static void registerNib();

    // Outlets of the interface file.
    std::weak_ptr<kit::ScrollView> scrollView;
    std::weak_ptr<kit::View> bgStateView;
    std::shared_ptr<RVMyHomeService> service;
    std::weak_ptr<DYQButton> UseButton;
    std::weak_ptr<DYQButton> OverTimeButton;
    std::weak_ptr<DYQButton> NoUseButton;
    // The vouchers of each tab; none until the tab's first answer.
    std::optional<std::vector<JsonValue>> UsingDataList;
    std::optional<std::vector<JsonValue>> NoUsingDataList;
    std::optional<std::vector<JsonValue>> OverDataList;
    std::shared_ptr<kit::RefreshView> header;
    std::shared_ptr<kit::RefreshView> footer;
    // The pull view whose pull started the latest load.
    std::weak_ptr<kit::RefreshView> refreshView;
    std::shared_ptr<kit::TableView> tableView;
    // The page to ask for next, shared by the tabs.
    std::uint64_t nCurrentPage = 1;
    std::uint64_t currentBtnIndex = 1;
    // Per voucher of each tab, "yes" while its usage record shows, else "no".
    std::vector<std::string> ClickOverTimeRowArray;
    std::vector<std::string> ClickNoUserArray;
    std::vector<std::string> ClickUseArray;

    void ClickNoUseButton();
    void ClickUseButton();
    void ClickOverTimeButton();
    // Loads page `nCurrentPage` for the current tab; the argument is not used.
    void requestToStart(std::uint64_t unused);
    void initWithButton();
    void initWithNull();
    void addViewLayer();
    void setNullStateLabel();
    // The current tab's flag of the voucher in `section`, and its toggle.
    std::string getStateString(int section) const;
    void setStateString(int section);
    // The voucher of a tab's list at the path's section (any tab but 1 and 2 reads the expired
    // list); none outside the list.
    JsonValue getSateDict(std::uint64_t tab, const kit::IndexPath& indexPath) const;

    void viewDidLoad() override;

    int numberOfSectionsInTableView(kit::TableView& tableView) override;
    int numberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(kit::TableView& tableView,
                                                  const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(kit::TableView& tableView, int section) override;
    std::optional<double> heightForFooterInSection(kit::TableView& tableView, int section) override;
    void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

    static constexpr long kNullLabelTag = 99;

private:
    std::optional<std::vector<JsonValue>>& currentList();
    const std::optional<std::vector<JsonValue>>& listOf(std::uint64_t tab) const;
    std::vector<std::string>& currentFlags();
    const std::vector<std::string>& flagsOf(std::uint64_t tab) const;
    void switchTab(std::uint64_t tab);
    void vouchersArrived(const std::vector<JsonValue>& vouchers);
    // Queues the end of the remembered pull view's refreshing.
    void endRefreshingLater();
};

}  // namespace ravo
