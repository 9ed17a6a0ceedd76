// The special sale's three requests, in the wire form we chose for them (new generation, session
// fields added): GetTemaiProductDetail, GetTemaiCutNum, SubmitTemaiOrder.
#include <algorithm>

#include "devserver/actions/ProductLookup.h"
#include "devserver/actions/ProductReplies.h"
#include "devserver/actions/SaleShares.h"
#include "devserver/core/Router.h"
#include "devserver/core/Text.h"

namespace devserver {

namespace {

// Null means `failure` holds the reply to send, so callers return it at once. A product that
// exists but is not a special sale is answered as not found.
const Product* requireSale(ActionCall& call, ActionResult& failure) {
    const Product* product = requireProduct(call, failure);
    if (product && !product->isSpecialSale()) {
        failure = ActionResult::fail(Failure::NotFound, "该产品不是特卖产品");
        return nullptr;
    }
    return product;
}

ActionResult detail(ActionCall& call) {
    ActionResult failure;
    const Product* product = requireSale(call, failure);
    if (!product) return failure;
    // A request without UserID is served anonymously, but one that names a user needs a live
    // session. The check stands before noteVisit, so a refused request leaves no visit.
    if (call.text("UserID") && !call.sessionUser()) return ActionCall::noSession();
    noteVisit(call, *product);
    const auto& raw = product->raw;
    // at() throws if the product has no "sale" object, whereas SaleShares::of falls back to
    // defaults.
    const auto& sale = raw.at("sale");
    const auto departures = call.state().catalog.departures(*product, call.state().today());
    nlohmann::json pictures = nlohmann::json::array();
    for (const auto& url : photoUrls(*product, call.context)) pictures.push_back({{"imgPath", url}});
    // A withdrawn line shows the agency's "1990-01-01"; a line without photos sends null.
    std::string goDate = departures.empty() ? std::string("暂无班期") : departures.front().date.text();
    if (sale.value("withdrawn", false)) goDate = "1990-01-01";
    if (sale.value("photosNull", false)) pictures = nullptr;
    // MaxPrice falls back to the list price when the sale sets none. The total counts the
    // calendar's departures even for a withdrawn line, whose GoDate alone is replaced.
    return ActionResult::success({
        {"GoDate", goDate},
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
    const SaleShares shares = SaleShares::of(*product);
    const User* user = call.sessionUser();
    // A signed-in user sees the smaller of what is left and what the personal cap still allows; an
    // anonymous caller sees what is left on the departure.
    const int cutNum = user ? shares.forUser(call.context, *product, *departure, user->id)
                            : shares.left(call.context, *product, *departure);
    // The reply is an array holding one object, with the numbers as texts.
    return ActionResult::success(nlohmann::json::array({{
        {"CutNum", std::to_string(cutNum)},
        {"PersonNum", std::to_string(shares.personNum)},
        {"TravelTypeName", sale.value("typeName", "")},
    }}));
}

// Exactly eleven ASCII digits; a "+86" prefix, spaces or dashes are refused.
bool isMobile(const std::string& text) {
    return text.size() == 11 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The order is counted and priced here: shares are BuyNum over the travellers (at least one),
// within what the departure and the user's cap leave; each traveller needs a name and a
// document number; the amount is the shares at the departure's share price.
ActionResult submit(ActionCall& call) {
    User* user = call.sessionUser();
    if (!user) return ActionCall::noSession();
    ActionResult failure;
    const Product* product = requireSale(call, failure);
    if (!product) return failure;
    const auto departure =
        call.state().catalog.departure(*product, call.state().today(), call.textOr("GoDate", ""));
    if (!departure) return ActionResult::fail(Failure::NotFound, "该班期不存在");
    // Refusing an empty list here also protects the division by the number of travellers further
    // down.
    const auto tourists = call.params.find("Tourist");
    if (tourists == call.params.end() || !tourists->is_array() || tourists->empty()) {
        return ActionResult::fail(Failure::BadRequest, "请选择出行旅客");
    }
    // Both fields are read as strings, so a document number sent as a JSON number makes value()
    // throw instead of giving this refusal.
    for (const auto& tourist : *tourists) {
        if (!tourist.is_object() || tourist.value("UserName", "").empty() || tourist.value("UserPaperID", "").empty())
            return ActionResult::fail(Failure::BadRequest, "旅客信息不完整");
    }
    const std::string contact = call.textOr("ConnectName", "");
    const std::string mobile = call.textOr("ConnectMobile", "");
    if (contact.empty()) return ActionResult::fail(Failure::BadRequest, "请填写联系人");
    if (!isMobile(mobile)) return ActionResult::fail(Failure::BadRequest, "联系方式错误");
    // A missing or unreadable BuyNum becomes 0 and is refused below together with negative
    // numbers.
    const long long places = parseInteger(call.textOr("BuyNum", "")).value_or(0);
    const int travellers = static_cast<int>(tourists->size());
    if (places <= 0) return ActionResult::fail(Failure::BadRequest, "购买数量错误");
    // BuyNum 4 for 2 travellers makes 2 shares; BuyNum 1 for 2 travellers divides to 0 and is
    // raised to 1.
    const int count = static_cast<int>(std::max<long long>(1, places / travellers));
    const SaleShares shares = SaleShares::of(*product);
    if (count > shares.forUser(call.context, *product, *departure, user->id)) {
        return ActionResult::fail(Failure::BadRequest, "剩余份数不足");
    }
    // Two shares of 2 people carry at most 4 travellers, so a fifth is refused. Fewer travellers
    // than places are accepted.
    if (travellers > count * shares.personNum) return ActionResult::fail(Failure::BadRequest, "出行人数超出份数");
    // Each refusal comes before this call, since it creates the order in the state and nothing
    // below undoes it.
    Order& order = call.state().placeOrder(*user, *product, departure->date.text(), travellers, 0, 0, 0);
    order.shares = count;
    // Replaces the order's total with a price per share, not per traveller: 2 shares at 399 cost
    // 798, whether 2 or 4 people go.
    order.total = count * departure->adultPrice;
    order.state = OrderState::AwaitingPayment;
    order.travellers = *tourists;
    order.contactName = contact;
    order.contactPhone = mobile;
    // The amount due is read only now, after the total has been set above.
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
