// Destination groups and keywords: GetDestinationClass, GetSearchRecommendKeyWords,
// GetCheapProductListAddHotSearch.
#include "devserver/actions/ProductReplies.h"
#include "devserver/core/Router.h"

namespace devserver {

namespace {

// Looks the groups up by class id, taken as "0" when the request names none.
ActionResult destinationClasses(ActionCall& call) {
    // value() returns a copy, and binding it to a const reference keeps that copy alive until the
    // function ends.
    const auto& classes = call.state().catalog.destinations().value("classes", nlohmann::json::object());
    // A class the fixtures do not describe has no groups (an empty, successful list).
    const std::string travelClass = call.textOr("RavoTravelClassID", "0");
    nlohmann::json groups = classes.value(travelClass, nlohmann::json::array());
    return ActionResult::success({{"DestinationClass", std::move(groups)}});
}

ActionResult recommendedKeywords(ActionCall& call) {
    nlohmann::json keywords = nlohmann::json::array();
    for (const auto& word :
         call.state().catalog.destinations().value("recommendKeywords", nlohmann::json::array())) {
        // The inner braces make an object of each plain word, so "x" becomes {"KeyWord": "x"}.
        keywords.push_back({{"KeyWord", word}});
    }
    return ActionResult::success({{"KeyWords", std::move(keywords)}});
}

// Builds two independent lists in one reply: the hot keywords, sent in full, and the special-offer
// products, of which the request gets one page.
ActionResult hotAndCheap(ActionCall& call) {
    const auto& context = call.context;
    nlohmann::json keywords = nlohmann::json::array();
    // hot is a copy, so the full image address reaches the reply without changing the catalogue's
    // stored name.
    for (auto hot : context.state.catalog.destinations().value("hotKeywords", nlohmann::json::array())) {
        hot["ImgUrl"] = context.imageUrl(hot.value("ImgUrl", ""));
        keywords.push_back(std::move(hot));
    }
    // The special-offer products, paged like every list: StartIndex is the page number.
    const Paging page = call.paging(10);
    nlohmann::json products = nlohmann::json::array();
    long long seen = 0;
    for (const auto& product : context.state.catalog.products()) {
        // A product counts only if its fixture marks it with the text "1"; special-sale products
        // are left out even when they carry that mark.
        if (product.raw.value("isSpecialOffer", "0") != "1" || product.isSpecialSale()) continue;
        // Positions are counted among the matching products, not the whole catalogue. With first()
        // at 10 and a size of 10, the first ten matches are skipped and the next ten kept. The
        // increment comes first so that it happens for every match.
        if (seen++ < page.first() || static_cast<long long>(products.size()) >= page.size) continue;
        const auto photos = photoUrls(product, context);
        // products.size() is still the number of earlier rows while this row is built, so OrderBy
        // and Sort begin at "1" on every page. The offer period is computed, not stored: it runs
        // from the server's today to 30 days later. A product without photos gets an empty PicUrl.
        products.push_back({
            {"Days", std::to_string(product.days)},
            {"Desc", product.raw.value("desc", "")},
            {"EndTime", context.state.today().plusDays(30).text()},
            {"GoTravelNum", goTravelNumText(product)},
            {"GoTravelNumInt", std::to_string(product.raw.value("goTravelNum", 0))},
            {"ID", product.id},
            {"Name", product.name},
            {"OldPrice", priceText(product.listPrice)},
            {"OrderBy", std::to_string(products.size() + 1)},
            {"PicUrl", photos.empty() ? std::string() : photos.front().get<std::string>()},
            {"Price", priceText(product.price)},
            {"Sort", std::to_string(products.size() + 1)},
            {"StartTime", context.state.today().text()},
            {"RavoTravelClassID", product.classWord()},
        });
    }
    // Each list sits one level down, at HotSearch.KeyWords and SpecialCheap.Product.
    return ActionResult::success({{"HotSearch", {{"KeyWords", std::move(keywords)}}},
                                  {"SpecialCheap", {{"Product", std::move(products)}}}});
}

}  // namespace

void addDestinationActions(Router& router) {
    router.action("/Api/MobileProduct520/GetDestinationClass", Generation::New, destinationClasses);
    router.action("/Api/MobileProduct450/GetSearchRecommendKeyWords", Generation::Old, recommendedKeywords);
    router.action("/Api/MobileProduct530/GetCheapProductListAddHotSearch", Generation::New, hotAndCheap);
}

}  // namespace devserver
