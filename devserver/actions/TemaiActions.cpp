// The special sale's three requests, in the wire form we chose for them (new generation, session
// fields added): GetTemaiProductDetail, GetTemaiCutNum, SubmitTemaiOrder.
#include "devserver/actions/ProductLookup.h"
#include "devserver/actions/ProductReplies.h"
#include "devserver/core/Router.h"
#include "devserver/core/Text.h"

namespace devserver {

namespace {

const Product* requireSale(ActionCall& call, ActionResult& failure) {
    const Product* product = requireProduct(call, failure);
    if (product && !product->isSpecialSale()) {
        failure = ActionResult::fail(Failure::NotFound, "该产品不是特卖产品");
        return nullptr;
    }
    return product;
}

// Persons a departure still takes: shares times persons per share, less what orders hold.
int personsLeft(ActionCall& call, const Product& product, const Departure& departure) {
    const auto& sale = product.raw.at("sale");
    const int capacity = sale.value("cutNum", 0) * sale.value("personNum", 1);
    return std::max(0, capacity - call.state().orders.booked(product.id, departure.date.text()));
}

ActionResult detail(ActionCall& call) {
    ActionResult failure;
    const Product* product = requireSale(call, failure);
    if (!product) return failure;
    if (call.text("UserID") && !call.sessionUser()) return ActionCall::noSession();
    noteVisit(call, *product);
    const auto& raw = product->raw;
    const auto& sale = raw.at("sale");
    const auto departures = call.state().catalog.departures(*product, call.state().today());
    nlohmann::json pictures = nlohmann::json::array();
    for (const auto& url : photoUrls(*product, call.context)) pictures.push_back({{"imgPath", url}});
    return ActionResult::success({
        {"GoDate", departures.empty() ? std::string("暂无班期") : departures.front().date.text()},
        {"Reason", sale.value("reason", "")},
        {"RavoProductID", product->id},
        {"RavoProductName", product->name},
        {"RavoProductPicUrl", std::move(pictures)},
        {"MinPrice", priceText(product->price)},
        {"MaxPrice", sale.value("maxPrice", priceText(product->listPrice))},
        {"StartCity", product->startCity},
        {"GoTravelNum", std::to_string(raw.value("goTravelNum", 0))},
        {"ProductTypeName", sale.value("typeName", "")},
        {"IsFavoriteProduct", favouriteFlag(call, *product)},
        {"ModuleMenu", sale.value("modules", nlohmann::json::array())},
        {"total", std::to_string(departures.size())},
    });
}

ActionResult cutNum(ActionCall& call) {
    ActionResult failure;
    const Product* product = requireSale(call, failure);
    if (!product) return failure;
    if (call.text("UserID") && !call.sessionUser()) return ActionCall::noSession();
    const auto departure =
        call.state().catalog.departure(*product, call.state().today(), call.textOr("GoDate", ""));
    if (!departure) return ActionResult::fail(Failure::NotFound, "该班期不存在");
    const auto& sale = product->raw.at("sale");
    const int perShare = std::max(1, sale.value("personNum", 1));
    return ActionResult::success(nlohmann::json::array({{
        {"CutNum", std::to_string(personsLeft(call, *product, *departure) / perShare)},
        {"PersonNum", std::to_string(perShare)},
        {"TravelTypeName", sale.value("typeName", "")},
    }}));
}

ActionResult submit(ActionCall& call) {
    User* user = call.sessionUser();
    if (!user) return ActionCall::noSession();
    ActionResult failure;
    const Product* product = requireSale(call, failure);
    if (!product) return failure;
    const auto departure =
        call.state().catalog.departure(*product, call.state().today(), call.textOr("GoDate", ""));
    if (!departure) return ActionResult::fail(Failure::NotFound, "该班期不存在");
    const auto tourists = call.params.find("Tourist");
    if (tourists == call.params.end() || !tourists->is_array()) {
        return ActionResult::fail(Failure::BadRequest, "Tourist必须为数组");
    }
    const long long persons = parseInteger(call.textOr("BuyNum", "")).value_or(0);
    if (persons <= 0) return ActionResult::fail(Failure::BadRequest, "购买数量错误");
    if (persons > personsLeft(call, *product, *departure)) {
        return ActionResult::fail(Failure::BadRequest, "剩余份数不足");
    }
    Order& order = call.state().placeOrder(*user, *product, departure->date.text(), static_cast<int>(persons),
                                           0, departure->adultPrice, 0);
    order.state = OrderState::AwaitingPayment;
    order.travellers = *tourists;
    order.contactName = call.textOr("ConnectName", order.contactName);
    order.contactPhone = call.textOr("ConnectMobile", order.contactPhone);
    return ActionResult::success({{"OrderId", order.id},
                                  {"orderCode", order.code},
                                  {"ProductName", order.productName},
                                  {"prepayMent", money(order.due())}});
}

}  // namespace

void addSpecialSaleActions(Router& router) {
    router.action("/Api/MobileProduct530/GetTemaiProductDetail", Generation::New, detail);
    router.action("/Api/MobileProduct530/GetTemaiCutNum", Generation::New, cutNum);
    router.action("/Api/MobileProduct530/SubmitTemaiOrder", Generation::New, submit);
}

}  // namespace devserver
