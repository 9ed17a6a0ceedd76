#pragma once

#include <optional>
#include <string>

namespace ravo {

class RVListPageCell;
struct RVProductDetailList;

// What the list shows besides the product: the price comparison (rows show their start city)
// and the query's travel class (cruise lists show departure dates).
struct ListPageRowContext {
    bool isNationwide = false;
    std::optional<std::string> travelClassID;
};

// Fills a product row: badge, picture, name, "¥" price, travellers, departure dates, saving,
// class tag, phone discount and up to two tags, start city; no selection highlight.
void fillListPageCell(RVListPageCell& cell, const RVProductDetailList& product,
                      const ListPageRowContext& context);

// The traveller count without "已有"; empty when nobody travelled ("0人出行").
std::string listPageTravellerText(const std::optional<std::string>& goTravelNum);
// "班期:" and the departure dates, with "..." after a list of three or more dates unless it
// repeats "天天" twice or more.
std::string listPageGoDateText(const std::optional<std::string>& goDate);

}  // namespace ravo
