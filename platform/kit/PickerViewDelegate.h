#pragma once

#include <memory>
#include <optional>
#include <string>

namespace kit {

class PickerView;
class View;

// Optional answers are std::optional or null: none means the wheel's default (an equal share of
// the width, PickerView::kDefaultRowHeight, a label of the row's title).
class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    virtual std::optional<double> widthForComponent(PickerView& pickerView, int component) {
        return std::nullopt;
    }
    virtual std::optional<double> rowHeightForComponent(PickerView& pickerView, int component) {
        return std::nullopt;
    }
    virtual std::optional<std::string> titleForRow(PickerView& pickerView, int row, int component) {
        return std::nullopt;
    }
    // A view showing the row (sized to it by the wheel), or none for a title; `reusingView` is a
    // view the wheel no longer shows, or none.
    virtual std::shared_ptr<View> viewForRow(PickerView& pickerView, int row, int component,
                                             const std::shared_ptr<View>& reusingView) {
        return nullptr;
    }
    // A wheel the user turned has stopped on the row.
    virtual void didSelectRow(PickerView& pickerView, int row, int component) {}
};

}  // namespace kit
