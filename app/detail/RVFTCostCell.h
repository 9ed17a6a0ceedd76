#pragma once

#include <memory>

#include "kit/TableViewCell.h"

namespace kit {
class ImageView;
class Label;
}  // namespace kit

namespace ravo {

class RVCostView;

// The title bar of a notice: its title and an arrow turned down when the notice is open, on
// the drawn background of the notices' box. From the interface file "RVFTCostCell".
class RVFTCostCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    static void registerNib();
    static std::shared_ptr<RVFTCostCell> create();
    static constexpr const char* kReuseIdentifier = "RVFTCostCell";

    void awakeFromNib() override;
    // Turns the arrow for the state; the background takes the screen's width on the next turn.
    void setDataSource(bool isSpread);

    std::shared_ptr<kit::Label> xzTitleNameLabel;
    std::shared_ptr<kit::ImageView> searchMoreImageView;
    std::shared_ptr<RVCostView> bgCostView;
};

}  // namespace ravo
