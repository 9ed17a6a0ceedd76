#pragma once

#include <memory>

#include "detail/RVSTProductBaseCell.h"

namespace kit {
class Label;
}

namespace ravo {

// The grey title row that opens each section of the package tab ("交通信息", "酒店信息",
// "包含项目"). A prototype of the free-tour table, "stProductDetailTitleCell".
class RVSTProductDetailTitleCell : public RVSTProductBaseCell {
public:
    using RVSTProductBaseCell::RVSTProductBaseCell;

    static constexpr const char* kReuseIdentifier = "stProductDetailTitleCell";
    // The prototype as the storyboard lays it out, woken.
    static std::shared_ptr<RVSTProductDetailTitleCell> prototype();

    void awakeFromNib() override;

    std::weak_ptr<kit::Label> lblTitle;
};

}  // namespace ravo
