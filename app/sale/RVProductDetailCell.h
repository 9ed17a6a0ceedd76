#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "kit/TableViewCell.h"

namespace kit {
class Label;
}

namespace ravo {

// A one-line text row of the product detail screens, from the interface file
// "RVProductDetailCell": a product tip's title, or (special sale) a module's name.
class RVProductDetailCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    static constexpr const char* kReuseIdentifier = "RVProductDetailCell";
    static void registerNib();
    static std::shared_ptr<RVProductDetailCell> create();

    std::weak_ptr<kit::Label> TextLabel;

    // The dictionary's "Value"; none leaves the row empty.
    void setDataSource(const nlohmann::json& dictionary);
};

}  // namespace ravo
