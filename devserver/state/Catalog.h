#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "devserver/core/Dates.h"
#include "devserver/state/DeferredJson.h"

namespace devserver {

// One product of the fixtures. The search fields are pulled out; replies read the rest from `raw`.
struct Product {
    std::string id;
    std::string code;
    std::string name;
    std::string type;     // "跟团游", "自由行" or "特卖"
    std::string classId;  // class id of orders: "12" group tour, "15" free tour, "41" special sale
    std::string startCity;
    std::vector<std::string> travelClasses;  // list classes: "1" outbound, "238" cruise, ...
    std::vector<std::string> keywords;
    int days = 0;
    double price = 0;
    double listPrice = 0;
    double childPrice = 0;
    int sales = 0;
    int seats = 0;
    DeferredJson raw;

    bool isSpecialSale() const { return classId == "41"; }
    // The class word the list rows and detail requests use: the type, or "41" for a special sale.
    std::string classWord() const { return isSpecialSale() ? "41" : type; }
};

struct Departure {
    Date date;
    std::string lineId;  // TravelLineID
    double adultPrice = 0;
    double childPrice = 0;
    int seats = 0;
};

// Products, destinations and keywords: read once from the fixture folder, never changed.
class Catalog {
public:
    // False with a reason when a file is missing or malformed.
    bool load(const std::filesystem::path& folder, std::string& error);

    const std::vector<Product>& products() const { return products_; }
    const Product* product(const std::string& id) const;
    // Shared product texts: "notices", "discounts", "costs", "explanations".
    const nlohmann::json& common() const { return common_; }
    const nlohmann::json& destinations() const { return destinations_; }
    // Departures from `today` on, before seats taken by orders are subtracted.
    std::vector<Departure> departures(const Product& product, const Date& today) const;
    std::optional<Departure> departure(const Product& product, const Date& today,
                                       const std::string& date) const;

private:
    std::vector<Product> products_;
    std::map<std::string, std::size_t> byId_;
    nlohmann::json common_;
    nlohmann::json destinations_;
};

// The fixture file's JSON, or none with a reason. A callback sees the values as they are parsed
// and may leave them out of the result.
std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& path, std::string& error,
                                           const nlohmann::json::parser_callback_t& callback = nullptr);

}  // namespace devserver
