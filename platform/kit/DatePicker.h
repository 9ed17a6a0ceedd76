#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "kit/Control.h"

namespace kit {

class PickerView;

enum class DatePickerMode { Time, Date, DateAndTime };

// Wheels for a moment in the device's calendar and time zone: year, month and day ("2015年",
// "3月", "7日") in date mode, hour and minute in time mode, all five in date-and-time mode.
// Moments are seconds since 1970 (sys::now()); the date starts as the moment of creation.
//
// The date stays within the minimum and maximum dates when they are set: setting a date or a
// bound outside them takes the nearest bound, and a user turn past a bound springs back to it.
// A user turn changes the date when the wheel stops and sends ValueChanged; setting the date by
// code sends nothing. The year wheel runs from the minimum date's year (else 1900) to the
// maximum date's year (else 2100), always including the date's year.
class DatePicker : public Control {
public:
    explicit DatePicker(const Rect& frame = Rect());
    ~DatePicker() override;

    double date() const { return date_; }
    void setDate(double date, bool animated = false);
    const std::optional<double>& minimumDate() const { return minimumDate_; }
    void setMinimumDate(const std::optional<double>& date);
    const std::optional<double>& maximumDate() const { return maximumDate_; }
    void setMaximumDate(const std::optional<double>& date);
    DatePickerMode datePickerMode() const { return mode_; }
    void setDatePickerMode(DatePickerMode mode);

    // The wheels (for a look at the rows shown).
    const std::shared_ptr<PickerView>& pickerView() const { return picker_; }

    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;

private:
    class Wheels;
    friend class Wheels;
    enum class Field { Year, Month, Day, Hour, Minute };

    std::vector<Field> fields() const;
    int firstYear() const;
    int lastYear() const;
    double clamped(double date) const;
    // Rebuilds the wheels for the mode and year range, and shows the date.
    void rebuild();
    void showDate();
    void wheelStopped(Field field, int row);

    double date_;
    std::optional<double> minimumDate_;
    std::optional<double> maximumDate_;
    DatePickerMode mode_ = DatePickerMode::Date;
    std::shared_ptr<Wheels> wheels_;
    std::shared_ptr<PickerView> picker_;
};

}  // namespace kit
