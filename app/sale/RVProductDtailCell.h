#pragma once

#include <functional>
#include <memory>
#include <string>

#include "kit/TableViewCell.h"

namespace kit {
class Button;
class Label;
class View;
}  // namespace kit

namespace ravo {

class RVBottomCellView;
class RVPriceLable;
struct ProductDetail;

// The summary row of the older product detail screens, from the interface file
// "RVProductDtailCell": name, code, departure city, travel class, travellers so far, the sale
// price with "起", the struck list price and the follow button. The name is laid out on a later
// turn of the main loop, and the views under it move down with its height.
class RVProductDtailCell : public kit::TableViewCell {
public:
    using Block = std::function<void()>;
    using kit::TableViewCell::TableViewCell;

    static constexpr const char* kReuseIdentifier = "RVProductDtailCell";
    static void registerNib();
    static std::shared_ptr<RVProductDtailCell> create();

    std::weak_ptr<kit::Button> ActionButton;
    std::weak_ptr<kit::View> viewLine;
    Block ClickButtonBlock;
    std::weak_ptr<kit::Label> SerialNumberLbl;
    std::weak_ptr<kit::Label> productNameLbl;
    std::weak_ptr<kit::Label> startPriceLbl;
    std::weak_ptr<RVPriceLable> PriceLbl;
    std::weak_ptr<kit::Label> TravelTypeLbl;
    std::weak_ptr<kit::Label> startProintLbl;
    std::weak_ptr<kit::View> bottomLabelView;
    std::weak_ptr<RVBottomCellView> bottomCellView;
    std::weak_ptr<kit::Label> travelNumbers;

    void setDataSource(const ProductDetail& product, Block block);
    // The name's height in 14 points within 220 points, plus 97.
    static double rowOfheight(const ProductDetail& product);
    void ClickAttentionButton();
    // A JSON null as the reply's text ("<null>") shows as an empty text.
    static std::string getIsNullString(const std::string& value);

private:
    void layoutName(const std::string& name);
};

}  // namespace ravo
