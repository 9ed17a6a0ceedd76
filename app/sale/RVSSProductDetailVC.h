#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "sale/PageViewVC.h"

namespace kit {
class Button;
class TableView;
}  // namespace kit

namespace ravo {

class RVProductDetailService;

// "特卖会": a special-sale product (class id "41") with its photos, price, next departure,
// recommendation and one row per information module, which opens the agency's module page. The
// bottom bar calls the agency and leads to the date screen; the mark in the header toggles the
// favourite. Everything it shows lives on the shared service.
class RVSSProductDetailVC : public PageViewVC, public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    explicit RVSSProductDetailVC(std::shared_ptr<RVProductDetailService> service);
    static std::shared_ptr<RVSSProductDetailVC> initWithProductService(std::shared_ptr<RVProductDetailService> service);
    static void registerNib();

    std::weak_ptr<kit::View> bottomView;
    std::weak_ptr<kit::Button> phoneButton;
    std::weak_ptr<kit::TableView> tableView;
    std::vector<std::string> dataArr{"出发班期", "推荐理由"};
    std::shared_ptr<kit::Button> yudingButton;
    std::shared_ptr<RVProductDetailService> pdservice;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    // The product, once per screen; no retry.
    void loadData() override;
    // Adds or removes the favourite, through the login gate when nobody is signed in.
    void saveData();
    void ClickCallPhoneButton();
    void ClickAddOrderButton();
    void ClickShareButton();

    int numberOfSectionsInTableView(kit::TableView& tableView) override;
    int numberOfRowsInSection(kit::TableView& tableView, int section) override { return 1; }
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(kit::TableView& tableView,
                                                  const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(kit::TableView& tableView, int section) override { return 0; }
    void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

private:
    // A withdrawn line ("1990-01-01", "暂无班期") shows its alert: false.
    bool lineOnSale() const;
    void openDateScreen();
    std::size_t moduleCount() const;
};

}  // namespace ravo
