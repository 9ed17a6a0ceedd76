#pragma once

#include <functional>
#include <memory>

#include "kit/TableViewCell.h"

namespace kit {
class Button;
}

namespace ravo {

// The add-button row of the inline traveller entry, from the interface file "RVAddToursCell".
class RVAddToursCell : public kit::TableViewCell {
public:
    using kit::TableViewCell::TableViewCell;

    static std::shared_ptr<RVAddToursCell> create(const std::shared_ptr<kit::Object>& owner = nullptr);
    static void registerNib();
    static constexpr const char* kNibName = "RVAddToursCell";

    std::weak_ptr<kit::Button> AddToursButton;
    std::function<void()> AddToursBlock;

    void ClickAddToursButton();
    // Gives the button the house blue.
    void awakeFromNib() override;
};

}  // namespace ravo
