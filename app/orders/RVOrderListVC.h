#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "orders/OrderScreen.h"

namespace kit {
class Label;
class NavigationController;
class RefreshView;
class TableView;
}  // namespace kit

namespace ravo {

class RVMyHomeService;
struct RVOrderList;

// The signed-in user's orders of one state (the service's `orderState`: 1 pending payment, 2
// all, any other pending comment), twenty to a page, pulled down to reload and up for the next
// page; a tapped row opens its detail on the same service. Every payment of the app ends here:
// callers push a new list or refresh the one on their stack (`reloadData`, then `loadData`).
//
// Each request keeps the page it asked for, and its reply counts for that page; one request is
// out at a time, and a pull made meanwhile ends at once without moving the page number. The
// empty-list label follows the title on every `reloadData` and the list on every reply. Shown
// again, it keeps its pages, rows and place: only a pull or a caller reads the server again.
class RVOrderListVC : public OrderScreen, public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    explicit RVOrderListVC(std::shared_ptr<RVMyHomeService> service);

    static void registerNib();
    // The order list nearest the top of the stack, or the one nearest its root; none when the
    // stack holds no order list.
    static std::shared_ptr<RVOrderListVC> topmostIn(const kit::NavigationController& navigation);
    static std::shared_ptr<RVOrderListVC> lowestIn(const kit::NavigationController& navigation);
    // A new order list of an order state (1 awaiting payment, 2 all orders) as a payment leaves
    // it: its back control returns to the root, its title already set.
    static std::shared_ptr<RVOrderListVC> afterPayment(std::uint64_t orderState);
    // After a payment: the order list nearest the top of the stack shows page 1 of all orders
    // again, read from the server, and comes to the top (its back control returning to the root
    // when `byState`); with no list on the stack a new list of all orders is pushed.
    static void showAllAfterPayment(kit::NavigationController& navigation, bool byState);

    // Set by callers that show the list after a payment: its back control then returns to the
    // root of the stack.
    bool IsOrderState = false;
    bool isLoading = false;
    std::weak_ptr<kit::TableView> tableView;
    std::shared_ptr<RVMyHomeService> service;
    // The page to ask for next (1 is the first).
    std::uint64_t currentIndex = 1;
    std::uint64_t ListCondition = 0;
    std::shared_ptr<kit::RefreshView> header;
    std::shared_ptr<kit::RefreshView> footer;
    // The pull view that started the request out; the reply ends it.
    std::weak_ptr<kit::RefreshView> refreshView;
    std::shared_ptr<kit::Label> label;

    void setIsOrderState(bool isOrderState);
    void setCurrentIndex(std::uint64_t index) { currentIndex = index; }
    // Title, list condition and the empty-list text from the service's `orderState`; redraws.
    void reloadData();
    // Asks for page `currentIndex`, unless a request is out (offline: the alert, nothing sent).
    void loadData();
    // Pops to the root after a payment, else one screen; the pay state is left alone.
    void bsBackBarClicked() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(kit::TableView& tableView,
                                                  const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

private:
    // Sends page `page`; false when nothing was sent (a request out, or offline).
    bool requestPage(std::uint64_t page);
    void pageArrived(std::uint64_t page, const std::vector<RVOrderList>& rows);
    void pageFailed(std::uint64_t page);
    void pulled(kit::RefreshView& pull, bool nextPage);
    // Ends a page request; `answered` when the server answered it.
    void endRequest(bool answered);
    void updateEmptyLabel();
    void updateBackControl();
};

}  // namespace ravo
