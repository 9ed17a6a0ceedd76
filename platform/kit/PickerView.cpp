/*
 * Keeps one wheel per component in step with the data source and delegate, and remembers the
 * requested row for each. Layout and queries load the wheels lazily, and replacing the data source
 * or delegate marks them stale. Requested rows are stored apart from the wheels and clamped only
 * when read, so they survive reloads. Wheels report back through wheelTurned while the selection
 * changes and wheelStopped once they rest.
 */
#include "kit/PickerView.h"

#include <algorithm>

#include "gfx/Canvas.h"
#include "kit/PickerViewDataSource.h"
#include "kit/PickerViewDelegate.h"
#include "kit/detail/PickerWheel.h"

namespace kit {

namespace {

const gfx::Color kBandLine = gfx::Color::white(0.78);
const gfx::Color kVeil = gfx::Color::white(1, 0.4);

}  // namespace

PickerView::PickerView(const Rect& frame) : View(frame) {
    setClipsToBounds(true);
}

PickerView::~PickerView() = default;

void PickerView::setDataSource(const std::weak_ptr<PickerViewDataSource>& dataSource) {
    dataSource_ = dataSource;
    // Only marks the wheels stale; the next layout or query reloads them, so setting both data
    // source and delegate costs one load.
    loaded_ = false;
    setNeedsLayout();
}

void PickerView::setDelegate(const std::weak_ptr<PickerViewDelegate>& delegate) {
    delegate_ = delegate;
    loaded_ = false;
    setNeedsLayout();
}

detail::PickerWheel* PickerView::wheel(int component) const {
    if (component < 0 || component >= int(wheels_.size())) return nullptr;
    return wheels_[std::size_t(component)].get();
}

void PickerView::loadIfNeeded() {
    if (!loaded_) reloadAllComponents();
}

void PickerView::reloadAllComponents() {
    // Set before loading because loadComponent reads the selected row, which calls loadIfNeeded;
    // with the flag still false that would recurse without end.
    loaded_ = true;
    auto source = dataSource();
    int count = source ? std::max(0, source->numberOfComponentsInPickerView(*this)) : 0;
    // Surplus wheels go from the end and missing ones are appended, so a wheel that stays keeps
    // its component index.
    while (int(wheels_.size()) > count) {
        wheels_.back()->removeFromSuperview();
        wheels_.pop_back();
    }
    while (int(wheels_.size()) < count) {
        wheels_.push_back(std::make_shared<detail::PickerWheel>(int(wheels_.size())));
        addSubview(wheels_.back());
    }
    for (int c = 0; c < count; ++c) loadComponent(c);
    setNeedsLayout();
}

void PickerView::reloadComponent(int component) {
    // A single wheel can be refreshed only after a full load and if it exists; otherwise
    // everything is loaded.
    if (!loaded_ || !wheel(component)) {
        reloadAllComponents();
        return;
    }
    loadComponent(component);
    setNeedsLayout();
}

void PickerView::loadComponent(int component) {
    auto source = dataSource();
    auto d = delegate();
    int rows = source ? source->numberOfRowsInComponent(*this, component) : 0;
    auto height = d ? d->rowHeightForComponent(*this, component) : std::nullopt;
    auto* w = wheel(component);
    w->configure(rows, height.value_or(kDefaultRowHeight));
    // Configured first, because the selected row is clamped to the wheel's new row count.
    w->centre(selectedRowInComponent(component));
}

int PickerView::numberOfComponents() {
    loadIfNeeded();
    return int(wheels_.size());
}

int PickerView::numberOfRowsInComponent(int component) {
    loadIfNeeded();
    auto* w = wheel(component);
    return w ? w->rowCount() : 0;
}

Size PickerView::rowSizeForComponent(int component) {
    layoutIfNeeded();
    auto* w = wheel(component);
    return w ? Size{w->bounds().width(), w->rowHeight()} : Size{};
}

int PickerView::requestedRow(int component) const {
    return component >= 0 && component < int(requested_.size()) ? requested_[std::size_t(component)] : 0;
}

void PickerView::selectRow(int row, int component, bool) {
    if (row < 0 || component < 0) return;
    // Grows with zeros, so components not yet asked for start at row 0. The row is stored
    // unclamped, even when no wheel exists yet.
    if (component >= int(requested_.size())) requested_.resize(std::size_t(component) + 1, 0);
    requested_[std::size_t(component)] = row;
    if (auto* w = wheel(component)) w->scrollToRow(selectedRowInComponent(component));
}

int PickerView::selectedRowInComponent(int component) {
    loadIfNeeded();
    auto* w = wheel(component);
    if (!w || w->rowCount() == 0) return -1;
    // A request for row 8 on a wheel of 5 rows answers 4, while the stored 8 stays for a later
    // reload with more rows.
    return std::min(requestedRow(component), w->rowCount() - 1);
}

std::shared_ptr<View> PickerView::viewForRow(int row, int component) {
    layoutIfNeeded();
    auto* w = wheel(component);
    return w ? w->viewForRow(row) : nullptr;
}

void PickerView::wheelTurned(int component, int row) {
    if (component >= int(requested_.size())) requested_.resize(std::size_t(component) + 1, 0);
    requested_[std::size_t(component)] = row;
}

void PickerView::wheelStopped(int component) {
    // Holds the picker for the length of the call, since the delegate may release the last other
    // reference to it.
    auto keep = sharedOf(this);
    if (auto d = delegate()) d->didSelectRow(*this, selectedRowInComponent(component), component);
}

Size PickerView::sizeThatFits(Size) const {
    return {320, 216};
}

void PickerView::layoutSubviews() {
    loadIfNeeded();
    placeWheels();
}

// Widths the delegate gives are kept and the rest share what is left. At width 320 with three
// wheels, one asking for 100, the gaps take 10 and the other two get (320 - 10 - 100) / 2 = 105
// each.
void PickerView::placeWheels() {
    auto d = delegate();
    int count = int(wheels_.size());
    if (count == 0) return;
    std::vector<std::optional<double>> asked;
    double fixed = 0;
    int flexible = 0;
    for (int c = 0; c < count; ++c) {
        asked.push_back(d ? d->widthForComponent(*this, c) : std::nullopt);
        if (asked.back()) {
            fixed += std::max(0.0, *asked.back());
        } else {
            ++flexible;
        }
    }
    double width = bounds().width();
    double spacing = kComponentSpacing * (count - 1);
    double share = flexible ? std::max(0.0, (width - spacing - fixed) / flexible) : 0;
    // Centres the columns when they leave space: two fixed wheels of 100 in 320 start at (320 -
    // 200 - 5) / 2 = 57.5.
    double x = (width - fixed - share * flexible - spacing) / 2;
    for (int c = 0; c < count; ++c) {
        auto& w = wheels_[std::size_t(c)];
        double columnWidth = asked[std::size_t(c)] ? std::max(0.0, *asked[std::size_t(c)]) : share;
        w->setFrame(Rect(x, 0, columnWidth, bounds().height()));
        // Centring depends on the new frame, and a wheel under the finger is left where it is.
        if (!w->isDragging()) w->centre(selectedRowInComponent(c));
        x += columnWidth + kComponentSpacing;
    }
}

void PickerView::drawOverlay(gfx::Canvas& canvas) const {
    if (wheels_.empty()) return;
    double rowHeight = 0;
    // The band is shared by all wheels, so it takes the tallest row. At height 216 with rows of
    // 32, it runs from 92 to 124.
    for (auto& w : wheels_) rowHeight = std::max(rowHeight, w->rowHeight());
    double width = bounds().width(), height = bounds().height();
    double top = (height - rowHeight) / 2, bottom = top + rowHeight;
    canvas.fillRect(Rect(0, 0, width, top), kVeil);
    canvas.fillRect(Rect(0, bottom, width, height - bottom), kVeil);
    canvas.hairline({0, top}, {width, top}, kBandLine);
    canvas.hairline({0, bottom}, {width, bottom}, kBandLine);
}

}  // namespace kit
