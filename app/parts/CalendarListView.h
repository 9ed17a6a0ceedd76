#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/View.h"
#include "model/PickerDate.h"
#include "model/Travels.h"

namespace kit {
class Label;
}

namespace ravo {

// One month of a product's departures: a header with the month title, two arrows and the week
// days, over a grid of 42 day cells (six rows of seven). A day with a departure shows the adult
// price and the seats left; the earliest such day of the grid is preselected, and a tap selects
// any day. The view never loads data or changes its month itself: its host hands in the
// departures, moves `pickerDate` when an arrow is pressed and reads back `travels`.
class CalendarListView : public kit::View {
public:
    using Block = std::function<void()>;
    using DayBlock = std::function<void(const std::optional<Travels>& travels)>;

    explicit CalendarListView(const kit::Rect& frame);

    // Stores the three blocks and redraws with `list`.
    void setDataSoure(const std::optional<std::vector<Travels>>& list, Block left, Block right, DayBlock day);
    // Sets the title now and rebuilds the grid of `pickerDate`'s month on a later turn.
    void ReloadDataWithDataList(const std::optional<std::vector<Travels>>& list);

    // The arrow buttons' actions: the matching block, nothing else.
    void leftArrowTapped();
    void rightArrowTapped();
    void TapDayView(const std::shared_ptr<kit::View>& cell);
    // Label colours of a cell back to those of an unselected day.
    static void cheangeView(kit::View& cell);
    std::vector<PickerDate> getCurrentMonthDate() const;
    static std::uint64_t getCurrentMonthToDay(std::uint64_t month, std::uint64_t year);

    PickerDate pickerDate;
    std::optional<std::vector<Travels>> dataList;
    std::optional<Travels> travels;
    bool Is_fristDate = false;
    Block ClickLeftButton;
    Block ClickRightButton;
    DayBlock ClickDayView;
    const std::vector<std::string> weekDayList{"周日", "周一", "周二", "周三", "周四", "周五", "周六"};
    std::shared_ptr<kit::View> topView;
    std::shared_ptr<kit::Label> titleLabel;
    // The grid container holding the day cells.
    std::shared_ptr<kit::View> calendarListView;

    static constexpr double kHeaderHeight = 70;
    static constexpr double kRowHeight = 50;

private:
    void buildCells();
    void removeCells();
    std::vector<PickerDate> grid_;
};

}  // namespace ravo
