#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "kit/TableViewCell.h"

namespace kit {
class Button;
class Label;
class ScrollView;
}  // namespace kit

namespace ravo {

class RVBaseImageView;
struct RVTemaiProductDetail5_3;

// The head row (240 points) of the special-sale detail, from the interface file
// "RVSSProductheaderCell": the photo pager, the type and city tag, a translucent strip with the
// name (at most two lines) and the price, and the favourite mark, which calls back to the
// screen. A fill replaces the photos of the last one.
class RVSSProductheaderCell : public kit::TableViewCell {
public:
    using Block = std::function<void()>;
    using kit::TableViewCell::TableViewCell;

    static constexpr const char* kReuseIdentifier = "RVSSProductheaderCell";
    static constexpr double kRowHeight = 240;
    static void registerNib();
    static std::shared_ptr<RVSSProductheaderCell> create();

    std::weak_ptr<kit::View> bgHeaderView;
    std::weak_ptr<kit::Label> startCityLabel;
    std::weak_ptr<kit::Label> productNameLabel;
    std::weak_ptr<kit::Label> productPriceLabel;
    std::weak_ptr<kit::Button> saveSSButton;
    std::weak_ptr<kit::View> bgProductNameView;
    std::shared_ptr<kit::ScrollView> scrollViews;
    Block saveBlock;

    void setDataSource(const RVTemaiProductDetail5_3& product, Block block);
    void ClickSaveButton();

private:
    void layoutPhotos(const RVTemaiProductDetail5_3& product);
    void layoutNameAndPrice(const RVTemaiProductDetail5_3& product);

    std::vector<std::shared_ptr<RVBaseImageView>> photos_;
};

}  // namespace ravo
