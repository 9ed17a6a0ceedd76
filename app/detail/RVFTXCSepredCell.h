#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "kit/IndexPath.h"
#include "kit/TableViewCell.h"

namespace kit {
class AttributedLabel;
class Button;
}  // namespace kit

namespace ravo {

class RVBottomCellView;
class RVProductService;

// The body of an expanded itinerary day: the first part's description, shopping and tips, then
// every later part with its photo strip (inline where the part starts), its lines, description,
// shopping and tips, and the button that collapses the day. Its height is measured part by
// part and kept on the service (`heightDict`). From the interface file "RVFTXCSepredCell".
class RVFTXCSepredCell : public kit::TableViewCell {
public:
    using Block = std::function<void()>;
    using kit::TableViewCell::TableViewCell;

    static void registerNib();
    static std::shared_ptr<RVFTXCSepredCell> create();
    static constexpr const char* kReuseIdentifier = "RVFTXCSepredCell";

    void setDataSource(const nlohmann::json& day, RVProductService& service, const kit::IndexPath& indexPath,
                       Block clickMoreButton, bool isSpread);
    void setIsLastCell(bool last);
    static double rowHeight(const nlohmann::json& day, bool isSpread, RVProductService& service,
                            const kit::IndexPath& indexPath);
    // Appends one part's body to the label; `withPhotos` builds the strip's photos (a measure
    // needs only its place).
    static void appendStrings1(const nlohmann::json& part, kit::AttributedLabel& label, std::uint64_t index,
                               bool withPhotos);
    void ClickSreashButton();
    void drawRect(const kit::Rect& rect) override;

    std::shared_ptr<kit::AttributedLabel> lableView;
    std::shared_ptr<kit::Button> sreashButton;
    std::shared_ptr<RVBottomCellView> bottomCellView;
    Block ClickMoreButton;
    bool isLastCell = false;
};

}  // namespace ravo
