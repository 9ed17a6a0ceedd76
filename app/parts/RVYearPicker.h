#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/PickerViewDataSource.h"
#include "kit/PickerViewDelegate.h"
#include "parts/BottomWheelSheet.h"

namespace kit {
class PickerView;
}

namespace ravo {

// The year sheet: a wheel of year texts ("2015 年") from the interface file "RVYearPicker", with
// the date sheet's show, cancel and confirm; confirm reports `currentYear` (none until the
// wheel stopped on a row or someone set it). The year list starts empty.
class RVYearPicker : public BottomWheelSheet,
                     public kit::PickerViewDataSource,
                     public kit::PickerViewDelegate {
public:
    using OKBlock = std::function<void(const std::optional<std::string>& year)>;

    // None without the interface file.
    static std::shared_ptr<RVYearPicker> create();
    explicit RVYearPicker(const kit::Rect& frame) : BottomWheelSheet(frame) {}

    void initData();
    // Reloads the wheel and turns it to `currentYear` (the last equal entry; the first row when
    // none is equal).
    void reload();
    void showWithOnClickOK(OKBlock block);
    void onclickOk() override;

    int numberOfComponentsInPickerView(kit::PickerView&) override { return 1; }
    int numberOfRowsInComponent(kit::PickerView&, int) override { return static_cast<int>(years.size()); }
    std::optional<std::string> titleForRow(kit::PickerView& pickerView, int row, int component) override;
    void didSelectRow(kit::PickerView& pickerView, int row, int component) override;

    std::optional<std::string> currentYear;
    std::shared_ptr<kit::PickerView> pickerView;
    OKBlock datePickerOK;
    std::vector<std::string> years;

    static void registerNib();
};

}  // namespace ravo
