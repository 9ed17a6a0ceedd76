// The new generation's product detail: GetProductDetailById, GetGenTuanTrip,
// GetFreeTrafficAndHotle, GetNotice.
#include "devserver/actions/ProductLookup.h"
#include "devserver/actions/ProductReplies.h"
#include "devserver/core/Router.h"

namespace devserver {

namespace {

// Wraps each image name in an object with the single key ImgUrl. Every name must be a string,
// since get<std::string>() throws on any other type.
nlohmann::json imageObjects(const nlohmann::json& names, const Context& context) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& name : names) list.push_back({{"ImgUrl", context.imageUrl(name.get<std::string>())}});
    return list;
}

// Anything but an array becomes null, so a stored null is sent as null and is not handed to
// imageUrls.
nlohmann::json imageAddresses(const nlohmann::json& names, const Context& context) {
    return names.is_array() ? imageUrls(names, context) : nlohmann::json();
}

ActionResult productDetail(ActionCall& call) {
    ActionResult failure;
    const Product* product = requireProduct(call, failure);
    if (!product) return failure;
    // Comes after the product check, so an unknown id does not enter the history. It also means
    // that this action changes the user's data and is more than a read.
    noteVisit(call, *product);
    const auto& raw = product->raw;
    const auto& context = call.context;
    // Only whether this list is empty matters here: with no departures GoDate carries a fixed text
    // and goDateSummary is not called.
    const auto departures = context.state.catalog.departures(*product, context.state.today());
    // value() falls back only when the key is missing. A null stored under "reason" would come
    // back as null, and the later reason.value() calls would throw, so the data must leave the key
    // out instead. The same holds for "feature".
    const auto reason = raw.value("reason", nlohmann::json::object());
    const auto feature = raw.value("feature", nlohmann::json::object());
    // Feeds both PicList and PicUrl. PicUrl takes the first image and is empty without images,
    // because front() must not be called on an empty array.
    const auto images = raw.value("images", nlohmann::json::array());
    return ActionResult::success({
        {"CheapPrice", priceText(product->price)},
        {"CheapTips", raw.value("cheapTips", nlohmann::json::array())},
        {"GoCity", product->startCity},
        {"GoDate", departures.empty() ? std::string("暂无班期") : goDateSummary(*product, context)},
        {"MinPrice", priceText(product->listPrice)},
        {"PicList", imageObjects(images, context)},
        {"ProductFeature",
         {{"Desc", feature.value("Desc", "")},
          {"PicList", imageObjects(feature.value("images", nlohmann::json::array()), context)}}},
        {"Desc", raw.value("desc", "")},
        {"ProductId", product->id},
        {"ProductName", product->name},
        {"Name", product->name},
        {"PicUrl", images.empty() ? std::string() : context.imageUrl(images.front().get<std::string>())},
        {"TuiJianReason",
         {{"Name", reason.value("Name", "")},
          {"PicUrl", context.imageUrl(reason.value("PicUrl", ""))},
          {"Desc", reason.value("Desc", "")}}},
        {"ProductType", product->type},
        {"IsFavoriteProductP", favouriteFlag(call, *product)},
        {"ProductCode", product->code},
        {"IsOX", "0"},
        {"IsPraise", raw.value("isPraise", "0")},
    });
}

nlohmann::json tripPart(nlohmann::json part, const Context& context) {
    // The two image keys differ in their defaults: a missing TripPicList is sent as null, while a
    // missing imageList is treated as an empty array. An explicit null stays null for both.
    part["TripPicList"] = imageAddresses(part.value("TripPicList", nlohmann::json()), context);
    part["imageList"] = imageAddresses(part.value("imageList", nlohmann::json::array()), context);
    return part;
}

// Rebuilds the stored trips level by level, from trip to day to part. Trips and days copy only the
// keys named here, so a new field in the data is not sent until it is added below. Parts are the
// exception: tripPart keeps all their fields and rewrites just the image lists.
ActionResult groupTourTrips(ActionCall& call) {
    ActionResult failure;
    const Product* product = requireProduct(call, failure);
    if (!product) return failure;
    nlohmann::json trips = nlohmann::json::array();
    nlohmann::json simple = nlohmann::json::array();
    for (const auto& trip : product->raw.value("trips", nlohmann::json::array())) {
        nlohmann::json days = nlohmann::json::array();
        for (const auto& day : trip.value("DayDescriptionList", nlohmann::json::array())) {
            nlohmann::json parts = nlohmann::json::array();
            for (const auto& part : day.value("DescriptionList", nlohmann::json::array())) {
                parts.push_back(tripPart(part, call.context));
            }
            days.push_back({{"DescriptionList", std::move(parts)}});
        }
        trips.push_back({{"TripName", trip.value("TripName", "")},
                         {"TripDays", trip.value("TripDays", "")},
                         {"FitDate", trip.value("FitDate", "")},
                         {"DayDescriptionList", std::move(days)}});
        // Pushed once for each trip, even when it has no SimpleTrip, so entry i of SimpleTripList
        // belongs to entry i of TripList.
        simple.push_back({{"List", trip.value("SimpleTrip", nlohmann::json::array())}});
    }
    return ActionResult::success({{"TripList", std::move(trips)}, {"SimpleTripList", std::move(simple)}});
}

