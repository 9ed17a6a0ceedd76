#pragma once

#include <memory>

#include "kit/PickerViewDataSource.h"
#include "kit/PickerViewDelegate.h"
#include "shell/gallery/GalleryPage.h"

namespace kit {
class DatePicker;
class Label;
class PickerView;
class SegmentedControl;
}  // namespace kit

namespace ravo::shell {

// A segmented control, a two-wheel picker (city and nights) and a date picker, each with a
// line that says what is chosen, updated by a person's turns and taps.
class PickersPage : public GalleryPage, public kit::PickerViewDataSource, public kit::PickerViewDelegate {
public:
    PickersPage() : GalleryPage("选择器") {}

    int numberOfComponentsInPickerView(kit::PickerView& pickerView) override;
    int numberOfRowsInComponent(kit::PickerView& pickerView, int component) override;
    std::optional<std::string> titleForRow(kit::PickerView& pickerView, int row, int component) override;
    void didSelectRow(kit::PickerView& pickerView, int row, int component) override;

protected:
    void build() override;

private:
    void showChoices();

    std::shared_ptr<kit::SegmentedControl> segments_;
    std::shared_ptr<kit::PickerView> picker_;
    std::shared_ptr<kit::DatePicker> datePicker_;
    std::shared_ptr<kit::Label> segmentChoice_;
    std::shared_ptr<kit::Label> pickerChoice_;
    std::shared_ptr<kit::Label> dateChoice_;
};

}  // namespace ravo::shell
