/*
 * Shows a moment as a row of picker wheels and turns a stopped wheel back into a moment. fields()
 * gives the wheels of the mode from left to right, and a component number is an index into it.
 * Wheels answers the picker's questions from the owner's current date and passes each selection to
 * wheelStopped. There the date is changed, clamped and shown again through rebuild(), so the
 * wheels follow date_ and not the other way round.
 */
#include "kit/DatePicker.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "kit/PickerView.h"
#include "kit/PickerViewDataSource.h"
#include "kit/PickerViewDelegate.h"
#include "sys/Calendar.h"
#include "sys/Clock.h"

namespace kit {

namespace {

constexpr int kDefaultFirstYear = 1900;
constexpr int kDefaultLastYear = 2100;

std::string twoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

bool isLeapYear(int year) {
    // Century years count only when divisible by 400: 1900 has no 29 February, 2000 has one.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year)) return 29;
    // The clamp keeps the index within the table for a month outside 1 to 12.
    return kDays[std::clamp(month, 1, 12) - 1];
}

}  // namespace

// The picker's data source and delegate: one wheel per field of the mode.
class DatePicker::Wheels : public PickerViewDataSource, public PickerViewDelegate {
public:
    explicit Wheels(DatePicker& owner) : owner_(owner) {}

    int numberOfComponentsInPickerView(PickerView&) override { return int(owner_.fields().size()); }

    int numberOfRowsInComponent(PickerView&, int component) override {
        auto c = sys::Calendar::components(owner_.date_);
        switch (field(component)) {
            case Field::Year:
                // Both end years have a row: 1900 to 2100 gives 201.
                return owner_.lastYear() - owner_.firstYear() + 1;
            case Field::Month:
                return 12;
            case Field::Day:
                // Depends on the date's year and month, so the day wheel must be reloaded whenever
                // either changes.
                return daysInMonth(c.year, c.month);
            case Field::Hour:
                return 24;
            case Field::Minute:
                return 60;
        }
        return 0;
    }

    std::optional<std::string> titleForRow(PickerView&, int row, int component) override {
        switch (field(component)) {
            case Field::Year:
                return std::to_string(owner_.firstYear() + row) + "年";
            case Field::Month:
                return std::to_string(row + 1) + "月";
            case Field::Day:
                return std::to_string(row + 1) + "日";
            case Field::Hour:
            case Field::Minute:
                return twoDigits(row);
        }
        return std::nullopt;
    }

    void didSelectRow(PickerView&, int row, int component) override {
        owner_.wheelStopped(field(component), row);
    }

    Field field(int component) const { return owner_.fields()[std::size_t(component)]; }

private:
    // A plain reference: the owner must outlive any call the picker makes here.
    DatePicker& owner_;
};

DatePicker::DatePicker(const Rect& frame)
    : Control(frame),
      date_(sys::now()),
      wheels_(std::make_shared<Wheels>(*this)),
      picker_(std::make_shared<PickerView>(Rect(Point(), frame.size))) {
    setBackgroundColor(gfx::Color::whiteColor());
    picker_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    picker_->setDataSource(wheels_);
    picker_->setDelegate(wheels_);
    addSubview(picker_);
    showDate();
}

DatePicker::~DatePicker() = default;

std::vector<DatePicker::Field> DatePicker::fields() const {
    switch (mode_) {
        case DatePickerMode::Time:
            return {Field::Hour, Field::Minute};
        case DatePickerMode::Date:
            return {Field::Year, Field::Month, Field::Day};
        case DatePickerMode::DateAndTime:
            return {Field::Year, Field::Month, Field::Day, Field::Hour, Field::Minute};
    }
    return {};
}

int DatePicker::firstYear() const {
    int year = minimumDate_ ? sys::Calendar::components(*minimumDate_).year : kDefaultFirstYear;
    // Widened to the date's own year, so that showDate() never gets a negative year row. With no
    // minimum and a date in 1850, the wheel starts at 1850.
    return std::min(year, sys::Calendar::components(date_).year);
}

int DatePicker::lastYear() const {
    int year = maximumDate_ ? sys::Calendar::components(*maximumDate_).year : kDefaultLastYear;
    return std::max(year, sys::Calendar::components(date_).year);
}

double DatePicker::clamped(double date) const {
    if (maximumDate_ && date > *maximumDate_) date = *maximumDate_;
    // Tested after the maximum, so the minimum wins if the two bounds are crossed.
    if (minimumDate_ && date < *minimumDate_) date = *minimumDate_;
    return date;
}

void DatePicker::setDate(double date, bool) {
    date_ = clamped(date);
    rebuild();
}

void DatePicker::setMinimumDate(const std::optional<double>& date) {
    minimumDate_ = date;
    // Setting the date to itself pulls it within the new bound and rebuilds the wheels, whose year
    // range may have moved.
    setDate(date_);
}

void DatePicker::setMaximumDate(const std::optional<double>& date) {
    maximumDate_ = date;
    setDate(date_);
}

void DatePicker::setDatePickerMode(DatePickerMode mode) {
    mode_ = mode;
    rebuild();
}

void DatePicker::rebuild() {
    // Reloads before selecting, because the number of days or years may have changed and the rows
    // chosen next must exist.
    picker_->reloadAllComponents();
    showDate();
}

// Turns the date into one row per wheel, the reverse of wheelStopped(). With a first year of 1900,
// 7 March 2015 selects rows 115, 2 and 6.
void DatePicker::showDate() {
    auto c = sys::Calendar::components(date_);
    auto fields = this->fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        int row = 0;
        switch (fields[i]) {
            case Field::Year:
                row = c.year - firstYear();
                break;
            case Field::Month:
                row = c.month - 1;
                break;
            case Field::Day:
                row = c.day - 1;
                break;
            case Field::Hour:
                row = c.hour;
                break;
            case Field::Minute:
                row = c.minute;
                break;
        }
        picker_->selectRow(row, int(i), false);
    }
}

void DatePicker::wheelStopped(Field field, int row) {
    // An action run by the event below may release the picker; this reference holds it until the
    // method returns.
    auto keep = sharedOf(this);
    auto c = sys::Calendar::components(date_);
    switch (field) {
        case Field::Year:
            // date_ is still the old one here, so firstYear() matches the range the wheel was
            // showing when it stopped.
            c.year = firstYear() + row;
            break;
        case Field::Month:
            c.month = row + 1;
            break;
        case Field::Day:
            c.day = row + 1;
            break;
        case Field::Hour:
            c.hour = row;
            break;
        case Field::Minute:
            c.minute = row;
            break;
    }
    // Cuts the day to the length of the new month: turning 31 January 2015 to February gives 28
    // February, not a date in March.
    c.day = std::min(c.day, daysInMonth(c.year, c.month));
    auto chosen = sys::Calendar::date(c);
    double old = date_;
    // If the calendar has no moment for these fields, the old date stays and the rebuild turns the
    // wheels back to it.
    if (chosen) date_ = clamped(*chosen);
    rebuild();
    // Compared after clamping, so a turn that springs back to the same date sends nothing.
    if (date_ != old) sendActionsForControlEvents(ControlEvent::ValueChanged);
}

Size DatePicker::sizeThatFits(Size) const {
    return picker_->sizeThatFits({});
}

void DatePicker::layoutSubviews() {
    picker_->setFrame(bounds());
}

}  // namespace kit
