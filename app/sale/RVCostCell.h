#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "kit/IndexPath.h"
#include "kit/TableViewCell.h"

namespace kit {
class Label;
class TextView;
}  // namespace kit

namespace ravo {

// One cost item, from the interface file "RVCostCell": its "Title" over its "Desc".
class RVCostCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    static constexpr const char* kReuseIdentifier = "Cell";
    static void registerNib();
    static std::shared_ptr<RVCostCell> create();

    std::weak_ptr<kit::Label> CostTitle;
    std::weak_ptr<kit::TextView> textView;
    std::weak_ptr<kit::View> headerView;
    kit::IndexPath indexPath;

    void setDataSourceForCost(const nlohmann::json& item);
    // "Desc" in 12 points wrapped within 300 x 2000 points, plus 60.
    static float rowOfHightForCost(const nlohmann::json& item);
};

}  // namespace ravo
