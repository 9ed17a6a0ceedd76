/*
 * Turns a catalogue Product into the JSON fragments that product replies are made of. The two row
 * builders first get the photo addresses, then fill in prices and departure dates through the
 * shared text helpers, so a format changed in a helper changes in both kinds of row. Optional
 * values are read from the product's raw JSON with a default for a missing key. Nothing here
 * changes the product or the state; the context only supplies today's date, the catalogue and the
 * address builders.
 */
#include "devserver/actions/ProductReplies.h"

#include <cmath>

#include "devserver/core/Text.h"

namespace devserver {

// A product without "images" gives an empty array rather than null, which lets the row builders
// test empty() and call front().
nlohmann::json photoUrls(const Product& product, const Context& context) {
    nlohmann::json urls = nlohmann::json::array();
    for (const auto& name : product.raw.value("images", std::vector<std::string>{})) {
        urls.push_back(context.imageUrl(name));
    }
    return urls;
}

nlohmann::json imageUrls(const nlohmann::json& names, const Context& context) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& name : names) list.push_back(context.imageUrl(name.get<std::string>()));
    return list;
}

std::string goDateSummary(const Product& product, const Context& context) {
    const auto departures = context.state.catalog.departures(product, context.state.today());
    std::string text;
    for (std::size_t i = 0; i < departures.size() && i < 3; ++i) {
        if (i > 0) text += ",";
        // Cuts the year and its dash: "2024-06-18" becomes "06-18".
        text += departures[i].date.text().substr(5);
    }
    return text;
}

std::string goTravelNumText(const Product& product) {
    return "已有" + std::to_string(product.raw.value("goTravelNum", 0)) + "人出行";
}

std::string priceText(double price) {
    // 1280.0 equals its floor and is written "1280"; 1280.5 does not and goes through money().
    if (std::floor(price) == price) return std::to_string(static_cast<long long>(price));
    return money(price);
}

nlohmann::json searchRow(const Product& product, const Context& context) {
    const auto photos = photoUrls(product, context);
    // The string defaults make value() read strings, so a fixture that stores "savePrice" or
    // "backCash" as a JSON number makes it throw. ImgUrl is the first photo, or an empty text when
    // there is none.
    return {
        {"ID", product.id},
        {"ProductName", product.name},
        {"ProductCode", product.code},
        {"Price", priceText(product.price)},
        {"SavePrice", product.raw.value("savePrice", "")},
        {"BackCash", product.raw.value("backCash", "0")},
        {"MobileCheap", product.raw.value("mobileCheap", "")},
        {"Days", std::to_string(product.days)},
        {"ProductURL", context.webUrl("/trip/wap/" + product.id + ".html")},
        {"ImgUrl", photos.empty() ? std::string() : photos.front().get<std::string>()},
        {"IsSpecialOffer", product.raw.value("isSpecialOffer", "0")},
        {"GoTravelNum", goTravelNumText(product)},
        {"GoDate", goDateSummary(product, context)},
        {"RavoTravelClassID", product.classWord()},
        {"StartCity", product.startCity},
        {"IsPraise", product.raw.value("isPraise", "0")},
        {"Tag", product.raw.value("tags", nlohmann::json::array())},
    };
}

// The fixture's "favouriteRow" object is merged last, so its keys replace the computed ones whole.
nlohmann::json favouriteRow(const Product& product, const Context& context) {
    const auto photos = photoUrls(product, context);
    // A list price of 1500 and a price of 1280 give "220", but only when "isSpecialOffer" is "1";
    // otherwise, or when the price is not below the list price, the row says "0".
    const double reduce = product.listPrice - product.price;
    // Tag carries the first tag alone, where searchRow sends the whole list. The emptiness test
    // must come before raw["tags"], because indexing a const json with a missing key is undefined.
    nlohmann::json row = {
        {"ProductID", product.id},
        {"ProductName", product.name},
        {"ProductCode", product.code},
        {"ProductPrice", priceText(product.price)},
        {"ReducePrice",
         reduce > 0 && product.raw.value("isSpecialOffer", "0") == "1" ? priceText(reduce) : "0"},
        {"RavoTravelClassID", product.isSpecialSale() ? "41" : product.classId},
        {"ProductTypeDesc", product.isSpecialSale() ? "特卖会" : product.type},
        {"ImageUrls", nlohmann::json::array({{{"ImageUrl", photos}}})},
        {"SmallImageUrls", photos},
        {"LargeImageUrls", photos},
        {"Days", std::to_string(product.days)},
        {"GoDate", goDateSummary(product, context)},
        {"ProductURL", context.webUrl("/trip/wap/" + product.id + ".html")},
        {"SaleCount", std::to_string(product.sales)},
        {"CommentCount", std::to_string(product.raw.value("reviews", nlohmann::json::array()).size())},
        {"Satisfaction", "98"},
        {"Tag", product.raw.value("tags", nlohmann::json::array()).empty()
                    ? std::string()
                    : product.raw["tags"].front().get<std::string>()},
        {"IsSpecialOffer", product.raw.value("isSpecialOffer", "0")},
    };
    // A product may give its favourites row other values (an empty picture list, an empty price
    // cut or class), so the list's odd rows have fixtures.
    if (const auto quirks = product.raw.find("favouriteRow"); quirks != product.raw.end() && quirks->is_object())
        row.update(*quirks);
    return row;
}

}  // namespace devserver
