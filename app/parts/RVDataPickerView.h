#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/PickerViewDataSource.h"
#include "kit/PickerViewDelegate.h"
#include "kit/View.h"

namespace kit {
class Label;
class PickerView;
class Toolbar;
}  // namespace kit

namespace ravo {

// The list sheet: a one-column wheel of texts under a blue toolbar with "取消" and "完成", 206
// points high, rising from the window's bottom edge over a dimmed backdrop. Made once by its
// screen and shown any number of times, each show with its own list and block; "完成" reports
// the current text and its row, cancel and a tap on the dimmed area report nothing.
//
// Making one turns the titles of every text-titled bar button item white, app-wide.
class RVDataPickerView : public kit::View, public kit::PickerViewDataSource, public kit::PickerViewDelegate {
public:
    using SelectBlock = std::function<void(const std::string& text, std::uint64_t row)>;

    static constexpr double kHeight = 206;

    // The frame's width sets the width of the bar, the label and the wheel.
    static std::shared_ptr<RVDataPickerView> create(const kit::Rect& frame);
    explicit RVDataPickerView(const kit::Rect& frame);

    // Shows the sheet on the window (whatever `view` is) with `list`; the row selected on the
    // wheel beforehand is the current choice. An empty list shows nothing.
    void showInView(const std::shared_ptr<kit::View>& view, const std::vector<std::string>& list,
                    SelectBlock block);
    void ClickOkButton();
    void ClickCancelButton() { dissSelfView(); }
    void tapView() { dissSelfView(); }
    void dissSelfView();

    int numberOfComponentsInPickerView(kit::PickerView&) override { return 1; }
    int numberOfRowsInComponent(kit::PickerView&, int) override { return static_cast<int>(dataList.size()); }
    std::optional<std::string> titleForRow(kit::PickerView& pickerView, int row, int component) override;
    void didSelectRow(kit::PickerView& pickerView, int row, int component) override;

    std::shared_ptr<kit::PickerView> pickerView;
    std::shared_ptr<kit::View> bgView;
    std::shared_ptr<kit::Toolbar> toolBar;
    std::weak_ptr<kit::View> superView;
    std::vector<std::string> dataList;
    std::shared_ptr<kit::Label> chooiceLabel;
    SelectBlock selectData;
    std::uint64_t selectRow = 0;

private:
    void wire();
    void choose(int row);
};

}  // namespace ravo
