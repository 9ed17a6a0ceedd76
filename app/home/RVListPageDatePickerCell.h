#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "home/SelectDateDelegate.h"
#include "kit/TableViewCell.h"

namespace kit {
class Label;
}

namespace ravo {

class FiltratePickerView;
class RVHomeService;

// The filter sheet's departure-date row (interface file "RVListPageDatePickerCell"): a label
// with the date text over the month and day wheels. Each turn of a wheel makes the date text
// ("不限", "2015年7月" or "2015年7月3日   星期五"), shows it, hands it to the callback and stores it
// as the query's `goDateCondition`.
class RVListPageDatePickerCell : public kit::TableViewCell, public SelectDateDelegate {
public:
    static std::shared_ptr<RVListPageDatePickerCell> create();
    static void registerNib();
    using kit::TableViewCell::TableViewCell;
    static constexpr const char* kReuseIdentifier = "RVListPageDatePickerCell";

    std::shared_ptr<RVHomeService> service;
    std::function<void(const std::string& date)> onclik;
    std::weak_ptr<kit::Label> lblTitle;
    std::shared_ptr<FiltratePickerView> pickerView;

    // Keeps the callback, replacing an earlier one.
    void ShowWithSelect(std::function<void(const std::string& date)> select);
    void selectDateWithyearWithPickDate(const std::optional<PickerDate>& pickDate) override;
    // Shows the query's date text and builds new wheels on it (replacing the earlier ones).
    void drawRect(const kit::Rect& rect) override;

    // The date text of a chosen date.
    static std::string dateText(const std::optional<PickerDate>& pickDate);
};

}  // namespace ravo
