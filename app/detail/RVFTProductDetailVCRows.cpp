// The group-tour detail's itinerary tab: trip variants, day overview and the day sections, with
// the cells kept in the screen's cache.
#include <nlohmann/json.hpp>

#include "api/RVProductService.h"
#include "detail/RVFTBanListCell.h"
#include "detail/RVFTProductDetailVC.h"
#include "detail/RVFTRouteCell.h"
#include "detail/RVFTXCDetailCell.h"
#include "detail/RVFTXCHeaderCell.h"
#include "detail/RVFTXCSepredCell.h"
#include "foundation/JsonRead.h"
#include "kit/Label.h"
#include "kit/TableView.h"
#include "sys/Format.h"

namespace ravo {

namespace {

constexpr int kVariantSection = 1;
constexpr int kOverviewSection = 2;
constexpr int kItineraryHeaderSection = 3;
// Day n of the chosen variant, counted from 0, sits in section 4 + n, so `section -
// kFirstDaySection` turns a section back into an index for `dayAt` and `isDayOpen`.
constexpr int kFirstDaySection = 4;

}  // namespace

// Points into `TripList`, so the result must not be kept across a change of that list. Null
// without a service or when `selectIndex` lies past the end; callers have to check.
const RVFTProduct* RVFTProductDetailVC::chosenTrip() const {
    if (!service || service->selectIndex >= TripList.size()) return nullptr;
    return &TripList[service->selectIndex];
}

std::vector<RVProductSimpleTrip> RVFTProductDetailVC::chosenOverview() const {
    if (!service || service->selectIndex >= SimpleTripList.size()) return {};
    return SimpleTripList[service->selectIndex];
}

// Zero covers both a variant without days and no chosen variant at all; `secondTabSections` then
// drops the itinerary header together with the days.
std::size_t RVFTProductDetailVC::dayCount() const {
    const RVFTProduct* trip = chosenTrip();
    return trip ? jsonElements(trip->DayDescriptionList.get()).size() : 0;
}

// The pointer leads into the trip's own JSON and not into the local `days`, so it stays valid
// after the return for as long as the trip keeps its list. Null for a day past the end.
const nlohmann::json* RVFTProductDetailVC::dayAt(std::size_t day) const {
    const RVFTProduct* trip = chosenTrip();
    if (!trip) return nullptr;
    const auto days = jsonElements(trip->DayDescriptionList.get());
    return day < days.size() ? days[day] : nullptr;
}

// A missing flag list, or one shorter than the days, reads as closed.
bool RVFTProductDetailVC::isDayOpen(std::size_t day) const {
    return service && service->spreadList && day < service->spreadList->size() && (*service->spreadList)[day] == "yes";
}

// Sections 0 to 2 are there once trips exist; the header and the days come on top. Five days give
// 3 + 5 + 1 = 9 sections, with the days in 4 to 8.
int RVFTProductDetailVC::secondTabSections() {
    if (TripList.empty()) return 1;
    const auto days = static_cast<int>(dayCount());
    return 3 + (days > 0 ? days + 1 : 0);
}

// Must agree with the flags at the moment the table asks: a day has its second row only while its
// flag is "yes". The overview has either both its title and its list or no rows.
int RVFTProductDetailVC::secondTabRows(int section) {
    if (section == kVariantSection) return 1;
    if (section == kOverviewSection) return chosenOverview().empty() ? 0 : 2;
    if (TripList.empty()) return 0;
    if (section == kItineraryHeaderSection) return 1;
    return isDayOpen(static_cast<std::size_t>(section - kFirstDaySection)) ? 2 : 1;
}

// Looks the key up first and builds on a miss. `built` is only ever set to true, so the caller
// starts it at false and uses it to fill a cell once; a cell found in the cache keeps the content
// it has.
template <class Cell>
std::shared_ptr<Cell> RVFTProductDetailVC::cachedCell(const std::string& key, bool& built) {
    if (auto held = cache->get<std::shared_ptr<kit::TableViewCell>>(key)) {
        // A cell of another type under the same key counts as a miss, and the new cell takes its
        // place.
        if (auto cell = std::dynamic_pointer_cast<Cell>(*held)) return cell;
    }
    // Built new, never taken from the table's queue: a queued cell may still be held in the
    // cache under another key.
    auto cell = Cell::create();
    if (!cell) return nullptr;
    // Stored as a pointer to the base class, the type the lookup above asks for.
    cache->setObject(key, std::shared_ptr<kit::TableViewCell>(cell));
    built = true;
    return cell;
}

std::shared_ptr<kit::TableViewCell> RVFTProductDetailVC::secondTabCell(kit::TableView& table,
                                                                       const kit::IndexPath& indexPath) {
    // Section, row and tab, for example "4-0-1" for the first day's first row on tab 1. The
    // variant is not part of the key, which is why `variantChanged` has to start a new cache.
    const std::string key = sys::format("%d-%d-%lu", indexPath.section, indexPath.row,
                                        static_cast<unsigned long>(menuIndex));
    bool built = false;
    if (indexPath.section == kVariantSection) {
        // The selector is the one cell here that comes from the table's queue and stays out of the
        // cache, so it is configured again on each request.
        auto cell = std::dynamic_pointer_cast<RVFTRouteCell>(
            table.dequeueReusableCellWithIdentifier(RVFTRouteCell::kReuseIdentifier));
        if (!cell) cell = RVFTRouteCell::create();
        if (!cell) return nullptr;
        cell->setDataSource(TripList, service, [weak = kit::weakOf(this)] {
            if (auto self = weak.lock()) self->variantChanged();
        });
        cell->setIndexRow(static_cast<std::uint64_t>(indexPath.section));
        return cell;
    }
    if (indexPath.section == kOverviewSection && indexPath.row == 0) {
        auto cell = cachedCell<RVFTXCHeaderCell>(key, built);
        if (!cell) return nullptr;
        cell->totalDaysLabel->setHidden(true);
        cell->titleLabel->setText("行程概况");
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
        return cell;
    }
    if (indexPath.section == kOverviewSection) {
        auto cell = cachedCell<RVFTBanListCell>(key, built);
        if (!cell) return nullptr;
        // Filling once is enough: the overview depends on the variant, and a change of variant
        // replaces the cache.
        if (built) cell->setDatasource(chosenOverview());
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
        return cell;
    }
    if (indexPath.section == kItineraryHeaderSection) {
        auto cell = cachedCell<RVFTXCHeaderCell>(key, built);
        if (!cell) return nullptr;
        // True when nothing shows above this header: no overview rows, and a selector that is 0
        // high because there are fewer than two trips.
        cell->setIsZero(chosenOverview().empty() && TripList.size() < 2);
        const RVFTProduct* trip = chosenTrip();
        cell->totalDaysLabel->setText(trip ? trip->TripDays.value_or("") : std::string());
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
        return cell;
    }
    const auto day = static_cast<std::size_t>(indexPath.section - kFirstDaySection);
    const bool open = isDayOpen(day);
    const bool lastDay = day + 1 == dayCount();
    // The open state is part of the key, so a day's first row has two cells, such as "4-0-1-YES"
    // and "4-0-1-NO". Toggling a day switches between them and neither has to be refilled.
    const std::string dayKey = key + (open ? "-YES" : "-NO");
    const nlohmann::json* entry = dayAt(day);
    // Static, so that the reference bound below stays valid; a day without an entry is filled from
    // an empty object.
    static const nlohmann::json kNoDay = nlohmann::json::object();
    const nlohmann::json& dayJson = entry ? *entry : kNoDay;
    const int section = indexPath.section;
    if (indexPath.row == 0) {
        auto cell = cachedCell<RVFTXCDetailCell>(dayKey, built);
        if (cell && built) {
            cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
            // `service` can be dereferenced here because day sections exist only when `chosenTrip`
            // found one. The block copies the section number, as it outlives `indexPath`, and
            // holds the screen weakly, since the screen's cache owns the cell.
            cell->setDataSource(dayJson, *service, indexPath, [weak = kit::weakOf(this), section] {
                if (auto self = weak.lock()) self->dayExpanded(section);
            }, open);
            // The closing edge belongs to the lowest row of the last day: this one while the day
            // is closed, the second row once it is open.
            cell->setIsLastCell(lastDay && !open);
        }
        return cell;
    }
    auto cell = cachedCell<RVFTXCSepredCell>(dayKey, built);
    if (cell && built) {
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
        cell->setDataSource(dayJson, *service, indexPath, [weak = kit::weakOf(this), section] {
            if (auto self = weak.lock()) self->dayCollapsed(section);
        }, open);
        cell->setIsLastCell(lastDay && open);
    }
    return cell;
}

// Asking for the selector's height also stores the button frames that its cell lays out later. A
// day without an entry is 0 high.
double RVFTProductDetailVC::secondTabHeight(const kit::IndexPath& indexPath) {
    if (indexPath.section == kVariantSection) return RVFTRouteCell::numberRowOfDataList(TripList, *service);
    if (indexPath.section == kOverviewSection) {
        return indexPath.row == 0 ? 48 : RVFTBanListCell::rowHight(chosenOverview());
    }
    if (indexPath.section == kItineraryHeaderSection) return 54;
    const auto day = static_cast<std::size_t>(indexPath.section - kFirstDaySection);
    const nlohmann::json* entry = dayAt(day);
    if (!entry) return 0;
    const bool open = isDayOpen(day);
    if (indexPath.row == 0) return RVFTXCDetailCell::rowHeight(*entry, open, *service, indexPath);
    return RVFTXCSepredCell::rowHeight(*entry, open, *service, indexPath);
}

// Runs after the selector has stored the new `selectIndex`, so `dayCount` already counts the new
// variant's days. Flags, cells and heights are all reset before the reload, because the reload
// reads them.
void RVFTProductDetailVC::variantChanged() {
    service->initBoolList(dayCount());
    cache = std::make_unique<sys::ObjectCache>();
    // The day heights belong to the variant they were measured for.
    service->heightDict.clear();
    service->heightNoSpredDict.clear();
    tableView->reloadData();
}

// Any flag other than "no" turns into "no"; a section beyond the flags is ignored.
void RVFTProductDetailVC::flipDay(int section) {
    if (!service->spreadList) return;
    const auto day = static_cast<std::size_t>(section - kFirstDaySection);
    auto& flags = *service->spreadList;
    if (day < flags.size()) flags[day] = flags[day] == "no" ? "yes" : "no";
}

// The flag changes first, because `secondTabRows` has to report two rows when the insertion is
// applied. Reloading row 0 afterwards swaps in its "-YES" cell, which has no button for more.
void RVFTProductDetailVC::dayExpanded(int section) {
    flipDay(section);
    tableView->beginUpdates();
    tableView->insertRowsAtIndexPaths({{section, 1}}, kit::TableViewRowAnimation::None);
    tableView->endUpdates();
    tableView->reloadRowsAtIndexPaths({{section, 0}}, kit::TableViewRowAnimation::None);
}

// With the flag flipped first, reloading the section drops row 1 and brings back the "-NO" cell of
// row 0.
void RVFTProductDetailVC::dayCollapsed(int section) {
    flipDay(section);
    tableView->beginUpdates();
    tableView->reloadSections({section}, kit::TableViewRowAnimation::None);
    tableView->endUpdates();
}

}  // namespace ravo
