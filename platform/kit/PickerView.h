#pragma once

#include <memory>
#include <vector>

#include "kit/View.h"

namespace kit {

class PickerViewDataSource;
class PickerViewDelegate;

namespace detail {
class PickerWheel;
}

// Spinning wheels (components) of rows, the selected row of each in the middle band.
//
// Loading: the counts, widths and row heights are asked at the first layout or query, and again
// by reloadAllComponents (everything) and reloadComponent (one wheel); only the rows that show
// get views, so a wheel of thousands of rows costs nothing more.
//
// Selection: selectRow puts the wheel on the row at once and never reports it. The row asked for
// is kept as asked, also on a wheel with fewer rows or none yet: selectedRowInComponent answers
// it clamped to the rows there are (-1 for none), and it shows again when a reload brings enough
// rows. So a row selected before a reload survives it when still in range, and a row selected
// before the rows are loaded shows once they are.
//
// Turning: dragging a wheel moves its rows with the finger; on lift it snaps to the row nearest
// the middle, which becomes the selection at once, and when it stops (ScrollView::kSettleDuration
// later on the clock) the delegate hears didSelectRow. A tap on a row above or below the middle
// turns the wheel to it, reported the same way. A selectRow in the meantime cancels the report.
class PickerView : public View {
public:
    explicit PickerView(const Rect& frame = Rect());
    ~PickerView() override;

    std::shared_ptr<PickerViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::weak_ptr<PickerViewDataSource>& dataSource);
    std::shared_ptr<PickerViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<PickerViewDelegate>& delegate);

    int numberOfComponents();
    int numberOfRowsInComponent(int component);
    Size rowSizeForComponent(int component);
    void reloadAllComponents();
    void reloadComponent(int component);

    void selectRow(int row, int component, bool animated);
    int selectedRowInComponent(int component);
    // The view showing the row now, or none.
    std::shared_ptr<View> viewForRow(int row, int component);

    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;
    void drawOverlay(gfx::Canvas& canvas) const override;

    static constexpr double kDefaultRowHeight = 32;
    static constexpr double kComponentSpacing = 5;

    // Told by its wheels.
    int requestedRow(int component) const;
    void wheelTurned(int component, int row);
    void wheelStopped(int component);

private:
    void loadIfNeeded();
    void loadComponent(int component);
    void placeWheels();
    detail::PickerWheel* wheel(int component) const;

    std::weak_ptr<PickerViewDataSource> dataSource_;
    std::weak_ptr<PickerViewDelegate> delegate_;
    std::vector<std::shared_ptr<detail::PickerWheel>> wheels_;
    std::vector<int> requested_;
    bool loaded_ = false;
};

}  // namespace kit
