#pragma once

#include <functional>
#include <memory>
#include <string>

#include "parts/BottomWheelSheet.h"

namespace kit {
class DatePicker;
}

namespace ravo {

// The date sheet: a day wheel built from the interface file "RVDatePicker", reporting the
// confirmed day as "yyyy-MM-dd" (device locale and time zone). Made for one use; from its show
// on, its backdrop on the app's window holds it.
class RVDatePicker : public BottomWheelSheet {
public:
    using OKBlock = std::function<void(const std::string& day)>;

    // The sheet with its wheel on the day `text` names and no day after today selectable; with
    // an empty text, on today and with no upper bound. A non-empty text that is no
    // "yyyy-MM-dd" day opens on today, bounded as a day would be. None without the interface file.
    static std::shared_ptr<RVDatePicker> initWithDate(const std::string& text);
    explicit RVDatePicker(const kit::Rect& frame) : BottomWheelSheet(frame) {}

    void showWithOnClickOK(OKBlock block);
    void onclickOk() override;

    OKBlock datePickerOK;
    std::shared_ptr<kit::DatePicker> datePicker;

    static void registerNib();
};

}  // namespace ravo
