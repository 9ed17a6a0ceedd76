#pragma once

#include <memory>
#include <string>

#include "kit/TableViewCell.h"

namespace kit {
class Label;
}

namespace ravo {

class RVBottomCellView;
class RVProductDetailService;
struct ProductDetail;

// The recommendation reason of the older product detail screens, from the interface file
// "RVProductTJResonCell": collapsed to eight lines of 14 points while the service's
// `ClickMoreCell` is clear, in full while it is set. The screens' "more" row flips the flag.
class RVProductTJResonCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    static constexpr const char* kReuseIdentifier = "RVProductTJResonCell";
    static void registerNib();
    static std::shared_ptr<RVProductTJResonCell> create();

    std::weak_ptr<kit::Label> TjResonLabel;
    std::weak_ptr<RVBottomCellView> bottomCellView;
    std::weak_ptr<kit::Label> TJResultLabel;

    void setDataSource(const ProductDetail& product, const RVProductDetailService& service);
    // 0 without a reason; eight lines + 60 while a long reason is collapsed; else its height + 60.
    static double rowOfHight(const ProductDetail& product, const RVProductDetailService& service);

    // The reason: "Value" of the first entry of `TuiJianReasonDesc`, empty when there is none.
    static std::string reasonText(const ProductDetail& product);
};

}  // namespace ravo
