/*
 * Offers a day wheel in a sheet that is built in code but loaded by nib name. The builder from
 * registerNib has to be in place before initWithDate asks for a sheet; showWithOnClickOK then
 * stores the block and raises it, and onclickOk slides it away and reports the day as text.
 */
#include "parts/RVDatePicker.h"

#include "kit/DatePicker.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "sys/Clock.h"
#include "sys/DateFormatter.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVDatePicker";
// Used for both reading and writing, so a reported day can be passed back to initWithDate.
constexpr const char* kDayPattern = "yyyy-MM-dd";

}  // namespace

void RVDatePicker::registerNib() {
    kit::Nib::registerNib(kNibName, [](const std::shared_ptr<kit::Object>&) {
        const double width = kit::Screen::bounds().width();
        auto sheet = std::make_shared<RVDatePicker>(kit::Rect(0, 0, width, kHeight));
        sheet->datePicker = std::make_shared<kit::DatePicker>(wheelFrame(width));
        sheet->datePicker->setDatePickerMode(kit::DatePickerMode::Date);
        sheet->addButtonBarAndWheel(sheet->datePicker);
        return kit::Nib::Objects{sheet};
    });
}

std::shared_ptr<RVDatePicker> RVDatePicker::initWithDate(const std::string& text) {
    auto sheet = kit::Nib::loadFirst<RVDatePicker>(kNibName);
    if (!sheet) return nullptr;
    sheet->fitScreenWidth();
    const double now = sys::now();
    if (text.empty()) {
        sheet->datePicker->setDate(now);
        return sheet;
    }
    // Text that does not match the pattern falls back to the present moment.
    sheet->datePicker->setDate(sys::DateFormatter::parse(text, kDayPattern).value_or(now));
    sheet->datePicker->setMaximumDate(now);
    return sheet;
}

void RVDatePicker::showWithOnClickOK(OKBlock block) {
    datePickerOK = std::move(block);
    rise();
}

void RVDatePicker::onclickOk() {
    slideAwayConfirmed();
    const std::string day = sys::DateFormatter::format(datePicker->date(), kDayPattern);
    if (datePickerOK) datePickerOK(day);
}

}  // namespace ravo
