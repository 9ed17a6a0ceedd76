#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "devserver/core/Context.h"
#include "devserver/state/Catalog.h"

namespace devserver {

// Pieces of product replies that several actions share.

// The product's photos as addresses on the image host.
nlohmann::json photoUrls(const Product& product, const Context& context);
// Image names (each element of `names`) as addresses on the image host.
nlohmann::json imageUrls(const nlohmann::json& names, const Context& context);
// Departure dates as the list rows show them: "06-18,06-25,07-02" (first three).
std::string goDateSummary(const Product& product, const Context& context);
// "已有1234人出行".
std::string goTravelNumText(const Product& product);
// A row of the product search and of the browsing history ("ProductList" element).
nlohmann::json searchRow(const Product& product, const Context& context);
// A row of the favourites list.
nlohmann::json favouriteRow(const Product& product, const Context& context);
// A price as the replies write it: whole numbers without decimals.
std::string priceText(double price);

}  // namespace devserver
