// The free-tour detail's package tab: flights, hotels and the included item under their titles.
#include "api/RVProductService.h"
#include "detail/RVSTOtherProductCell.h"
#include "detail/RVSTProductDetailTitleCell.h"
#include "detail/RVSTProductDetailVC.h"
#include "detail/RVSTProductHotelCell.h"
#include "detail/RVSTProductIntroduceCell.h"
#include "foundation/Conversion.h"
#include "kit/Label.h"
#include "kit/Screen.h"
#include "kit/TableView.h"

namespace ravo {

namespace {

// These are table section numbers, counted from 0, and the switches and height rules below depend
// on them.
constexpr int kFlightSection = 1;
constexpr int kHotelSection = 2;
constexpr int kItemSection = 3;
constexpr double kGap = 10;

const char* sectionTitle(int section) {
    switch (section) {
        case kFlightSection:
            return "交通信息";
        case kHotelSection:
            return "酒店信息";
        default:
            return "包含项目";
    }
}

}  // namespace

// Three sections cover numbers 0 to 2; the item section, number 3, exists only while there is an
// included item.
int RVSTProductDetailVC::secondTabSections() {
    return otherProductModel ? 4 : 3;
}

// The extra row is the title, so two flight groups give three rows. An empty list gives 0 rather
// than 1, which removes the title along with the rows. The item section has its title and one
// item.
int RVSTProductDetailVC::secondTabRows(int section) {
    switch (section) {
        case kFlightSection:
            return arrayFlight.empty() ? 0 : static_cast<int>(arrayFlight.size()) + 1;
        case kHotelSection:
            return arrayHotel.empty() ? 0 : static_cast<int>(arrayHotel.size()) + 1;
        default:
            return 2;
    }
}

// Only the title gets its text here. Flight, hotel and item cells are returned unfilled, and
// willDisplayCell() puts the data in before they appear.
std::shared_ptr<kit::TableViewCell> RVSTProductDetailVC::secondTabCell(kit::TableView& table,
                                                                       const kit::IndexPath& indexPath) {
    if (indexPath.row == 0) {
        auto title = std::dynamic_pointer_cast<RVSTProductDetailTitleCell>(
            table.dequeueReusableCellWithIdentifier(RVSTProductDetailTitleCell::kReuseIdentifier, indexPath));
        if (title) {
            if (auto label = title->lblTitle.lock()) label->setText(sectionTitle(indexPath.section));
        }
        return title;
    }
    if (indexPath.section == kFlightSection) {
        return table.dequeueReusableCellWithIdentifier(RVSTProductIntroduceCell::kReuseIdentifier, indexPath);
    }
    if (indexPath.section == kHotelSection) {
        auto hotel = std::dynamic_pointer_cast<RVSTProductHotelCell>(
            table.dequeueReusableCellWithIdentifier(RVSTProductHotelCell::kReuseIdentifier, indexPath));
        // The delegate is weak because the screen holds the table and its cells; a strong pointer
        // back would keep them all alive.
        if (hotel) hotel->delegate = std::weak_ptr<RVSTProductHotelCellDelegate>(kit::sharedOf(this));
        return hotel;
    }
    auto item = std::dynamic_pointer_cast<RVSTOtherProductCell>(
        table.dequeueReusableCellWithIdentifier(RVSTOtherProductCell::kReuseIdentifier));
    // This dequeue can come back empty, as no factory is registered for the identifier, so the
    // first item cell is built here.
    if (!item) item = RVSTOtherProductCell::create();
    if (item) item->setIsLast(true);
    return item;
}

// Must agree with what the cells draw. Row 0 is the title, so row 1 belongs to index 0; an index
// past the end of its list gives height 0 instead of reading outside it.
double RVSTProductDetailVC::secondTabHeight(const kit::IndexPath& indexPath) {
    if (indexPath.row == 0) return kTitleRowHeight;
    const auto index = static_cast<std::size_t>(indexPath.row - 1);
    if (indexPath.section == kFlightSection) {
        if (index >= arrayFlight.size()) return 0;
        // Several groups make each row 33 points taller than a lone group: 85 instead of 52 for
        // one flight, 135 instead of 102 otherwise.
        const bool oneGroup = arrayFlight.size() == 1;
        if (arrayFlight[index].size() == 1) return oneGroup ? 52 : 85;
        return oneGroup ? 102 : 135;
    }
    if (indexPath.section == kHotelSection) {
        if (index >= arrayHotel.size()) return 0;
        // Measured with a cell of the prototype that is never shown.
        if (!measuringHotel_) measuringHotel_ = RVSTProductHotelCell::prototype();
        return measuringHotel_->heightForHotel(*arrayHotel[index], arrayHotel.size());
    }
    const float description =
        RVSTOtherProductCell::getDescHeightWithStr(otherProductModel ? toString(otherProductModel->Desc.get()).value_or("") : "");
    // The cell's 110 points already hold a 17-point description, so only the excess is added: a
    // text 51 points high gives 144, and an empty one stays at 110.
    return 110 + (description > 17 ? description - 17 : 0);
}

std::optional<double> RVSTProductDetailVC::estimatedHeightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) {
    return 60;
}

