#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "kit/AlertViewDelegate.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "parts/RVBaseVC.h"
#include "payment/PayCell.h"

namespace kit {
class TableView;
class TextField;
}  // namespace kit

namespace ravo {

struct RVHttpResponse;

// Paying an order, or one sub-order, with a gift card: the card number and a three-part password
// (the parts asked at three grid positions drawn when the screen opens), "验证" for the balance,
// the amount to take with "确认", "确定" to pay. Three failed validations lock the card here.
// Amounts are kept in fen.
class PayViewController : public RVBaseVC,
                          public kit::TableViewDataSource,
                          public kit::TableViewDelegate,
                          public PayCellDelegate,
                          public kit::AlertViewDelegate {
public:
    PayViewController() = default;

    // Inputs, set before the screen is shown.
    std::string orderID;
    std::string orderSonID;
    std::int64_t nRemainMoney = 0;  // fen
    bool payDriect = false;
    void setOrderID(const std::string& id) { orderID = id; }
    void setOrderSonID(const std::string& id) { orderSonID = id; }
    void setNRemainMoney(std::int64_t fen) { nRemainMoney = fen; }
    void setPayDriect(bool direct) { payDriect = direct; }

    std::map<std::string, std::string> dataDic;
    std::vector<std::string> rowArr;
    std::int64_t nPaidMoney = 0;  // fen
    std::int32_t validateCount = 0;
    std::weak_ptr<kit::TextField> currentTextField;
    std::shared_ptr<kit::TableView> payTableView;

    void viewDidLoad() override;
    // The screen shows the keyboard without its toolbar.
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The summary button "    确定    ": pays the accepted amount.
    void moreOK();
    bool validate();
    void storeData(const std::string& rowKey);
    void createPayPass();
    void doAddButton();

    void doSurePress(kit::Button& sender) override;
    void payAddress(kit::Button& sender) override;
    void cancleAddress(long value) override;

    bool textFieldShouldBeginEditing(kit::TextField& field) override;
    void textFieldDidEndEditing(kit::TextField& field) override;
    bool shouldChangeCharactersInRange(kit::TextField& field, gfx::Range range, const std::string& replacement) override;
    bool textFieldShouldReturn(kit::TextField& field) override;

    int numberOfSectionsInTableView(kit::TableView& table) override;
    int numberOfRowsInSection(kit::TableView& table, int section) override { return 1; }
    std::optional<double> heightForRowAtIndexPath(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& table,
                                                              const kit::IndexPath& indexPath) override;

    void clickedButtonAtIndex(kit::AlertView& alertView, int buttonIndex) override;

    static constexpr std::int32_t kMaxValidations = 3;

private:
    // Recheck: the card's balance read again after a payment whose outcome is unknown.
    enum class Action { Validate, Pay, Recheck };
    void post(Action action, const std::string& path, const std::string& offlineMessage,
              const nlohmann::json& params);
    // Posts in the old generation, on a client that lives until its reply is handled.
    void send(Action action, const std::string& path, const nlohmann::json& params);
    void replied(Action action, const RVHttpResponse& response);
    std::string value(const std::string& key) const;
    std::string giftCardPassword() const;
    std::string giftCardCode() const;
    struct Card {
        std::string number, code, password;
    };
    // The card as typed: its number, the grid positions asked and the password parts.
    Card typedCard() const;
    // The common parameters with the card's number, positions and password.
    static nlohmann::json cardParams(const Card& card);
    std::shared_ptr<kit::TableViewCell> summaryCell();
    void paid();
    void showOrders(bool lastSubOrder);
    void payTaken(const std::string& cardBalance);
    void recheck();
    void rechecked(const RVHttpResponse& response);

    // A payment sent with the card's credentials, its balance before and the amount.
    struct SentPayment {
        Card card;
        std::int64_t balanceBefore = 0;
        std::int64_t amount = 0;
    };
    bool paying_ = false;
    std::optional<SentPayment> sent_;
    // The last payment's outcome is still unknown: "确定" reads the balance again instead.
    bool unresolved_ = false;
    // The card the shown balance ("remainAmt") belongs to.
    std::string validatedCard_;
};

}  // namespace ravo
