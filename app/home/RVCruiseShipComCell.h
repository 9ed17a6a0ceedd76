#pragma once

#include <memory>
#include <optional>

#include "kit/CollectionViewCell.h"
#include "kit/IndexPath.h"

namespace kit {
class ImageView;
class Label;
}  // namespace kit

namespace ravo {

// A cruise line of the home screen's two-column grid: its logo over its name, and a hairline
// along the bottom that keeps a 20-point margin at the grid's outer edge, so the lines of the
// two columns meet in the middle.
class RVCruiseShipComCell : public kit::CollectionViewCell {
public:
    explicit RVCruiseShipComCell(const kit::Rect& frame = kit::Rect());

    std::weak_ptr<kit::ImageView> imageCruiseShipCom;
    std::weak_ptr<kit::Label> lblCruiseShipCom;
    // The item shown; its row picks the column the separator is drawn for.
    std::optional<kit::IndexPath> indexPath;

    void drawRect(const kit::Rect& rect) override;

    static constexpr const char* kReuseIdentifier = "cruiseShipComCell";
    static constexpr double kSeparatorMargin = 20;
};

}  // namespace ravo
