#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "kit/View.h"

namespace kit {
class PanGestureRecognizer;
class PickerView;
}  // namespace kit

namespace kit::detail {

// One component of a PickerView: a column whose bounds origin moves its rows past the middle
// band, with views only for the rows that show. Reports turns and stops to its picker (its
// superview).
class PickerWheel : public View {
public:
    explicit PickerWheel(int component);
    ~PickerWheel() override;

    int component() const { return component_; }
    int rowCount() const { return rowCount_; }
    double rowHeight() const { return rowHeight_; }
    // New counts: the row views are asked again at the next layout.
    void configure(int rowCount, double rowHeight);
    // Puts the row in the middle band; cancels a stop report still pending.
    void scrollToRow(int row);
    // Puts the row in the middle band, leaving a pending report alone.
    void centre(int row);
    bool isDragging() const;
    std::shared_ptr<View> viewForRow(int row) const;

    void layoutSubviews() override;

protected:
    void boundsOriginChanged() override { setNeedsLayout(); }
    void boundsSizeChanged() override { setNeedsLayout(); }

private:
    PickerView* picker() const;
    double offsetForRow(int row) const;
    int rowNearestMiddle() const;
    void handlePan();
    void handleTap(Point location);
    // The user chose the row: it becomes the selection now and is reported when the wheel stops.
    void turnTo(int row);
    std::shared_ptr<View> makeRowView(int row);
    void recycleRows(const std::function<bool(int row)>& gone);

    int component_;
    int rowCount_ = 0;
    double rowHeight_ = 0;
    double dragStart_ = 0;
    unsigned turn_ = 0;  // a pending stop report goes out only while this has not moved on
    std::map<int, std::shared_ptr<View>> shown_;
    std::vector<std::shared_ptr<View>> spare_;
    std::shared_ptr<PanGestureRecognizer> pan_;
};

}  // namespace kit::detail
