#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "kit/IndexPath.h"
#include "kit/TableViewCell.h"

namespace kit {
class AttributedLabel;
class Button;
class Label;
class ScrollView;
}  // namespace kit

namespace ravo {

class RVBottomCellView;
class RVProductService;

// The first row of an itinerary day: the day badge, the traffic of all its parts, up to three
// photos and the time, meal, lodging and sight lines of its first part, and while collapsed the
// button "查看更多". Its height is measured once per position and state and kept on the service
// (`heightNoSpredDict`). From the interface file "RVFTXCDetailCell".
class RVFTXCDetailCell : public kit::TableViewCell {
public:
    using Block = std::function<void()>;
    using kit::TableViewCell::TableViewCell;

    static void registerNib();
    static std::shared_ptr<RVFTXCDetailCell> create();
    static constexpr const char* kReuseIdentifier = "RVFTXCDetailCell";

    void setDataSource(const nlohmann::json& day, RVProductService& service, const kit::IndexPath& indexPath,
                       Block clickMoreButton, bool isSpread);
    void setIsLastCell(bool last);
    static double rowHeight(const nlohmann::json& day, bool isSpread, RVProductService& service,
                            const kit::IndexPath& indexPath);
    void ClickSearchButton();
    void drawRect(const kit::Rect& rect) override;

    std::shared_ptr<kit::Label> dayLabel;
    std::shared_ptr<kit::AttributedLabel> banqiLabelView;
    std::shared_ptr<kit::ScrollView> scrollView;
    std::shared_ptr<kit::AttributedLabel> lableView;
    std::shared_ptr<kit::Button> searchMoreButton;
    std::shared_ptr<RVBottomCellView> bottomCellView;
    Block ClickMoreButton;
    bool isLastCell = false;
};

}  // namespace ravo
