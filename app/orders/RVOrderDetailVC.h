#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "orders/OrderScreen.h"

namespace kit {
class Button;
class TableView;
}  // namespace kit

namespace ravo {

class RVMyHomeService;
struct RVOrderDetail;
class RVStepFollow;

// One order of the signed-in user (the service's `order`): the progress bar, the contact and
// order rows, the one action the order allows (comment, cancel, complete the travellers, pay),
// the product row and the call button. The detail is loaded once, into the service's
// `orderDetail`, where the screens opened from here read it.
class RVOrderDetailVC : public OrderScreen, public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    explicit RVOrderDetailVC(std::shared_ptr<RVMyHomeService> service);

    static void registerNib();

    std::shared_ptr<RVMyHomeService> service;
    std::shared_ptr<RVStepFollow> stepView;
    std::weak_ptr<kit::TableView> tableView;
    std::shared_ptr<kit::Button> PhoneButton;
    // The nine row texts of the loaded detail.
    std::vector<std::string> detaillList;

    // Fetches the detail (offline: the alert, nothing sent); also the retry overlay's action.
    void loadData();
    void ClickCallButton();
    // What the rows' action button does, by its title.
    void buttonTapped(const std::string& title);

    void viewDidLoad() override;

    int numberOfSectionsInTableView(kit::TableView& tableView) override;
    int numberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

    // The nine row texts of a detail, in row order.
    static std::vector<std::string> rowTexts(const RVOrderDetail& detail);

private:
    void push(const std::shared_ptr<RVBaseVC>& screen, const std::string& page);
    void openProduct();
};

}  // namespace ravo
