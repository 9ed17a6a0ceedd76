// The order form's book button: the contact check, the order placed with the chosen travellers,
// the payment sheet, and the order list once a payment is abandoned or done.
#include "sale/RVSSOrderDetailVC.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "api/RVClient.h"
#include "api/RVHttpResponse.h"
#include "api/RVMyHomeService.h"
#include "api/RVProductDetailService.h"
#include "foundation/EventHooks.h"
#include "foundation/JsonRead.h"
#include "foundation/Validators.h"
#include "kit/NavigationController.h"
#include "kit/TextField.h"
#include "kit/Toast.h"
#include "orders/RVOrderListVC.h"
#include "parts/PlainAlert.h"
#include "parts/ViewControllerHUD.h"
#include "sale/ContactName.h"

namespace ravo {

namespace {

constexpr const char* kSubmitUnknownMessage = "订单提交结果未知，请在待付款订单中核对";

// A reply that names the order fully enough to pay it.
bool namesOrder(const nlohmann::json* reply) {
    for (const char* key : {"OrderId", "orderCode", "ProductName", "prepayMent"})
        if (!nonEmptyText(jsonField(reply, key))) return false;
    return true;
}

}  // namespace

bool RVSSOrderDetailVC::checkInput() {
    if (sessionContactName().empty()) {
        showPlainAlert("温馨提示", "填写联系人的姓名", "确定");
        return false;
    }
    if (!isLegalPhoneNumber(RVClient::shareInstance()->Mobile.value_or(""))) {
        showPlainAlert("温馨提示", "填写正确的联系方式", "确定");
        return false;
    }
    return true;
}

nlohmann::json RVSSOrderDetailVC::touristEntries() const {
    nlohmann::json entries = nlohmann::json::array();
    const std::size_t count = std::min<std::size_t>(tourList.size(), person);
    for (std::size_t i = 0; i < count; ++i) {
        const RVTouristList5_3& traveller = tourList[i];
        entries.push_back({{"UserName", traveller.UserName.value_or("")},
                           {"UserPaper", traveller.UserPaper.value_or("")},
                           {"UserPaperID", traveller.UserPaperID.value_or("")},
                           {"UserPhone", traveller.UserPhone.value_or("")},
                           {"UserNational", traveller.UserNational.value_or("")},
                           {"UserBirthTime", traveller.UserBirthTime.value_or("")},
                           {"PersonType", traveller.PersonType.value_or("")}});
    }
    return entries;
}

bool RVSSOrderDetailVC::placedOrder() const {
    return namesOrder(dataDic.get());
}

nlohmann::json RVSSOrderDetailVC::orderRequest() const {
    const auto client = RVClient::shareInstance();
    return {{"GoDate", pdservice->travels ? pdservice->travels->TravelLineDate : std::string()},
            {"ProductID", pdservice->productId.value_or("")},
            {"StartCity", std::to_string(client->city ? client->city->ID : 0)},
            {"BuyNum", std::to_string(person * cutNum)},
            {"Tourist", touristEntries()},
            {"ConnectName", sessionContactName()},
            {"ConnectMobile", client->Mobile.value_or("")},
            {"UserID", client->UserID.value_or("")}};
}

void RVSSOrderDetailVC::ClickYuDingButton() {
    // One order at a time: taps while a submission is out do nothing.
    if (submitting_) return;
    if (auto field = textFiledView.lock()) field->resignFirstResponder();
    const nlohmann::json request = orderRequest();
    // The form as it placed its order: a retry pays that order. Changed since, it is another
    // order, checked and placed anew, so what is paid is what the form shows.
    if (placedOrder() && placedRequest_ && *placedRequest_ == request) {
        showPaySheet();
        return;
    }
    sendEventWithName("产品下单", title());
    if (!checkInput()) return;
    if (tourList.size() < person) {
        showPlainAlert("温馨提示", "请选择出行旅客", "确定");
        return;
    }
    showLoadingWithMessage(*this);
    submitting_ = true;
    auto weak = kit::weakOf(this);
    auto text = [&request](const char* key) { return request.at(key).get<std::string>(); };
    pdservice->SubmitOrderWithGoDate(
        text("GoDate"), text("ProductID"), text("StartCity"), text("BuyNum"), request.at("Tourist"),
        text("ConnectName"), text("ConnectMobile"), text("UserID"),
        [weak, placed = std::make_shared<const nlohmann::json>(request)](const JsonValue& reply) {
            auto self = weak.lock();
            if (!self) return;
            self->submitting_ = false;
            hideLoading(*self);
            if (!namesOrder(reply.get())) {
                kit::Toast::show("剩余份数不足，请电询", self->view());
                return;
            }
            self->dataDic = reply;
            self->placedRequest_ = placed;
            self->showPaySheet();
        },
        // A refusal says why: it is not "sold out"; so does a submission that never left the app,
        // and the form stays for another try. Without a readable answer, or after a server error,
        // the order may exist, so the pending orders are shown, read again, rather than the form
        // inviting a second order.
        [weak](const std::optional<std::string>& code, const std::optional<std::string>& message) {
            auto self = weak.lock();
            if (!self) return;
            self->submitting_ = false;
            hideLoading(*self);
            if (recordMayExist(code, message)) {
                self->showOrderList(1);
                kit::Toast::show(kSubmitUnknownMessage);
                return;
            }
            kit::Toast::show(failureText(message), self->view());
        });
}

void RVSSOrderDetailVC::paySuccess() {
    showOrderList(2);
}

void RVSSOrderDetailVC::payCancel() {
    showOrderList(1);
}

void RVSSOrderDetailVC::showOrderList(std::uint64_t orderState) {
    auto list = std::make_shared<RVOrderListVC>(std::make_shared<RVMyHomeService>());
    list->service->orderState = orderState;
    list->setIsOrderState(true);
    if (auto navigation = navigationController()) navigation->pushViewController(list, true);
}

}  // namespace ravo
