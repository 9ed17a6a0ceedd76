// Product search and the search-extension classes: SearchProductByCondition, GetExtendSearchList.
#include <algorithm>

#include "devserver/actions/ProductReplies.h"
#include "devserver/core/JsonText.h"
#include "devserver/core/Router.h"
#include "devserver/core/Text.h"

namespace devserver {

namespace {

// The search sends these as integer texts ("15"), never as JSON numbers.
constexpr const char* kIntegerTexts[] = {"Count",         "OrderBy", "PriceRangeID", "QueryType",
                                         "TravelClassID", "Days",    "DayRangeID",   "StartIndex"};

// Each range excludes its lower bound and includes its upper one, so neighbours neither overlap
// nor leave a gap: 1000 is in range 2, 1000.5 in range 3. An unlisted number, such as the default
// 0, sets no limit.
bool priceInRange(double price, long long range) {
    switch (range) {
        case 1:
            return price <= 500;
        case 2:
            return price > 500 && price <= 1000;
        case 3:
            return price > 1000 && price <= 5000;
        case 4:
            return price > 5000 && price <= 10000;
        case 5:
            return price > 10000 && price <= 50000;
        case 6:
            return price > 50000;
        default:
            return true;
    }
}

// Days are whole numbers, so 2 ends the first range and 3 starts the second with nothing between.
// Unlisted ranges accept any length.
bool daysInRange(int days, long long range) {
    switch (range) {
        case 1:
            return days <= 2;
        case 2:
            return days >= 3 && days <= 5;
        case 3:
            return days >= 6 && days <= 8;
        case 4:
            return days > 8;
        default:
            return true;
    }
}

// Name, code, start city and keywords match when they contain the lowered text; the id must equal
// the text exactly as typed.
bool matchesText(const Product& product, const std::string& text) {
    if (text.empty() || text == "不限") return true;
    const std::string wanted = toLowerAscii(text);
    auto has = [&](const std::string& field) { return contains(toLowerAscii(field), wanted); };
    if (has(product.name) || has(product.code) || product.id == text || has(product.startCity)) return true;
    return std::any_of(product.keywords.begin(), product.keywords.end(), has);
}

bool departsOn(const Product& product, const Context& context, const std::string& condition) {
    if (condition.empty()) return true;
    for (const auto& departure : context.state.catalog.departures(product, context.state.today())) {
        const std::string day = departure.date.text();
        // A condition of seven characters is a month: "2024-06" matches "2024-06-18". A longer one
        // must be the full date, and other lengths match no departure.
        if (day == condition || (condition.size() == 7 && day.compare(0, 7, condition) == 0)) return true;
    }
    return false;
}

void sortProducts(std::vector<const Product*>& products, long long orderBy) {
    // The comparison is strict in both directions, as std::stable_sort requires. Products with
    // equal keys therefore keep their catalogue order, which also keeps pages consistent between
    // requests.
    auto by = [&](auto key, bool ascending) {
        std::stable_sort(products.begin(), products.end(), [&](const Product* a, const Product* b) {
            return ascending ? key(*a) < key(*b) : key(*a) > key(*b);
        });
    };
    switch (orderBy) {
        case 2:
            by([](const Product& p) { return p.price; }, true);
            break;
        case 5:
            by([](const Product& p) { return p.price; }, false);
            break;
        case 3:
            by([](const Product& p) { return p.sales; }, false);
            break;
        case 6:
            by([](const Product& p) { return p.sales; }, true);
            break;
        default:
            break;  // recommended: the catalogue's own order
    }
}

ActionResult searchProducts(ActionCall& call) {
    // Each listed key must be present, be a JSON string and parse as an integer. The first one
    // that fails ends the request, and the message names it, so the array's order decides which
    // error a request with several sees.
    for (const char* key : kIntegerTexts) {
        const auto found = call.params.find(key);
        if (found == call.params.end() || !found->is_string() || !parseInteger(found->get<std::string>())) {
            return ActionResult::fail(Failure::BadRequest, std::string(key) + "必须为整数文本");
        }
    }
    if (!call.params.contains("ReqImageSize") || !call.params["ReqImageSize"].is_array()) {
        return ActionResult::fail(Failure::BadRequest, "ReqImageSize必须为数组");
    }
    const auto& context = call.context;
    const std::string travelClass = call.textOr("TravelClassID", "0");
    const long long queryType = call.integerOr("QueryType", 0);
    const long long priceRange = call.integerOr("PriceRangeID", 0);
    const long long dayRange = call.integerOr("DayRangeID", 0);
    std::string text = call.textOr("SearchContent", "");
    // For a text of spaces only, find_first_not_of gives npos and this erases everything. On the
    // then empty text, find_last_not_of gives npos too; adding 1 wraps to 0, so the next erase is
    // valid and does nothing.
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    const std::string goDate = call.textOr("GoDateCondition", "");

    std::vector<const Product*> found;
    for (const auto& product : context.state.catalog.products()) {
        // Special sales are left out of the search whatever the filters say.
        if (product.isSpecialSale()) continue;
        // Classes are compared as text, and exactly "0" switches this filter off.
        if (travelClass != "0" && std::find(product.travelClasses.begin(), product.travelClasses.end(),
                                            travelClass) == product.travelClasses.end()) {
            continue;
        }
        // Only types 1 and 2 restrict the product type; other numbers let both kinds through.
        if ((queryType == 1 && product.type != "跟团游") || (queryType == 2 && product.type != "自由行"))
            continue;
        if (!priceInRange(product.price, priceRange) || !daysInRange(product.days, dayRange)) continue;
        if (!matchesText(product, text) || !departsOn(product, context, goDate)) continue;
        // Keeps pointers to the catalogue's own products, so these must stay in place until the
        // rows are built.
        found.push_back(&product);
    }
    // Sorting comes before paging, or each page would be ordered only within itself.
    sortProducts(found, call.integerOr("OrderBy", 1));

    const Paging page = call.paging(15);
    nlohmann::json rows = nlohmann::json::array();
    // The second bound cuts the last page: with 20 products found, a page from 15 up to 30 gives
    // rows 15 to 19. A page past the end gives an empty list, while Total still reports all 20.
    for (long long i = page.first(); i < page.end() && i < static_cast<long long>(found.size()); ++i) {
        rows.push_back(searchRow(*found[i], context));
    }
    return ActionResult::success({{"ProductList", std::move(rows)}, {"Total", std::to_string(found.size())}});
}

// The text is required but does not shape the reply: each accepted request gets the catalogue's
// "extend" list, or an empty one if there is none.
ActionResult extendSearch(ActionCall& call) {
    if (!call.text("SearchContent")) return ActionResult::fail(Failure::BadRequest, "缺少SearchContent");
    return ActionResult::success(
        {{"DestinationClass", call.state().catalog.destinations().value("extend", nlohmann::json::array())}});
}

}  // namespace

void addSearchActions(Router& router) {
    router.action("/Api/MobileProduct520/SearchProductByCondition", Generation::New, searchProducts);
    router.action("/Api/MobileProduct520/GetExtendSearchList", Generation::New, extendSearch);
}

}  // namespace devserver
