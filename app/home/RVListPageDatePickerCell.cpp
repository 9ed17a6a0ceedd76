/*
 * Turns wheel choices into the date text that the query stores. Drawing reads the stored text,
 * puts it in the label and builds the wheels from it with this cell as their delegate; a turn then
 * comes back as a date, is formatted, and goes to the label, the callback and the query in that
 * order. The text is thus both what the user sees and the form in which the choice is kept.
 */
#include "home/RVListPageDatePickerCell.h"

#include "api/RVHomeService.h"
#include "home/FiltratePickerView.h"
#include "kit/Label.h"
#include "kit/Nib.h"
#include "sys/Format.h"
#include "sys/NumberScan.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVListPageDatePickerCell";
constexpr double kRowHeight = 265;
constexpr double kLabelHeight = 70;

}  // namespace

void RVListPageDatePickerCell::registerNib() {
    kit::Nib::registerNib(kNibName, [](const std::shared_ptr<kit::Object>&) {
        auto cell =
            std::make_shared<RVListPageDatePickerCell>(kit::Rect(0, 0, 265, kRowHeight), kReuseIdentifier);
        auto label = std::make_shared<kit::Label>(kit::Rect(15, 20, 235, 30));
        label->setFont(gfx::Font::boldSystemFont(15));
        label->setTextColor(gfx::Color::fromRGB255(0x3b, 0xa5, 0xcc));
        label->setTextAlignment(gfx::TextAlignment::Center);
        label->setAutoresizingMask(kit::AutoresizingMask::FlexibleWidth);
        cell->contentView()->addSubview(label);
        cell->lblTitle = label;
        return kit::Nib::Objects{cell};
    });
}

std::shared_ptr<RVListPageDatePickerCell> RVListPageDatePickerCell::create() {
    // The fallback cell has no title label, so `lblTitle` may be empty and is locked before each
    // use.
    if (auto cell = kit::Nib::loadFirst<RVListPageDatePickerCell>(kNibName)) return cell;
    return std::make_shared<RVListPageDatePickerCell>(kit::TableViewCellStyle::Default, kReuseIdentifier);
}

void RVListPageDatePickerCell::ShowWithSelect(std::function<void(const std::string& date)> select) {
    onclik = std::move(select);
}

std::string RVListPageDatePickerCell::dateText(const std::optional<PickerDate>& pickDate) {
    // A missing date and one without a week index both count as no limit.
    if (!pickDate || pickDate->weekIndex == sys::kUnsignedNotGiven) return "不限";
    const auto year = static_cast<unsigned long>(pickDate->year);
    const auto month = static_cast<unsigned long>(pickDate->month);
    // Day 0 stands for the whole month: 2015, 7, 0 gives "2015年7月".
    if (year != 0 && month != 0 && pickDate->day == 0) return sys::format("%lu年%lu月", year, month);
    // An index of 7 or more gives an empty weekday name instead of reading past the list.
    const std::string weekDay = pickDate->weekIndex < 7 ? weekList()[pickDate->weekIndex] : std::string();
    return sys::format("%lu年%lu月%lu日   %s", year, month, static_cast<unsigned long>(pickDate->day),
                       weekDay.c_str());
}

void RVListPageDatePickerCell::selectDateWithyearWithPickDate(const std::optional<PickerDate>& pickDate) {
    const std::string text = dateText(pickDate);
    if (auto label = lblTitle.lock()) label->setText(text);
    if (onclik) onclik(text);
    if (service) service->listPageModel.goDateCondition = text;
}

void RVListPageDatePickerCell::drawRect(const kit::Rect& rect) {
    const auto& date = service ? service->listPageModel.goDateCondition : std::optional<std::string>();
    if (auto label = lblTitle.lock()) label->setText(date && !date->empty() ? *date : "不限");
    // Drawing can happen repeatedly; without this the old wheels would stay under the new ones.
    if (pickerView) pickerView->removeFromSuperview();
    pickerView = FiltratePickerView::initWithDateStr(date, kit::Rect(0, 0, rect.width(), rect.height()));
    // Moved below the title, which ends at 20 + 30 = 50 in the registered layout.
    pickerView->setFrame(kit::Rect(0, kLabelHeight, rect.width(), rect.height()));
    // The cell owns the wheels, so their link back is weak to avoid a cycle.
    pickerView->delegate = std::weak_ptr<SelectDateDelegate>(kit::sharedOf(this));
    contentView()->addSubview(pickerView);
}

}  // namespace ravo
