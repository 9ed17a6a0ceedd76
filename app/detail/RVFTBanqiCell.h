#pragma once

#include <cstdint>
#include <memory>

#include "kit/TableViewCell.h"

namespace kit {
class AttributedLabel;
class Label;
}  // namespace kit

namespace ravo {

// One day of the day-overview pages: "第N天", the day's title of text pieces and traffic icons,
// and its sights, beside a vertical timeline. From the interface file "RVFTBanqiCell".
class RVFTBanqiCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    static void registerNib();
    static std::shared_ptr<RVFTBanqiCell> create();
    static constexpr const char* kReuseIdentifier = "RVFTBanqiCell";
    static constexpr double kRowHeight = 80;

    void awakeFromNib() override;
    void drawRect(const kit::Rect& rect) override;

    std::uint64_t indexRow = 0;
    std::shared_ptr<kit::Label> dayLabel;
    std::shared_ptr<kit::Label> viewPointLable;
    std::shared_ptr<kit::View> headerView;
    std::shared_ptr<kit::AttributedLabel> labelView;
    std::shared_ptr<kit::View> bottomView;
};

}  // namespace ravo
