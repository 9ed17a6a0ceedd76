#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/IndexPath.h"
#include "kit/TableViewCell.h"

namespace kit {
class Button;
class ImageView;
class Label;
}  // namespace kit

namespace ravo {

class RVMyHomeService;

// A row of one text and one action button ("立即支付" unless told otherwise), from the interface
// file "RVOrderDetailCell". The order detail's rows decide their button from the loaded order;
// the sub-order list's rows carry a pay button that reports their section.
class RVOrderDetailCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;
    using PayBlockType = std::function<void(long section)>;
    using ButtonBlockType = std::function<void(const std::string& title)>;

    static std::shared_ptr<RVOrderDetailCell> create();
    static void registerNib();
    static constexpr const char* kReuseIdentifier = "RVOrderDetailCell";

    std::weak_ptr<kit::Label> NameLabel;
    std::weak_ptr<kit::Button> payButton;
    std::weak_ptr<kit::View> bottomView;
    std::shared_ptr<kit::ImageView> seachMoreImageView;
    PayBlockType PayBlock;
    ButtonBlockType buttonBlock;

    // A row of the order detail: the text, and the button the order's flags call for (only on
    // the order-code and order-status rows of section 3, and none while the order is travelling).
    void setDataSourceWithTextString(const std::string& text, ButtonBlockType block,
                                     const std::shared_ptr<RVMyHomeService>& service,
                                     const kit::IndexPath& indexPath);
    // A sub-order row: the caller sets the text and the button's visibility.
    void setDataSourceWithButtonBlock(PayBlockType block, const kit::IndexPath& indexPath);
    void ClickPayButton();
};

}  // namespace ravo