ActionResult freeTourParts(ActionCall& call) {
    ActionResult failure;
    const Product* product = requireProduct(call, failure);
    if (!product) return failure;
    const auto goDate = call.text("GoDate");
    // The date must be present and readable even when a departure's date takes its place below.
    if (!goDate || !Date::parse(*goDate)) return ActionResult::fail(Failure::BadRequest, "GoDate格式错误");
    const auto& context = call.context;
    const auto departures = context.state.catalog.departures(*product, context.state.today());
    // A request for 2024-05-10 on a product whose first listed departure is 2024-05-03 gets
    // 2024-05-03 on every leg. The requested date is used only when there are no departures.
    const std::string firstDate = departures.empty() ? *goDate : departures.front().date.text();

    nlohmann::json flights = nlohmann::json::array();
    for (const auto& journey : product->raw.value("flights", nlohmann::json::array())) {
        // Journeys are flattened into one list of legs, and only the first leg of a journey
        // carries its Name. Two journeys of two legs each give four elements, with names on the
        // first and third.
        bool first = true;
        // value() returns a copy, so erasing keys and setting SDate leaves the catalog unchanged.
        for (auto leg : journey.value("legs", nlohmann::json::array())) {
            // Erasing a key that is not there does nothing, so a leg need not have all of these.
            for (const char* key : {"Fields1", "Fields2", "Fields3", "RavoFreeTourJouneryTrafficID"})
                leg.erase(key);
            leg["SDate"] = firstDate;
            nlohmann::json element = {{"ListFlight", std::move(leg)}};
            if (first) element["Name"] = journey.value("Name", "");
            first = false;
            flights.push_back(std::move(element));
        }
    }
    nlohmann::json hotels = nlohmann::json::array();
    for (auto hotel : product->raw.value("hotels", nlohmann::json::array())) {
        // Only the image list is rewritten; the hotel's other fields pass through as stored.
        hotel["HotelImages"] = imageAddresses(hotel.value("HotelImages", nlohmann::json::array()), context);
        hotels.push_back(std::move(hotel));
    }
    nlohmann::json reply = {{"ListFlights", std::move(flights)}, {"ListHotelS", std::move(hotels)}};
    // A product without the key sends none; one whose item is null sends JSON null.
    if (product->raw.contains("other")) reply["OtherProduct"] = product->raw.at("other");
    return ActionResult::success(std::move(reply));
}

ActionResult notices(ActionCall& call) {
    ActionResult failure;
    // This one action spells the key with a lower-case "d".
    const Product* product = requireProduct(call, failure, "ProductId");
    if (!product) return failure;
    nlohmann::json list = nlohmann::json::array();
    // Takes the notice by value, so the full address is written into a copy and not into the
    // catalog. A notice without a Url is still listed.
    auto add = [&](nlohmann::json notice) {
        notice["Url"] = call.context.webUrl(notice.value("Url", ""));
        list.push_back(std::move(notice));
    };
    // The notices shared by all products come first, then the product's own. Nothing removes
    // duplicates, so a notice held in both lists is sent twice.
    for (const auto& notice : call.state().catalog.common().value("notices", nlohmann::json::array()))
        add(notice);
    for (const auto& notice : product->raw.value("notices", nlohmann::json::array())) add(notice);
    return ActionResult::success({{"List", std::move(list)}});
}

}  // namespace

void addProductDetailActions(Router& router) {
    router.action("/Api/MobileProduct530/GetProductDetailById", Generation::New, productDetail);
    router.action("/Api/MobileProduct530/GetGenTuanTrip", Generation::New, groupTourTrips);
    // The odd spelling is part of the path being registered, so correcting it would change the
    // address that is served.
    router.action("/Api/MobileProduct530/GetFreeTrafficAndHotle", Generation::New, freeTourParts);
    router.action("/Api/MobileProduct530/GetNotice", Generation::New, notices);
}

}  // namespace devserver
