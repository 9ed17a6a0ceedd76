/*
 * Runs a gift-card payment through one screen whose form state lives in dataDic: text fields are
 * copied into it, and card cells are rebuilt from it on each reload. Validating fetches the card's
 * balance, accepting an amount sets nPaidMoney, and paying sends that amount. Requests leave
 * through send() and come back through replied(), which routes them by action. When a payment's
 * outcome is unclear, the card's balance is read again and compared with the one noted before
 * sending, and no new payment goes out until that comparison settles it.
 */
#include "payment/PayViewController.h"

#include <nlohmann/json.hpp>

#include "api/RVBusinessNetwork.h"
#include "api/RVClient.h"
#include "api/RVHttpResponse.h"
#include "api/RVMyHomeService.h"
#include "api/RVNetWorkUils.h"
#include "crypto/Random.h"
#include "foundation/Conversion.h"
#include "foundation/FenAmount.h"
#include "foundation/JsonRead.h"
#include "gfx/Image.h"
#include "kit/AlertView.h"
#include "kit/Button.h"
#include "kit/KeyboardManager.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/Screen.h"
#include "kit/TableView.h"
#include "kit/TextField.h"
#include "orders/RVOrderListVC.h"
#include "orders/RVOrderSubListVC.h"
#include "parts/NavigationStack.h"
#include "parts/PaymentReadBack.h"
#include "parts/PlainAlert.h"
#include "parts/ViewControllerHUD.h"
#include "sys/NotificationCenter.h"
#include "sys/NumberScan.h"
#include "sys/Text.h"

