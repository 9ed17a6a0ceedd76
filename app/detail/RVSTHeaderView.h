#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/View.h"
#include "model/RVFTProductDetail.h"

namespace kit {
class AttributedLabel;
class Button;
class ImageView;
class Label;
}  // namespace kit

namespace ravo {

class RVBaseImageView;

// The photo header of the product-detail screens: the first photo across the width, a rounded
// "type | city出发" tag at the top left, the favourite button at the right edge and, along the
// bottom, the product name, the parent-firm badge and the price area ("请电询", one price, or
// the price over the struck-through list price). From the interface file "RVSTHeaderView".
// The tag and the price area are built on the first product and kept for the header's life.
class RVSTHeaderView : public kit::View {
public:
    using Block = std::function<void()>;

    explicit RVSTHeaderView(const kit::Rect& frame) : kit::View(frame) {}

    static void registerNib();
    static std::shared_ptr<RVSTHeaderView> create();

    void awakeFromNib() override;

    // Shows the first photo and the product, building the tag on the first call.
    void setDataSource(const std::vector<std::string>& photos, const RVFTProductDetail& detail);
    void reloadViewSize(const kit::Rect& rect);
    // The layout pass: height 239 or less becomes the screen width x 3/4.
    void setViewFrame(const RVFTProductDetail* detail, const kit::Rect& rect);
    // Shows the badge at once; hiding it (and widening the name over its place) is queued.
    void isOrvexProduct(bool shown);
    void ClickSaveButton();

    std::weak_ptr<RVBaseImageView> productImageView;
    std::shared_ptr<kit::Button> saveButton;
    Block saveButtonData;
    std::shared_ptr<kit::AttributedLabel> labeView;
    std::shared_ptr<kit::View> bgLabelView;
    std::shared_ptr<kit::View> bgProductNameView;
    std::shared_ptr<kit::Label> productNameLabel;
    std::weak_ptr<kit::ImageView> isOrvexProductImageView;
    std::shared_ptr<kit::AttributedLabel> priceLableView;
    std::optional<RVFTProductDetail> product;
    bool isAdd = false;

private:
    void buildTag(const RVFTProductDetail& detail);
    void fillPrice(const RVFTProductDetail& detail, double priceWidth);
};

}  // namespace ravo
