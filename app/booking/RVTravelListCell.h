#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "kit/IndexPath.h"
#include "kit/TableViewCell.h"
#include "model/TravelLine.h"
#include "model/Travels.h"

namespace kit {
class Button;
class Label;
}  // namespace kit

namespace ravo {

// The row with which the departure screen sets the number of adults (section 1) or of children
// (any other section): a title, the price per person of the current departure, the count and
// two buttons ("-" on the left, "+" on the right). The counts live in the departure calendar,
// which the row changes in place; after every tap it calls its host's block, whose table reload
// configures the row again.
class RVTravelListCell : public kit::TableViewCell {
public:
    using Block = std::function<void()>;

    using kit::TableViewCell::TableViewCell;

    // The first object of the layout resource "RVTravelListCell", its controls placed from the
    // screen's right edge.
    static std::shared_ptr<RVTravelListCell> create();
    static void registerNib();

    // Keeps the blocks, the index path and the departure calendar (shared with its owner), and
    // sets the three texts.
    void setDataSource(const std::optional<Travels>& travels, Block add, Block remove,
                       const kit::IndexPath& indexPath, std::shared_ptr<TravelLine> travelLine);

    void ClickAddButton();
    void ClickDeleteButton();

    std::weak_ptr<kit::Label> titleLabel;
    std::weak_ptr<kit::Label> priceLabel;
    std::weak_ptr<kit::Label> personNumberLabel;
    std::shared_ptr<kit::Button> leftButton;
    std::shared_ptr<kit::Button> rightButton;
    kit::IndexPath indexPath;
    std::shared_ptr<TravelLine> travelLine;
    Block ClickAddPersonBlock;
    Block ClickDeletePersonBlock;

    static constexpr const char* kReuseIdentifier = "CellIdentity1";
    static constexpr double kRowHeight = 55;

private:
    bool isAdults() const { return indexPath.section == 1; }
};

// The count as the row shows it: the number, blanks (seven below 10, five below 100, else three)
// and "人".
std::string travellerCountText(const std::string& count, std::int64_t value);

}  // namespace ravo