void RVSTProductDetailVC::willDisplayCell(kit::TableView&, kit::TableViewCell& cell, const kit::IndexPath& indexPath) {
    // Other tabs use the same table and row 0 is the title, which is already filled, so both are
    // left alone. The check also keeps the index below from going negative.
    if (menuIndex != kSecondTab || indexPath.row < 1) return;
    const auto index = static_cast<std::size_t>(indexPath.row - 1);
    if (auto* flight = dynamic_cast<RVSTProductIntroduceCell*>(&cell)) {
        if (index >= arrayFlight.size()) return;
        const auto& group = arrayFlight[index];
        flight->setIsLast(group.size() > 1 || (group.size() == 1 && indexPath.row == 1));
        flight->setDataWithArray(group, arrayFlight.size());
    } else if (auto* hotel = dynamic_cast<RVSTProductHotelCell*>(&cell)) {
        if (index >= arrayHotel.size()) return;
        hotel->delegate = std::weak_ptr<RVSTProductHotelCellDelegate>(kit::sharedOf(this));
        // The title takes row 0, so the last hotel's row equals the count: with three hotels, row
        // 3 closes the card.
        hotel->setIsLast(static_cast<std::size_t>(indexPath.row) == arrayHotel.size());
        hotel->setDataWithHotelModel(arrayHotel[index], index, arrayHotel.size(), indexPath);
    } else if (auto* item = dynamic_cast<RVSTOtherProductCell*>(&cell)) {
        item->setIsLast(true);
        if (otherProductModel) item->setDataWithOtherProduct(*otherProductModel);
    }
}

// Decides both the header's height and its view, so the two cannot disagree. Row counts play no
// part: a hotel section without hotels still gets its 10 points.
bool RVSTProductDetailVC::hasGap(int section) const {
    return menuIndex == kSecondTab && (section == kHotelSection || section == kItemSection);
}

std::optional<double> RVSTProductDetailVC::heightForHeaderInSection(kit::TableView&, int section) {
    return hasGap(section) ? kGap : 0;
}

std::shared_ptr<kit::View> RVSTProductDetailVC::viewForHeaderInSection(kit::TableView&, int section) {
    if (!hasGap(section)) return nullptr;
    return std::make_shared<kit::View>(kit::Rect(0, 0, kit::Screen::applicationFrame().width(), kGap));
}

void RVSTProductDetailVC::RVSTProductHotelOnClickOpen(const kit::IndexPath& indexPath) {
    // The rect is read before the reload, so the scroll goes to the place the row had when it was
    // tapped. Without animation the jump does not compete with moving rows.
    const kit::Rect rect = tableView->rectForRowAtIndexPath(indexPath);
    tableView->reloadSections({indexPath.section}, kit::TableViewRowAnimation::None);
    tableView->scrollRectToVisible(rect, false);
}

}  // namespace ravo
