#include "devserver/state/Catalog.h"

#include <fstream>
#include <iterator>

namespace devserver {

namespace {

// Takes the entry over as the product's `raw`: a copy would hold the catalog twice while loading.
Product productFrom(nlohmann::json&& entry) {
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
    product.raw = std::move(entry);
    return product;
}

}  // namespace

std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "not JSON: " + path.string();
        return std::nullopt;
    }
    return json;
}

bool Catalog::load(const std::filesystem::path& folder, std::string& error) {
    auto products = readJsonFile(folder / "products.json", error);
    if (!products) return false;
    auto destinations = readJsonFile(folder / "destinations.json", error);
    if (!destinations) return false;
    try {
        common_ = std::move(products->at("common"));
        auto& entries = products->at("products");
        products_.reserve(entries.size());
        for (auto& entry : entries) {
            byId_[entry.at("id").get<std::string>()] = products_.size();
            products_.push_back(productFrom(std::move(entry)));
        }
    } catch (const nlohmann::json::exception& e) {
        error = std::string("products.json: ") + e.what();
        return false;
    }
    destinations_ = std::move(*destinations);
    return true;
}

const Product* Catalog::product(const std::string& id) const {
    const auto found = byId_.find(id);
    return found == byId_.end() ? nullptr : &products_[found->second];
}

std::vector<Departure> Catalog::departures(const Product& product, const Date& today) const {
    const auto& plan = product.raw.value("departures", nlohmann::json::object());
    const int first = plan.value("firstInDays", 3);
    const int every = std::max(1, plan.value("everyDays", 7));
    const int count = plan.value("count", 0);
    // Seats per departure in turn, when a product's departures differ; else the product's own.
    const auto pattern = product.raw.value("seatPattern", std::vector<int>{});
    std::vector<Departure> out;
    for (int i = 0; i < count; ++i) {
        const Date date = today.plusDays(first + i * every);
        // Later departures of the season cost a little more, as the agency's calendars do.
        const double step = (i % 3) * 100.0;
        const int seats = pattern.empty() ? product.seats : pattern[static_cast<std::size_t>(i) % pattern.size()];
        out.push_back(Departure{date, product.id + "-" + std::to_string(i + 1), product.price + step,
                                product.childPrice + step / 2, seats});
    }
    return out;
}

std::optional<Departure> Catalog::departure(const Product& product, const Date& today,
                                            const std::string& date) const {
    for (const auto& departure : departures(product, today)) {
        if (departure.date.text() == date) return departure;
    }
    return std::nullopt;
}

}  // namespace devserver
