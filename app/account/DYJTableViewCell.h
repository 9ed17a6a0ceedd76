#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/JsonValue.h"
#include "gfx/AttributedString.h"
#include "kit/TableViewCell.h"

namespace kit {
class ImageView;
class Label;
}  // namespace kit

namespace ravo {

// The card of one voucher, laid out by its interface file "DYJTableViewCell": the amount on a
// coloured block, the code, the description, where it applies and until when.
class DYJTableViewCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    static constexpr const char* kReuseIdentifier = "CellIdentity";
    static std::shared_ptr<DYJTableViewCell> create();
    static void registerNib();

    // Fills the card from one voucher record of the reply.
    void setDataSource(const JsonValue& voucher);
    // The amount (absent: "0") in 14 points followed by the unit (absent: empty) in 24 points,
    // all in the colour.
    static gfx::AttributedString getFormatedAmountWithColor(const gfx::Color& colour,
                                                            const std::optional<std::string>& amount,
                                                            const std::optional<std::string>& unit);

    std::weak_ptr<kit::Label> DiscountLbl;
    std::weak_ptr<kit::Label> DiscountActiveLbl;
    std::weak_ptr<kit::Label> UserRangeLbl;
    std::weak_ptr<kit::Label> DisamountLbl;
    std::weak_ptr<kit::Label> userArea;
    std::weak_ptr<kit::ImageView> stateImageV;
    std::weak_ptr<kit::Label> labelLine;
};

}  // namespace ravo
