#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/JsonValue.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/TextFieldDelegate.h"
#include "model/RVSSOrder.h"
#include "model/RVTouristList5_3.h"
#include "payment/SalePaySheet.h"
#include "sale/PageViewVC.h"
#include "sys/NotificationCenter.h"

namespace kit {
class Button;
class Label;
class TableView;
class TextField;
}  // namespace kit

namespace ravo {

class RVMyHomeService;
class RVProductDetailService;

// "特卖会" order form: the product and its departure day, the shares (within the departure's
// limit) and the travellers (within the people the shares take, never below one), the chosen
// frequent travellers, the contact from the signed-in session and the running total. Its book
// button places the order (one submission at a time) and offers the payment channels; once the
// order is placed, the button offers that order's payment again while the form asks for the same
// order, and places a new one once it has changed. A payment done leads to the order list. It
// observes nothing once it is released or left by its back button.
class RVSSOrderDetailVC : public PageViewVC,
                          public kit::TableViewDataSource,
                          public kit::TableViewDelegate,
                          public kit::TextFieldDelegate {
public:
    explicit RVSSOrderDetailVC(std::shared_ptr<RVProductDetailService> service);
    static std::shared_ptr<RVSSOrderDetailVC> initWithProductService(std::shared_ptr<RVProductDetailService> service);
    static void registerNib();

    std::weak_ptr<kit::View> bottomView;
    std::weak_ptr<kit::TableView> tableView;
    std::weak_ptr<kit::Label> ssOrderTotalLabel;
    std::shared_ptr<RVProductDetailService> pdservice;
    std::optional<RVSSOrder> order;
    std::shared_ptr<RVMyHomeService> service;
    std::vector<RVTouristList5_3> tourList;
    std::shared_ptr<kit::Button> rightbutton;
    std::uint64_t person = 1;
    std::uint64_t cutNum = 1;
    // The reply of the last submission.
    JsonValue dataDic;
    std::weak_ptr<kit::TextField> textFiledView;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    // Stops taking travellers and pops; the pay state stays as it is.
    void bsBackBarClicked() override;

    // The departure's limits.
    void loadData() override;
    void AddTours(const sys::Notification& notification);
    // The contact check, with its alerts.
    bool checkInput();
    void ClickYuDingButton();
    // The chosen payment channel, 0 to 4, as the sheet would pay it.
    void ClickIndex(long index);
    void paySuccess();
    void payCancel();
    // The outcome of the Alipay payment the form started; it listens for no other.
    void alipayOutcome(bool paid);

    int numberOfSectionsInTableView(kit::TableView& tableView) override { return 3; }
    int numberOfRowsInSection(kit::TableView& tableView, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                              const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(kit::TableView& tableView,
                                                  const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(kit::TableView& tableView, int section) override { return 0; }
    void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
    void textFieldDidBeginEditing(kit::TextField& field) override;
    void textFieldDidEndEditing(kit::TextField& field) override;

    // The traveller entries of the order: the first `person` chosen travellers.
    nlohmann::json touristEntries() const;
    // What the book button would send now: the departure date, product, start city, places,
    // traveller entries, contact name and mobile and the user, under the request's names.
    nlohmann::json orderRequest() const;

private:
    void step(int row, bool up);
    void showTotal();
    void openTravellerChooser();
    void showOrderList(std::uint64_t orderState);
    SpecialSalePayment payment() const;
    void showPaySheet();
    // Whether the form has placed its order: its button then pays that order while the form still
    // asks for it (placedRequest_).
    bool placedOrder() const;
    void observeAlipay();
    void observeWeChatReturn();
    // The placed order read again: paid leads to the orders, still due keeps the form.
    void readPlacedOrder();
    void placeBottomBar();
    std::shared_ptr<kit::TableViewCell> titleRow(const std::string& text);
    std::int64_t perShare() const;
    // The price of one share: the chosen departure's, or the product's lowest when it names none.
    std::string sharePrice() const;

    static constexpr long kAlipayIndex = 2;
    static constexpr long kWeChatIndex = 3;

    bool submitting_ = false;
    // The request that placed the form's order.
    JsonValue placedRequest_;
    sys::ObserverToken addTours_;
    sys::ObserverToken paySuccess_;
    sys::ObserverToken payCancel_;
    sys::ObserverToken payStateSuccess_;
    sys::ObserverToken weChatReturn_;
};

}  // namespace ravo
