/*
 * Offers three kinds of choice and repeats each one in a line of text below its control. build()
 * creates the controls and their lines, selects the starting rows and connects the change events.
 * Every change, from whichever control, leads to showChoices(), which reads all the controls again
 * and rewrites all the lines, so no separate copy of the choices is kept.
 */
#include "shell/gallery/PickersPage.h"

#include <algorithm>
#include <array>

#include "kit/DatePicker.h"
#include "kit/Label.h"
#include "kit/PickerView.h"
#include "kit/SegmentedControl.h"
#include "sys/DateFormatter.h"

namespace ravo::shell {

namespace {

const std::array<const char*, 8> kCities = {"上海", "北京", "广州", "深圳", "三亚", "厦门", "青岛", "天津"};
constexpr int kMostNights = 14;
constexpr int kFirstCity = 4;  // 三亚
// A number of nights, not a row. Rows start at 0 for one night, so 5 nights is row 4.
constexpr int kFirstNights = 5;
const std::vector<std::string> kKinds = {"邮轮", "跟团游", "自由行"};

std::shared_ptr<kit::Label> choiceLine() {
    auto label = std::make_shared<kit::Label>();
    label->setTextColor(gfx::Color::fromRGB255(0x3b, 0xa5, 0xcc));
    return label;
}

}  // namespace

void PickersPage::build() {
    appendCaption("分段控件");
    segments_ = std::make_shared<kit::SegmentedControl>(kKinds);
    segments_->setBackgroundColor(gfx::Color::whiteColor());
    append(segments_, 40);
    segmentChoice_ = choiceLine();
    append(segmentChoice_, 20);

    appendCaption("滚轮：出发城市与晚数");
    picker_ = std::make_shared<kit::PickerView>();
    picker_->setBackgroundColor(gfx::Color::whiteColor());
    // The page is connected before the rows are selected below, because it is the page that tells
    // the picker how many rows there are.
    picker_->setDataSource(std::weak_ptr<kit::PickerViewDataSource>(kit::sharedOf(this)));
    picker_->setDelegate(std::weak_ptr<kit::PickerViewDelegate>(kit::sharedOf(this)));
    append(picker_, 160);
    picker_->selectRow(kFirstCity, 0, false);
    picker_->selectRow(kFirstNights - 1, 1, false);
    pickerChoice_ = choiceLine();
    append(pickerChoice_, 20);

    appendCaption("日期选择");
    datePicker_ = std::make_shared<kit::DatePicker>();
    datePicker_->setBackgroundColor(gfx::Color::whiteColor());
    append(datePicker_, 160);
    dateChoice_ = choiceLine();
    append(dateChoice_, 20);

    auto weakSelf = kit::weakOf(this);
    // One weak handler serves the segments and the date picker, which the page owns. The wheels
    // report through didSelectRow() instead.
    auto changed = [weakSelf] {
        if (auto self = weakSelf.lock()) self->showChoices();
    };
    segments_->addTarget(kit::ControlEvent::ValueChanged, changed);
    datePicker_->addTarget(kit::ControlEvent::ValueChanged, changed);
    // Fills the lines for the starting choices. It touches every control and label, so it can run
    // only after all of them exist.
    showChoices();
}

void PickersPage::showChoices() {
    // The segments were made from kKinds, so the selected index finds the same text here.
    segmentChoice_->setText("已选：" + kKinds[static_cast<std::size_t>(segments_->selectedSegmentIndex())]);
    // A negative row, meaning no selection, counts as row 0: the first city and one night.
    const int city = std::max(0, picker_->selectedRowInComponent(0));
    const int nights = std::max(0, picker_->selectedRowInComponent(1)) + 1;
    pickerChoice_->setText(std::string("已选：") + kCities[static_cast<std::size_t>(city)] + " · " +
                           std::to_string(nights) + " 晚");
    dateChoice_->setText("已选：" + sys::DateFormatter::format(datePicker_->date(), "yyyy年M月d日"));
}

int PickersPage::numberOfComponentsInPickerView(kit::PickerView&) {
    return 2;
}

int PickersPage::numberOfRowsInComponent(kit::PickerView&, int component) {
    // Component 0 is the city wheel; any other is treated as nights.
    return component == 0 ? static_cast<int>(kCities.size()) : kMostNights;
}

std::optional<std::string> PickersPage::titleForRow(kit::PickerView&, int row, int component) {
    if (component == 0) return kCities[static_cast<std::size_t>(row)];
    // Must add 1 just as showChoices() does, so that the wheel and the line below it agree.
    return std::to_string(row + 1) + " 晚";
}

void PickersPage::didSelectRow(kit::PickerView&, int, int) {
    showChoices();
}

}  // namespace ravo::shell
