/*
 * Builds a bottom sheet around a wheel and answers the wheel's questions from `years`.
 * `registerNib` has to run before `create`, which loads the layout, fits it to the screen and
 * connects the wheel to the sheet. The owner then fills `years` and calls `reload`. A wheel stop
 * updates `currentYear`, and confirming passes that value to the stored block.
 */
#include "parts/RVYearPicker.h"

#include "kit/Nib.h"
#include "kit/PickerView.h"
#include "kit/Screen.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVYearPicker";

}  // namespace

void RVYearPicker::registerNib() {
    kit::Nib::registerNib(kNibName, [](const std::shared_ptr<kit::Object>&) {
        const double width = kit::Screen::bounds().width();
        auto sheet = std::make_shared<RVYearPicker>(kit::Rect(0, 0, width, kHeight));
        sheet->pickerView = std::make_shared<kit::PickerView>(wheelFrame(width));
        sheet->addButtonBarAndWheel(sheet->pickerView);
        return kit::Nib::Objects{sheet};
    });
}

std::shared_ptr<RVYearPicker> RVYearPicker::create() {
    auto sheet = kit::Nib::loadFirst<RVYearPicker>(kNibName);
    if (!sheet) return nullptr;
    sheet->fitScreenWidth();
    sheet->initData();
    return sheet;
}

void RVYearPicker::initData() {
    years.clear();
    auto self = kit::sharedOf(this);
    // The wheel gets weak references because the sheet owns it; strong ones back would keep both
    // alive.
    pickerView->setDelegate(std::weak_ptr<kit::PickerViewDelegate>(self));
    pickerView->setDataSource(std::weak_ptr<kit::PickerViewDataSource>(self));
}

void RVYearPicker::reload() {
    int row = 0;
    for (std::size_t i = 0; i < years.size(); ++i) {
        if (currentYear && years[i] == *currentYear) row = static_cast<int>(i);
    }
    pickerView->reloadAllComponents();
    // Comes after the reload so that the wheel already knows the new rows. With years 2014, 2015,
    // 2016 and `currentYear` 2015 it turns to row 1.
    pickerView->selectRow(row, 0, true);
}

std::optional<std::string> RVYearPicker::titleForRow(kit::PickerView&, int row, int) {
    if (row < 0 || static_cast<std::size_t>(row) >= years.size()) return std::nullopt;
    return years[static_cast<std::size_t>(row)] + " 年";
}

void RVYearPicker::didSelectRow(kit::PickerView&, int row, int) {
    if (row >= 0 && static_cast<std::size_t>(row) < years.size())
        currentYear = years[static_cast<std::size_t>(row)];
}

void RVYearPicker::showWithOnClickOK(OKBlock block) {
    datePickerOK = std::move(block);
    rise();
}

void RVYearPicker::onclickOk() {
    slideAwayConfirmed();
    if (datePickerOK) datePickerOK(currentYear);
}

}  // namespace ravo
