#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/PickerViewDataSource.h"
#include "kit/PickerViewDelegate.h"
#include "kit/View.h"
#include "model/PickerDate.h"

namespace kit {
class PickerView;
}

namespace ravo {

class SelectDateDelegate;

// The departure-date wheels: months ("不限" and the twelve months from the current one) and
// the days of the month shown ("不限" and one row per day with its week-day name). Both wheels
// repeat their entries 100 times so that they turn without reaching an end. Every turn reports
// the date now chosen to the delegate.
class FiltratePickerView : public kit::View,
                           public kit::PickerViewDataSource,
                           public kit::PickerViewDelegate {
public:
    // Wheels positioned on the date text ("2015年6月18日   星期四" or "2015年6月"); "不限", no
    // text, another text or a month outside the twelve offered put both wheels on "不限".
    static std::shared_ptr<FiltratePickerView> initWithDateStr(const std::optional<std::string>& dateStr,
                                                               const kit::Rect& rect);
    explicit FiltratePickerView(const kit::Rect& frame) : kit::View(frame) {}

    std::weak_ptr<SelectDateDelegate> delegate;
    // The date of the text given at construction, if it named one.
    std::optional<double> date;
    std::shared_ptr<kit::PickerView> datePicker;
    std::vector<PickerDate> yearWithMonthList;
    std::vector<PickerDate> dayWithWeekList;
    std::optional<PickerDate> pickDate;
    bool noDay = false;

    // Builds the month entries from the current date.
    void initData();
    // Builds the day entries of a month entry, then positions the day wheel.
    void getdayWithWeek(const PickerDate& month);
    void reloadSelectPicker();
    // Week-day index, 0 Sunday to 6 Saturday.
    static std::uint64_t GetWeekdays(std::uint64_t year, std::uint64_t month, std::uint64_t day);
    // Days of a month of the Gregorian calendar.
    static std::uint64_t daysInMonth(std::uint64_t year, std::uint64_t month);

    // The wheels' rows: the entries times their repetitions.
    int monthRowCount() const { return static_cast<int>(yearWithMonthList.size()) * kRepetitions; }
    int dayRowCount() const { return static_cast<int>(dayWithWeekList.size()) * kRepetitions; }

    int numberOfComponentsInPickerView(kit::PickerView& pickerView) override;
    int numberOfRowsInComponent(kit::PickerView& pickerView, int component) override;
    std::optional<double> widthForComponent(kit::PickerView& pickerView, int component) override;
    std::optional<double> rowHeightForComponent(kit::PickerView& pickerView, int component) override;
    std::shared_ptr<kit::View> viewForRow(kit::PickerView& pickerView, int row, int component,
                                          const std::shared_ptr<kit::View>& reusingView) override;
    void didSelectRow(kit::PickerView& pickerView, int row, int component) override;

    static constexpr int kRepetitions = 100;

private:
    void build(const std::optional<std::string>& dateStr, const kit::Rect& rect);
    // Whether the wheels are being built (the day wheel then goes to the text's day).
    bool building_ = false;
};

}  // namespace ravo
