/*
 * Loads products and destinations from a folder and works out each product's departures from its
 * plan. Products are captured by a callback while their file is parsed, then found by id through
 * an index into the list. Departures are not stored: they are computed on each call from the given
 * day, so the dates move along with it.
 */
#include "devserver/state/Catalog.h"

#include <fstream>

namespace devserver {

namespace {

// Only "id" is required, and its absence throws; other fields have defaults, but a present field
// of the wrong type throws too. The whole entry is also kept as text in raw, where departures
// looks for the plan and the seat pattern.
Product productFrom(const nlohmann::json& entry) {
    Product product;
    product.id = entry.at("id").get<std::string>();
    product.code = entry.value("code", "");
    product.name = entry.value("name", "");
    product.type = entry.value("type", "");
    product.classId = entry.value("classId", "");
    product.startCity = entry.value("startCity", "");
    product.travelClasses = entry.value("travelClasses", std::vector<std::string>{});
    product.keywords = entry.value("keywords", std::vector<std::string>{});
    product.days = entry.value("days", 0);
    product.price = entry.value("price", 0.0);
    product.listPrice = entry.value("listPrice", 0.0);
    product.childPrice = entry.value("childPrice", 0.0);
    product.sales = entry.value("sales", 0);
    product.seats = entry.value("seats", 0);
    product.raw = DeferredJson(entry.dump());
    return product;
}

}  // namespace

std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& path, std::string& error,
                                           const nlohmann::json::parser_callback_t& callback) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    // With exceptions off, a syntax error gives a discarded value instead of throwing; exceptions
    // thrown by the callback still reach the caller.
    auto json = nlohmann::json::parse(in, callback, false);
    if (json.is_discarded()) {
        error = "not JSON: " + path.string();
        return std::nullopt;
    }
    return json;
}

bool Catalog::load(const std::filesystem::path& folder, std::string& error) {
    // Each product is taken as soon as it is parsed and left out of the file's value, so the
    // whole catalog is never held parsed.
    products_.clear();
    // The old products are gone from here on, even if loading then fails.
    byId_.clear();
    bool inProducts = false;
    const auto takeProducts = [this, &inProducts](int depth, nlohmann::json::parse_event_t event,
                                                  nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        // Keys of the outermost object arrive at depth 1, so the flag changes with each top-level
        // key. Elements of the "products" list end at depth 2; objects nested inside a product end
        // deeper and are kept as part of it.
        if (depth == 1 && event == Event::key) inProducts = parsed == "products";
        if (!inProducts || depth != 2 || event != Event::object_end) return true;
        // The size before the push is the new product's index. If an id occurs twice, the later
        // product is the one found by it.
        byId_[parsed.at("id").get<std::string>()] = products_.size();
        products_.push_back(productFrom(parsed));
        // Tells the parser to drop the object just taken.
        return false;
    };
    std::optional<nlohmann::json> products;
    try {
        products = readJsonFile(folder / "products.json", error, takeProducts);
        if (!products) return false;
        common_ = std::move(products->at("common"));
        products->at("products");  // a file without a product list is malformed
    } catch (const nlohmann::json::exception& e) {
        error = std::string("products.json: ") + e.what();
        return false;
    }
    auto destinations = readJsonFile(folder / "destinations.json", error);
    if (!destinations) return false;
    destinations_ = std::move(*destinations);
    return true;
}

// The pointer leads into the product list, so it must not be kept across another load.
const Product* Catalog::product(const std::string& id) const {
    const auto found = byId_.find(id);
    return found == byId_.end() ? nullptr : &products_[found->second];
}

std::vector<Departure> Catalog::departures(const Product& product, const Date& today) const {
    const auto& plan = product.raw.value("departures", nlohmann::json::object());
    const int first = plan.value("firstInDays", 3);
    // At least one day apart, so that dates rise and never repeat.
    const int every = std::max(1, plan.value("everyDays", 7));
    const int count = plan.value("count", 0);
    // Seats per departure in turn, when a product's departures differ; else the product's own.
    const auto pattern = product.raw.value("seatPattern", std::vector<int>{});
    std::vector<Departure> out;
    // With the first in 3 days, every 7 and a count of 4, the dates fall 3, 10, 17 and 24 days
    // ahead, and the price rises by 0, 100, 200 and 0 again. The child price rises by half as
    // much.
    for (int i = 0; i < count; ++i) {
        const Date date = today.plusDays(first + i * every);
        // Later departures of the season cost a little more, as the agency's calendars do.
        const double step = (i % 3) * 100.0;
        // The pattern repeats when it is shorter than the count: 5, 0 gives 5, 0, 5, 0.
        const int seats = pattern.empty() ? product.seats : pattern[static_cast<std::size_t>(i) % pattern.size()];
        out.push_back(Departure{date, product.id + "-" + std::to_string(i + 1), product.price + step,
                                product.childPrice + step / 2, seats});
    }
    return out;
}

std::optional<Departure> Catalog::departure(const Product& product, const Date& today,
                                            const std::string& date) const {
    for (const auto& departure : departures(product, today)) {
        // Compared as text, so the date must be written exactly as Date writes it. The match is
        // returned as a copy, because the list lasts only for this call.
        if (departure.date.text() == date) return departure;
    }
    return std::nullopt;
}

}  // namespace devserver
