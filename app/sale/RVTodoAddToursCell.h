#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "kit/TableViewCell.h"

namespace kit {
class Button;
class IndexPath;
class Label;
}  // namespace kit

namespace ravo {

struct RVSSOrder;

// A stepper row of the special-sale order form, from the interface file "RVTodoAddToursCell":
// row 0 the shares ("份数", with the people a share takes), row 1 the travellers ("出行人数").
// Its buttons stay enabled: their images only show whether a tap can change the count; the
// form's blocks keep the limits.
class RVTodoAddToursCell : public kit::TableViewCell {
public:
    using Block = std::function<void()>;
    using kit::TableViewCell::TableViewCell;

    static constexpr const char* kReuseIdentifier = "RVTodoAddToursCell";
    static void registerNib();
    static std::shared_ptr<RVTodoAddToursCell> create();

    std::weak_ptr<kit::Button> addButton;
    std::weak_ptr<kit::Button> diffButton;
    std::weak_ptr<kit::Label> titleDetailLabel;
    std::weak_ptr<kit::Label> titleLable;
    Block addPersonsBlock;
    Block diffPersonsBlock;
    std::weak_ptr<kit::Label> numsLabel;

    void setDataSource(const kit::IndexPath& indexPath, Block diffBlock, Block addBlock, std::uint64_t personNum,
                       std::uint64_t cutNum, const RVSSOrder& order);
    void AddNumButton();
    void diffNumButton();
};

}  // namespace ravo