namespace ravo {

namespace {

constexpr const char* kValidateAction = "/Api/MobileOrder450/ValidateGiftCard";
constexpr const char* kPayAction = "/Api/MobileOrder450/PayOrderByGiftCard";
// clickedButtonAtIndex tells alerts apart by their message, so this text and kPaidMessage must
// differ from each other and from other alerts that use this screen as delegate.
constexpr const char* kLockedMessage = "3次验证错误";
constexpr const char* kPaidMessage = "支付成功";
constexpr double kCardRowHeight = 220;
constexpr double kSummaryHeight = 110;
// Field digits of a row's tags and the values they hold.
const char* const kFieldKeys[] = {"cardCode", "pass1", "pass2", "pass3", "handleMoney"};

std::shared_ptr<kit::Label> summaryLabel(kit::View& row, const kit::Rect& frame, const std::string& text) {
    auto label = std::make_shared<kit::Label>(frame);
    label->setText(text);
    row.addSubview(label);
    return label;
}

}  // namespace

void PayViewController::viewDidLoad() {
    RVBaseVC::viewDidLoad();
    validateCount = 0;
    // Must come before doAddButton, which writes the grid positions and the starting balance into
    // dataDic; clearing later would lose them.
    dataDic.clear();
    setTitle("代金卡支付");
    rowArr.clear();
    doAddButton();
    const kit::Rect screen = kit::Screen::bounds();
    payTableView = std::make_shared<kit::TableView>(kit::Rect(0, 0, screen.width(), screen.height() - 44));
    payTableView->setBackgroundColor(gfx::Color::clear());
    payTableView->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    payTableView->setPagingEnabled(false);
    payTableView->setDataSource(std::weak_ptr<kit::TableViewDataSource>(kit::sharedOf(this)));
    payTableView->setDelegate(std::weak_ptr<kit::TableViewDelegate>(kit::sharedOf(this)));
    view()->addSubview(payTableView);
    view()->setBackgroundColor(gfx::Color::whiteColor());
    nPaidMoney = 0;
}

void PayViewController::viewWillAppear(bool animated) {
    RVBaseVC::viewWillAppear(animated);
    kit::KeyboardManager::shared().setEnableAutoToolbar(false);
}

void PayViewController::viewWillDisappear(bool animated) {
    RVBaseVC::viewWillDisappear(animated);
    // The keyboard manager is shared, so the toolbar is switched back on for the screens that
    // follow.
    kit::KeyboardManager::shared().setEnableAutoToolbar(true);
}

// Adds one card section. Only the number of rowArr entries matters, as their strings stay empty;
// every card section shows the same dataDic. A balance of "0" makes payAddress refuse amounts
// until a validation succeeds.
void PayViewController::doAddButton() {
    rowArr.emplace_back();
    createPayPass();
    dataDic["remainAmt"] = "0";
    // The first call comes from viewDidLoad before the table exists, hence the check; the table
    // then reads rowArr once its data source is set.
    if (payTableView) payTableView->reloadData();
}

// Draws three grid positions, a column A to G followed by a row 1 to 5: column 2 and row 3 give
// "C4". The draws are independent, so a position can come up twice.
void PayViewController::createPayPass() {
    const char* const columns[] = {"A", "B", "C", "D", "E", "F", "G"};
    const char* const rows[] = {"1", "2", "3", "4", "5"};
    for (int part = 1; part <= 3; ++part) {
        const std::uint32_t column = crypto::Random::shared().next32() % 7;
        const std::uint32_t row = crypto::Random::shared().next32() % 5;
        dataDic["cPass" + std::to_string(part)] = std::string(columns[column]) + rows[row];
    }
}

std::string PayViewController::value(const std::string& key) const {
    const auto found = dataDic.find(key);
    return found == dataDic.end() ? std::string() : found->second;
}

// Copies a card row's five fields into dataDic. The row key is the field tag without its last
// digit: "10" reads tags 101 to 105, and 103 goes to kFieldKeys[2], "pass2". A field not found in
// the view keeps its stored value.
void PayViewController::storeData(const std::string& rowKey) {
    for (int digit = 1; digit <= 5; ++digit) {
        auto field = std::dynamic_pointer_cast<kit::TextField>(
            view()->viewWithTag(sys::integerValue(rowKey + std::to_string(digit))));
        if (field) dataDic[kFieldKeys[digit - 1]] = field->text();
    }
}

// Checks only that the card number and all three password parts are filled in, and alerts for the
// first one missing. It reads dataDic, so storeData has to run first.
bool PayViewController::validate() {
    if (value("cardCode").empty()) {
        showPlainAlert("", "请填写卡号", "我知道了");
        return false;
    }
    for (const char* part : {"pass1", "pass2", "pass3"}) {
        if (value(part).empty()) {
            showPlainAlert("", "请填写密码", "我知道了");
            return false;
        }
    }
    return true;
}

// Joins the positions in the same order as giftCardPassword joins the parts, so "B3-F1-A5" with
// "12-34-56" means 12 was typed for B3.
std::string PayViewController::giftCardCode() const {
    return value("cPass1") + "-" + value("cPass2") + "-" + value("cPass3");
}

std::string PayViewController::giftCardPassword() const {
    return value("pass1") + "-" + value("pass2") + "-" + value("pass3");
}

PayViewController::Card PayViewController::typedCard() const {
    return {value("cardCode"), giftCardCode(), giftCardPassword()};
}

nlohmann::json PayViewController::cardParams(const Card& card) {
    nlohmann::json params = RVNetWorkUils::getParamsList();
    params["GiftCardNO"] = card.number;
    params["GiftCardCode"] = card.code;
    params["GiftCardPassword"] = card.password;
    return params;
}

void PayViewController::doSurePress(kit::Button& sender) {
    // The count grows only when the server answers a validation with an error, and a success does
    // not reset it. After three such answers the next tap shows this alert, whose button leaves
    // the screen.
    if (validateCount >= kMaxValidations) {
        auto alert = std::make_shared<kit::AlertView>("提示", kLockedMessage,
                                                      std::weak_ptr<kit::AlertViewDelegate>(kit::sharedOf(this)),
                                                      "请返回", std::vector<std::string>{});
        alert->show();
        return;
    }
    if (auto field = currentTextField.lock()) field->resignFirstResponder();
    // The button's tag is already the row key: 10 for the first card row, which covers fields 101
    // to 105.
    storeData(std::to_string(sender.tag()));
    if (!validate()) return;
    // Until the new reply arrives the balance counts as belonging to no card, so a recheck in
    // between cannot conclude that a payment went through.
    validatedCard_.clear();
    post(Action::Validate, kValidateAction, "无网络连接, 请检查您的网络", cardParams(typedCard()));
}

void PayViewController::payAddress(kit::Button&) {
    // The amount below comes from dataDic, which is filled when a field ends editing, so the field
    // in use gives up focus first.
    if (auto field = currentTextField.lock()) field->resignFirstResponder();
    const std::string balance = value("remainAmt");
    const std::string amount = value("handleMoney");
    if (sys::intValue(balance) == 0) {
        showPlainAlert("", "请确认支付密码", "我知道了");
    } else if (sys::intValue(balance) < sys::intValue(amount)) {
        showPlainAlert("", "对不起，余额不足", "我知道了");
    } else if (amount.empty() || amount.front() == '.' || amount.back() == '.' ||
               sys::componentsSeparatedBy(amount, ".").size() > 2 || fenFromText(amount) < 0 ||
               fenFromText(amount) > nRemainMoney) {
        showPlainAlert("", "请正确填写操作金额", "我知道了");
    } else {
        // Accepting only records the amount and refreshes the summary; nothing is sent until
        // moreOK.
        nPaidMoney = fenFromText(amount);
        payTableView->reloadData();
    }
}

void PayViewController::cancleAddress(long) {
    // Clears the fields of the first card row on screen; the copies in dataDic stay until
    // storeData next runs.
    for (long tag = 101; tag <= 105; ++tag) {
        if (auto field = std::dynamic_pointer_cast<kit::TextField>(view()->viewWithTag(tag))) field->setText("");
    }
}

void PayViewController::moreOK() {
    // One payment at a time: a second tap before the reply sends nothing.
    if (paying_) return;
    // An unsettled payment is never sent again from here; the tap only rereads the balance.
    // recheck() bypasses post(), so the busy flag and loading indicator are set here.
    if (unresolved_) {
        paying_ = true;
        showLoadingWithMessage(*this);
        recheck();
        return;
    }
    if (nPaidMoney <= 0) {
        showPlainAlert("", "支付金额为0,请重新输入", "我知道了");
        return;
    }
    const Card card = typedCard();
    nlohmann::json params = cardParams(card);
    params["OrderID"] = orderID;
    params["OrderSonID"] = orderSonID;
    params["PayAmt"] = yuanText(nPaidMoney);
    // Must be stored before posting, because recheck() reads it when the reply is unclear. It
    // keeps the card as sent, so later typing cannot change which card is rechecked.
    sent_ = SentPayment{card, fenFromText(value("remainAmt")), nPaidMoney};
    post(Action::Pay, kPayAction, "当前暂无网络", params);
}

void PayViewController::post(Action action, const std::string& path, const std::string& offlineMessage,
                             const nlohmann::json& params) {
    // Returns before paying_ is set, so being offline does not block the next tap.
    if (!RVClient::shareInstance()->isNetworkActive()) {
        showPlainAlert("温馨提示", offlineMessage, "确定");
        return;
    }
    if (action != Action::Validate) paying_ = true;
    showLoadingWithMessage(*this);
    send(action, path, params);
}

void PayViewController::send(Action action, const std::string& path, const nlohmann::json& params) {
    auto network = std::make_shared<RVBusinessNetwork>();
    network->isOldInterface = true;
    network->postWithAction(path, params,
                            [network, weak = kit::weakOf(this), action](const RVHttpResponse& response) {
                                // The screen is held weakly: if it is gone when the reply comes,
                                // the reply is dropped.
                                if (auto self = weak.lock()) self->replied(action, response);
                            });
}

void PayViewController::replied(Action action, const RVHttpResponse& response) {
    if (action == Action::Recheck) {
        rechecked(response);
        return;
    }
    const nlohmann::json& body = response.oldReply();
    const auto invoked = textField(body, "InvokeMothed");
    // The card may have been charged though no answer says so: its balance tells, before the
    // button can send the payment again. A payment that never left the app charged nothing: it
    // fails as a refusal does, and the button may send it again.
    const bool unanswered = !response.answered() && !response.nothingSent;
    // Also covers a success code on a reply that does not name the payment call. The loading
    // indicator and paying_ stay on until rechecked() ends them.
    if (action == Action::Pay && (unanswered || (response.MC == "0" && invoked != "PayOrderByGiftCard"))) {
        recheck();
        return;
    }
    hideLoading(*this);
    if (action == Action::Pay) paying_ = false;
    if (response.MC != std::optional<std::string>("0")) {
        // A reply naming an error (not a lost connection) counts against the card on validation.
        if (response.answered()) {
            if (action == Action::Validate) ++validateCount;
            // Zeroing the balance makes payAddress refuse further amounts until a card validates
            // again.
            dataDic["giftCardAmt"] = "0";
            dataDic["remainAmt"] = "0";
            payTableView->reloadData();
        }
        showPlainAlert("温馨提示", failureText(response.MS), "确定");
        return;
    }
    if (invoked == "ValidateGiftCard") {
        dataDic["giftCardAmt"] = textField(body, "GiftCardAmt").value_or("");
        dataDic["remainAmt"] = textField(body, "RemainAmt").value_or("");
        validatedCard_ = value("cardCode");
        payTableView->reloadData();
    } else if (invoked == "PayOrderByGiftCard") {
        payTaken(textField(body, "RemainAmt").value_or(""));
    }
}

void PayViewController::payTaken(const std::string& cardBalance) {
    // Part of what is due: the order stays payable for the rest, on this screen or later.
    if (nPaidMoney < nRemainMoney) {
        const std::string paidText = yuanText(nPaidMoney);
        nRemainMoney -= nPaidMoney;
        nPaidMoney = 0;
        dataDic["remainAmt"] = cardBalance;
        payTableView->reloadData();
        showPlainAlert("温馨提示", "代金卡已支付" + paidText + "元，订单尚需支付" + yuanText(nRemainMoney) + "元",
                       "我知道了");
        return;
    }
    std::make_shared<kit::AlertView>("", kPaidMessage, std::weak_ptr<kit::AlertViewDelegate>(kit::sharedOf(this)),
                                     "我知道了", std::vector<std::string>{})
        ->show();
}

// Needs sent_ to be set. The flag goes up before sending, so it stays up even if this request
// fails too; only a matching balance in rechecked() clears it.
void PayViewController::recheck() {
    unresolved_ = true;
    send(Action::Recheck, kValidateAction, cardParams(sent_->card));
}

void PayViewController::rechecked(const RVHttpResponse& response) {
    hideLoading(*this);
    paying_ = false;
    const SentPayment payment = *sent_;
    const nlohmann::json& body = response.oldReply();
    const auto balanceText = textField(body, "RemainAmt");
    // The balance counts as read only if the code is "0", the reply names the validation call, and
    // the balance is present and not negative.
    const bool read = response.MC == "0" && textField(body, "InvokeMothed") == "ValidateGiftCard" && balanceText &&
                      fenFromText(*balanceText) >= 0;
    // The balance before is known only for the card last validated here.
    if (!read || payment.card.number != validatedCard_) {
        showPlainAlert("温馨提示", kPaymentUnknownMessage, "确定");
        return;
    }
    const std::int64_t balance = fenFromText(*balanceText);
    dataDic["giftCardAmt"] = textField(body, "GiftCardAmt").value_or("");
    // An exact drop proves the charge: 50000 fen before and 12000 sent must leave 38000.
    if (balance == payment.balanceBefore - payment.amount) {
        unresolved_ = false;
        payTaken(*balanceText);
        return;
    }
    dataDic["remainAmt"] = *balanceText;
    payTableView->reloadData();
    // Unchanged, the server may still be taking the payment (its reply came too late); another
    // balance was spent elsewhere meanwhile. Only a refusal the server answered means "not
    // charged", so the payment stays unresolved and the next tap reads the balance again.
    showPlainAlert("温馨提示", kPaymentUnknownMessage, "确定");
}

void PayViewController::clickedButtonAtIndex(kit::AlertView& alertView, int) {
    auto navigation = navigationController();
    if (!navigation) return;
    if (alertView.message() == kLockedMessage) {
        navigation->popViewController(true);
    } else if (alertView.message() == kPaidMessage) {
        paid();
    }
}

// A sub-order that is not the last returns to the sub-order list and then announces the payment.
// If that list is not on the stack, control skips the other branch and reaches the push at the
// end.
void PayViewController::paid() {
    auto navigation = navigationController();
    const bool subOrder = !payDriect;
    if (subOrder && !RVClient::shareInstance()->isLastOrder) {
        auto subList = lastOnStack<RVOrderSubListVC>(*navigation);
        if (subList) {
            navigation->popToViewController(subList, true);
            sys::NotificationCenter::defaultCenter().post("payDaijinkaSuccess");
            return;
        }
    } else if (RVClient::shareInstance()->payState != 0 || subOrder) {
        RVOrderListVC::showAllAfterPayment(*navigation, subOrder);
        return;
    }
    // Paid directly in the web product host: a new list of all orders.
    navigation->pushViewController(RVOrderListVC::afterPayment(2), true);
}

int PayViewController::numberOfSectionsInTableView(kit::TableView&) {
    // One section per card plus a final one for the summary; the height and cell methods recognise
    // it by its index equalling rowArr.size().
    return static_cast<int>(rowArr.size()) + 1;
}

std::optional<double> PayViewController::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
    return static_cast<std::size_t>(indexPath.section) == rowArr.size() ? kSummaryHeight : kCardRowHeight;
}

