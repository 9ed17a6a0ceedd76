#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gfx/AttributedString.h"
#include "kit/TableViewCell.h"

namespace kit {
class AttributedLabel;
class Button;
class Label;
}  // namespace kit

namespace ravo {

class RVBaseImageView;
class RVBottomCellView;
struct RVFTProductDetail;

// The recommendation row of the introduction tab: the recommender's round photo and name, the
// line "推荐理由(产品编号…)" and the text, collapsed to about three lines behind "查看更多" /
// "收起更多" when longer. The state lives in the product (`isSpread`); the screen flips it.
// From the interface file "RVRecommendCell".
class RVRecommendCell : public kit::TableViewCell {
public:
    using Block = std::function<void()>;
    using kit::TableViewCell::TableViewCell;

    static void registerNib();
    static std::shared_ptr<RVRecommendCell> create();
    static constexpr const char* kReuseIdentifier = "RVRecommendCell";

    void awakeFromNib() override;
    // Builds the text once; lays out the label, the button and its title for the product's state
    // at every call.
    void setDataSource(const RVFTProductDetail& detail, Block clickMoreButton);
    static double RowOfHight(const RVFTProductDetail& detail);
    gfx::AttributedString AttbuiString(const std::string& text) const;
    void moreButton();
    void drawRect(const kit::Rect& rect) override;

    std::weak_ptr<RVBaseImageView> headerImageView;
    std::weak_ptr<kit::Label> nameLabel;
    std::shared_ptr<kit::AttributedLabel> labelViews1;
    std::shared_ptr<kit::Button> moreButtonView;
    std::shared_ptr<RVBottomCellView> bottomCellView;
    Block ClickMoreButton;
    std::uint64_t indexRow = 0;
    bool isAddDatas = false;
};

}  // namespace ravo
