#pragma once

#include <memory>

#include "kit/TableViewCell.h"

namespace kit {
class Label;
class TextView;
}  // namespace kit

namespace ravo {

class RVBottomCellView;
struct RVTemaiProductDetail5_3;

// The recommendation row of the special-sale detail, from the interface file "RVSSResonCell":
// a title over the reason cleaned of simple markup.
class RVSSResonCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    static constexpr const char* kReuseIdentifier = "RVSSResonCell";
    static void registerNib();
    static std::shared_ptr<RVSSResonCell> create();

    std::weak_ptr<RVBottomCellView> bottomCellView;
    std::weak_ptr<kit::Label> titleLabel;
    std::weak_ptr<kit::TextView> textView;

    // Replaces "<br />", "<p>", "</p>" and "&nbsp;" in the product's `Reason` by a blank, then
    // drops any other tag and decodes entities (kept in the product), and answers the text's
    // height in 14 points + 44.
    static double rowOfCell(RVTemaiProductDetail5_3& product);
    void setDataSource(const RVTemaiProductDetail5_3& product);
};

}  // namespace ravo