std::shared_ptr<kit::TableViewCell> PayViewController::cellForRowAtIndexPath(kit::TableView&,
                                                                            const kit::IndexPath& indexPath) {
    if (static_cast<std::size_t>(indexPath.section) == rowArr.size()) return summaryCell();
    // Row numbers start at 1, so section 0 gets field tags 101 to 105, which storeData and
    // cancleAddress rely on.
    auto cell = PayCell::initWithStyle(kit::TableViewCellStyle::Default, std::to_string(indexPath.row),
                                       static_cast<std::uint64_t>(indexPath.section) + 1);
    cell->setDelegate(std::weak_ptr<PayCellDelegate>(std::static_pointer_cast<PayViewController>(kit::sharedOf(this))));
    cell->setPayDic(dataDic);
    return cell;
}

std::shared_ptr<kit::TableViewCell> PayViewController::summaryCell() {
    const double width = kit::Screen::bounds().width();
    auto cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, "summary");
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    auto& content = *cell->contentView();
    summaryLabel(content, kit::Rect(10, 2, 120, 30), "旅游卡总支付：");
    summaryLabel(content, kit::Rect(135, 2, 80, 30), yuanText(nPaidMoney) + "元");
    summaryLabel(content, kit::Rect(10, 34, 200, 30), "剩余支付：");
    // Previews what would be left after the accepted amount; nRemainMoney itself changes only once
    // a payment is taken.
    summaryLabel(content, kit::Rect(105, 34, 80, 30), yuanText(nRemainMoney - nPaidMoney) + "元");
    auto pay = std::make_shared<kit::Button>(kit::Rect(10, 77, width - 20, 30));
    pay->setTitle("    确定    ", kit::ControlState::Normal);
    pay->titleLabel()->setFont(gfx::Font::boldSystemFont(13));
    pay->setTitleColor(gfx::Color::whiteColor(), kit::ControlState::Normal);
    if (auto band = gfx::Image::named("btn_band.png")) pay->setBackgroundImage(band->stretchable(20, 0), kit::ControlState::Normal);
    // The button sits inside this screen's own table, so a strong capture would form a cycle and
    // keep the screen alive.
    pay->addTarget(kit::ControlEvent::TouchUpInside, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->moreOK();
    });
    content.addSubview(pay);
    return cell;
}

bool PayViewController::textFieldShouldBeginEditing(kit::TextField& field) {
    const std::string tag = std::to_string(field.tag());
    if (!tag.empty() && tag[0] == '1' && payTableView) payTableView->setContentOffset({0, 10}, true);
    currentTextField = std::static_pointer_cast<kit::TextField>(kit::sharedOf(&field));
    return true;
}

void PayViewController::textFieldDidEndEditing(kit::TextField& field) {
    // The first two digits of the tag form the row key: 103 gives "10", so leaving one field
    // stores all five.
    storeData(std::to_string(field.tag()).substr(0, 2));
}

bool PayViewController::shouldChangeCharactersInRange(kit::TextField& field, gfx::Range range, const std::string&) {
    const std::string tag = std::to_string(field.tag());
    const std::string digit = tag.size() > 2 ? tag.substr(2) : std::string();
    const bool password = digit == "2" || digit == "3" || digit == "4";
    // Password parts have last digits 2 to 4. An edit starting at position 2 or later is refused,
    // so a third character typed at the end is not taken.
    return !(password && range.location >= 2);
}

bool PayViewController::textFieldShouldReturn(kit::TextField& field) {
    field.resignFirstResponder();
    return true;
}

}  // namespace ravo
