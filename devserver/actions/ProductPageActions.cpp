// The old generation's product pages: GetProductDetailByID, GetTravelLines, GetNeedToKnowOfBook,
// GetExplanationOfCost, GetYouHuiInfo, GetTalkBackList, GetHotelInfo, GetFlight, GetNeedToKnowOfVisa.
#include "devserver/actions/ProductLookup.h"
#include "devserver/actions/ProductReplies.h"
#include "devserver/actions/Reviews.h"
#include "devserver/actions/SaleShares.h"
#include "devserver/core/Router.h"
#include "devserver/core/Dates.h"
#include "devserver/core/Text.h"

namespace devserver {

namespace {

// Builds the reply in layers: first the fields computed from the catalog, then a copy of the first
// review's fields, then the product's own "older" fields. A later layer overwrites an earlier one
// where the keys meet.
ActionResult olderDetail(ActionCall& call) {
    ActionResult failure;
    const Product* product = requireProduct(call, failure);
    if (!product) return failure;
    noteVisit(call, *product);
    const auto& raw = product->raw;
    const auto& context = call.context;
    // Only the first entry is used, for GoDate. Without departures GoDate is an empty string here,
    // whereas productDetail sends a text.
    const auto departures = context.state.catalog.departures(*product, context.state.today());
    nlohmann::json days = nlohmann::json::array();
    const auto trips = raw.value("trips", nlohmann::json::array());
    // Only the first trip's short itinerary is sent. With no trips, or no SimpleTrip in the first
    // one, the list stays empty.
    if (!trips.empty()) days = trips.front().value("SimpleTrip", nlohmann::json::array());
    // This one list gives the count, the whole TalkBacks array and the top-level review fields
    // added below.
    const auto reviews = productReviews(*product, context);
    nlohmann::json reply = {
        {"ResponseDTO", nlohmann::json::object()},
        {"ProductID", product->id},
        {"ProductName", product->name},
        {"VisaUrl", context.webUrl(raw.value("visa", "").empty() ? "" : "/visa/appvisa/" + product->id)},
        {"StartCity", product->startCity},
        {"ProductCode", product->code},
        {"IsFavoriteProduct", favouriteFlag(call, *product)},
        {"CheapPrice", priceText(product->price)},
        {"MinPrice", priceText(product->listPrice)},
        {"MobilePrice", priceText(product->price)},
        {"SpecialrateMark", raw.value("mobileCheap", "")},
        {"RavoTravelClassID", product->classId},
        {"RavoTravelClass", product->type},
        {"GoTravelNum", std::to_string(raw.value("goTravelNum", 0)) + "人出行"},
        {"ExcuteTime", std::to_string(product->days) + "天"},
        {"JouneryURL", context.webUrl("/tourJouney/" + product->id)},
        {"LstProductImg", imageUrls(raw.value("images", nlohmann::json::array()), context)},
        {"CheapTips", raw.value("cheapTips", nlohmann::json::array())},
        {"GoDate", departures.empty() ? std::string() : departures.front().date.text()},
        {"TuiJianReasonDesc",
         nlohmann::json::array(
             {{{"Value", raw.value("reason", nlohmann::json::object()).value("Desc", "")}}})},
        // The tips' "Key" is their kind: 2 cost, 3 visa, 4 booking notes.
        {"DicTipsDesc", raw.value("tips", nlohmann::json::array())},
        {"LstTravelJourneryBasic", std::move(days)},
        {"TalkBackCount", std::to_string(reviews.size())},
        {"TalkBacks", reviews},
    };
    // Repeats the first review's fields at the top level. The test is needed because front() must
    // not be called on an empty array; without reviews these keys are left out unless "older"
    // brings them.
    if (!reviews.empty()) {
        for (const char* key :
             {"Satisfaction", "SatisfactionDetail", "TalkBackContent", "TalkBackTime", "UserName"}) {
            reply[key] = reviews.front().value(key, "");
        }
    }
    // Fields only this older reply gives some products (a long reason, an itinerary, prices).
    const auto older = raw.value("older", nlohmann::json::object());
    // Must stay last to keep its priority: an "older" entry named MinPrice replaces the one
    // computed from listPrice above, and any key not set so far is simply added.
    for (const auto& [key, value] : older.items()) reply[key] = value;
    return ActionResult::success(std::move(reply));
}

ActionResult travelLines(ActionCall& call) {
    ActionResult failure;
    const Product* product = requireProduct(call, failure);
    if (!product) return failure;
    // A signed-in caller names itself; the token must then be its own.
    if (call.text("UserID") && !call.sessionUser()) return ActionCall::noSession();
    auto& state = call.state();
    nlohmann::json lines = nlohmann::json::array();
    // A special sale's calendar counts shares: its price is a share's and its seats the shares left.
    const SaleShares shares = SaleShares::of(*product);
    // One row goes out for each departure, with dates, prices and counts all as text. A product
    // without departures still succeeds, with an empty TravelLines.
    for (const auto& departure : state.catalog.departures(*product, state.today())) {
        // Chooses the unit that RemainCount is given in: shares for a special sale, seats for any
        // other product. The prices below come from the departure in both cases.
        const int left = product->isSpecialSale() ? shares.left(call.context, *product, departure)
                                                  : state.seatsLeft(*product, departure);
        lines.push_back({{"TravelLineDate", departure.date.text()},
                         {"TravelLineID", departure.lineId},
                         {"PersonPrice", priceText(departure.adultPrice)},
                         {"ChildPrice", priceText(departure.childPrice)},
                         {"RemainCount", std::to_string(left)}});
    }
    // Without limits in its data a product is sent with 1 as the least and 9 as the most persons.
    // The defaults are integers, so the stored values must be numbers too; value() throws on a
    // string.
    return ActionResult::success({{"TravelLines", std::move(lines)},
                                  {"MinPerson", std::to_string(product->raw.value("minPerson", 1))},
                                  {"MaxPerson", std::to_string(product->raw.value("maxPerson", 9))}});
}

// The product's own list under `ownKey` when it has one, else the list every product shares.
nlohmann::json productOrCommon(const ActionCall& call, const Product& product, const char* ownKey,
                               const char* commonKey) {
    // The product's own list replaces the shared one and is not merged with it. An own list that
    // is empty therefore sends no rows, even when the shared list has some.
    if (product.raw.contains(ownKey)) return product.raw.at(ownKey);
    // When the shared list is missing as well, an empty array keeps the reply's key in place.
    return call.state().catalog.common().value(commonKey, nlohmann::json::array());
}

// Common body for actions that differ only in their keys: ownKey is looked up in the product, key
// in the shared data, and replyKey names the list in the reply. A routed handler takes nothing but
// the call, so the lambdas in addProductPageActions supply the keys.
ActionResult commonList(ActionCall& call, const char* ownKey, const char* key, const char* replyKey) {
    ActionResult failure;
    const Product* product = requireProduct(call, failure);
    if (!product) return failure;
    return ActionResult::success({{replyKey, productOrCommon(call, *product, ownKey, key)}});
}

ActionResult discounts(ActionCall& call) {
    ActionResult failure;
    // The product is named by "tripid" here, as in hotels and flights. requireProduct puts the key
    // it was given into its message, so a missing field is reported under this name.
    const Product* product = requireProduct(call, failure, "tripid");
    if (!product) return failure;
    return ActionResult::success({{"ListYouHui", productOrCommon(call, *product, "discounts", "discounts")}});
}

ActionResult talkBacks(ActionCall& call) {
    ActionResult failure;
    const Product* product = requireProduct(call, failure);
    if (!product) return failure;
    // Reviews are open to callers who send no UserID; one who sends it must also have a session.
    if (call.text("UserID") && !call.sessionUser()) return ActionCall::noSession();
    const auto all = productReviews(*product, call.context);
    const Paging page = call.paging(20);
    nlohmann::json rows = nlohmann::json::array();
    // Both bounds are needed, as the last page may be short. With 45 reviews, first() at 40 and
    // end() at 60, rows 40 to 44 go out; a page past the end gives no rows. first() must not be
    // negative, because the index is cast to an unsigned type.
    for (long long i = page.first(); i < page.end() && i < static_cast<long long>(all.size()); ++i) {
        rows.push_back(all[static_cast<std::size_t>(i)]);
    }
    // TalkBackCount is the number of all reviews, not of the rows on this page, so the app can
    // tell whether more pages follow.
    return ActionResult::success(
        {{"TalkBacks", std::move(rows)}, {"TalkBackCount", std::to_string(all.size())}});
}

ActionResult hotels(ActionCall& call) {
    ActionResult failure;
    const Product* product = requireProduct(call, failure, "tripid");
    if (!product) return failure;
    nlohmann::json list = nlohmann::json::array();
    for (auto hotel : product->raw.value("hotels", nlohmann::json::array())) {
        // Each hotel is a copy, so turning its image names into addresses leaves the catalog's
        // names as they are. A hotel without HotelImages is treated as having an empty list.
        hotel["HotelImages"] = imageUrls(hotel.value("HotelImages", nlohmann::json::array()), call.context);
        list.push_back(std::move(hotel));
    }
    return ActionResult::success({{"Rhif", std::move(list)}});
}

ActionResult flights(ActionCall& call) {
    ActionResult failure;
    const Product* product = requireProduct(call, failure, "tripid");
    if (!product) return failure;
    // Without "godate" the legs are dated from today.
    const std::string goDate = call.textOr("godate", call.state().today().text());
    const auto start = Date::parse(goDate);
    nlohmann::json legs = nlohmann::json::array();
    for (const auto& journey : product->raw.value("flights", nlohmann::json::array())) {
        for (auto leg : journey.value("legs", nlohmann::json::array())) {
            // A leg may leave days after the departure (the return on the last day).
            const int offset = leg.value("dayOffset", 0);
            // A start of 2024-05-01 and an offset of 4 give 2024-05-05; a leg without an offset
            // leaves on the start date. A date that cannot be parsed is sent back as it came, with
            // no offset applied.
            leg["SDate"] = start ? start->plusDays(offset).text() : goDate;
            // Erased only after it was read above. It serves this calculation and is not part of
            // the reply.
            leg.erase("dayOffset");
            leg.erase("JouneryStartCityID");
            legs.push_back(std::move(leg));
        }
    }
    return ActionResult::success({{"List", std::move(legs)}});
}

ActionResult visa(ActionCall& call) {
    ActionResult failure;
    const Product* product = requireProduct(call, failure);
    if (!product) return failure;
    const std::string message = product->raw.value("visa", "");
    // Having no visa text is a normal answer, not a failure: the reply succeeds without Msg.
    // olderDetail makes the same test before it builds the path of the visa page.
    if (message.empty()) return ActionResult::success();
    return ActionResult::success({{"Msg", message}});
}

}  // namespace

void addProductPageActions(Router& router) {
    router.action("/Api/MobileProduct501/GetProductDetailByID", Generation::Old, olderDetail);
    router.action("/Api/MobileProduct501/GetTravelLines", Generation::Old, travelLines);
    router.action("/Api/MobileProduct501/GetNeedToKnowOfBook", Generation::Old,
                  [](ActionCall& call) { return commonList(call, "bookingNotes", "costs", "List"); });
    // The product and the shared data use the same key here, so a product's own "explanations"
    // stand in for the shared ones.
    router.action("/Api/MobileProduct501/GetExplanationOfCost", Generation::Old,
                  [](ActionCall& call) { return commonList(call, "explanations", "explanations", "List"); });
    router.action("/Api/MobileProduct501/GetYouHuiInfo", Generation::Old, discounts);
    router.action("/Api/MobileProduct501/GetTalkBackList", Generation::Old, talkBacks);
    router.action("/Api/MobileProduct501/GetHotelInfo", Generation::Old, hotels);
    router.action("/Api/MobileProduct501/GetFlight", Generation::Old, flights);
    router.action("/Api/MobileProduct501/GetNeedToKnowOfVisa", Generation::Old, visa);
}

}  // namespace devserver
