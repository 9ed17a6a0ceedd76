#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/TableViewCell.h"

namespace kit {
class Button;
class Label;
}  // namespace kit

namespace ravo {

class RVProductService;
struct RVFTProduct;

// The trip-variant selector of the itinerary tab: one button per variant (行程A to 行程D at
// most) and the chosen variant's departure dates under them. The choice lives on the service
// (`selectIndex`); a tap on another variant stores it and calls the screen's block. Hidden, and
// 0 high, with fewer than two variants. From the interface file "RVFTRouteCell".
class RVFTRouteCell : public kit::TableViewCell {
public:
    using Block = std::function<void()>;
    using kit::TableViewCell::TableViewCell;

    static void registerNib();
    static std::shared_ptr<RVFTRouteCell> create();
    static constexpr const char* kReuseIdentifier = "RVFTRouteCell";

    void awakeFromNib() override;
    void setDataSource(const std::vector<RVFTProduct>& trips, const std::shared_ptr<RVProductService>& service,
                       Block block);
    void setIndexRow(std::uint64_t row);
    // The row height; stores the buttons' frames in the service's `rectArray`.
    static double numberRowOfDataList(const std::vector<RVFTProduct>& trips, RVProductService& service);
    // The x of the next button after one at `x`, or 24 when it starts a new row.
    static double surplusWidth(double x, double buttonWidth);
    void changeValue(std::uint64_t tag);
    void ClickXingchengButton(const kit::Button& button);
    void drawRect(const kit::Rect& rect) override;

    std::weak_ptr<kit::Label> dayLable;
    std::shared_ptr<RVProductService> service;
    std::uint64_t indexRow = 0;
    Block ClickXingChengBlock;
    std::vector<std::string> dataList;
};

}  // namespace ravo
