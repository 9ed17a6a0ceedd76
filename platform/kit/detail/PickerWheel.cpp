/*
 * Turns one picker column by moving its bounds origin over rows laid out at fixed multiples of the
 * row height. A drag moves the origin freely; its end, or a tap on a row, goes through turnTo,
 * which tells the picker at once, centres the row and posts a delayed stop report. A counter
 * shared by drags, turns and scrollToRow makes outdated reports drop out. Each move of the origin
 * asks for a layout, which recycles the rows that left and builds those that came in.
 */
#include "kit/detail/PickerWheel.h"

#include <algorithm>
#include <cmath>

#include "kit/Label.h"
#include "kit/PanGestureRecognizer.h"
#include "kit/PickerView.h"
#include "kit/PickerViewDelegate.h"
#include "kit/ScrollView.h"
#include "kit/TapGestureRecognizer.h"
#include "sys/RunLoop.h"

namespace kit::detail {

namespace {

constexpr double kRubberBand = 0.5;
constexpr double kTitleFontSize = 21;

// A wheel turns only for a mostly vertical drag.
class VerticalPan : public PanGestureRecognizer {
protected:
    // An exact diagonal counts as vertical.
    bool shouldBeginWithTranslation(Point t) const override { return std::abs(t.y) >= std::abs(t.x); }
};

}  // namespace

PickerWheel::PickerWheel(int component)
    : component_(component),
      rowHeight_(PickerView::kDefaultRowHeight),
      pan_(std::make_shared<VerticalPan>()) {
    setClipsToBounds(true);
    pan_->addTarget([](GestureRecognizer& r) {
        // The wheel is found through the recognizer and not captured: a captured shared pointer
        // would make the wheel and its recognizer keep each other alive.
        if (auto wheel = std::dynamic_pointer_cast<PickerWheel>(r.view())) wheel->handlePan();
    });
    addGestureRecognizer(pan_);
    addGestureRecognizer(std::make_shared<TapGestureRecognizer>([](GestureRecognizer& r) {
        if (auto wheel = std::dynamic_pointer_cast<PickerWheel>(r.view()))
            wheel->handleTap(r.locationInView(wheel.get()));
    }));
}

PickerWheel::~PickerWheel() = default;

PickerView* PickerWheel::picker() const {
    return dynamic_cast<PickerView*>(superviewPointer());
}

void PickerWheel::configure(int rowCount, double rowHeight) {
    rowCount_ = std::max(0, rowCount);
    // At least one point, because the row height is a divisor below.
    rowHeight_ = std::isfinite(rowHeight) ? std::max(1.0, rowHeight) : PickerView::kDefaultRowHeight;
    // All rows are given up, since a row number may now stand for other content; their views are
    // kept for reuse.
    recycleRows([](int) { return true; });
    setNeedsLayout();
}

// The origin that puts the row in the middle: in a wheel 216 high with rows of 44, row 0 needs -86
// and row 3 needs 132 - 86 = 46.
double PickerWheel::offsetForRow(int row) const {
    return row * rowHeight_ - (bounds().height() - rowHeight_) / 2;
}

int PickerWheel::rowNearestMiddle() const {
    if (rowCount_ == 0) return 0;
    // Undoes offsetForRow and rounds: an origin of 46 gives (46 + 86) / 44 = 3. The clamp covers
    // an origin pulled past either end.
    int row = int(std::lround((bounds().y() + (bounds().height() - rowHeight_) / 2) / rowHeight_));
    return std::clamp(row, 0, rowCount_ - 1);
}

void PickerWheel::centre(int row) {
    setBounds(Rect(Point{0, offsetForRow(std::max(0, row))}, bounds().size));
}

void PickerWheel::scrollToRow(int row) {
    ++turn_;
    centre(row);
}

bool PickerWheel::isDragging() const {
    auto state = pan_->state();
    return state == GestureRecognizerState::Began || state == GestureRecognizerState::Changed;
}

void PickerWheel::handlePan() {
    auto state = pan_->state();
    if (state == GestureRecognizerState::Began) {
        // Drops a stop report still pending, so the picker is not told of a stop in the middle of
        // a drag.
        ++turn_;
        dragStart_ = bounds().y();
    }
    if (rowCount_ == 0) return;
    if (state == GestureRecognizerState::Began || state == GestureRecognizerState::Changed) {
        // Dragging down lowers the origin and brings earlier rows in. Past an end the wheel
        // follows at half speed: with the first row at -86, a target of -106 becomes -96.
        double target = dragStart_ - pan_->translationInView(nullptr).y;
        double lo = offsetForRow(0), hi = offsetForRow(rowCount_ - 1);
        if (target < lo) target = lo + (target - lo) * kRubberBand;
        if (target > hi) target = hi + (target - hi) * kRubberBand;
        setBounds(Rect(Point{0, target}, bounds().size));
    } else if (state == GestureRecognizerState::Ended || state == GestureRecognizerState::Cancelled) {
        if (bounds().y() != dragStart_) turnTo(rowNearestMiddle());
    }
}

void PickerWheel::handleTap(Point location) {
    auto* owner = picker();
    if (!owner || rowCount_ == 0) return;
    // The location already includes the origin, so it divides straight into a row. Rounding down
    // keeps a tap just above row 0 at -1, where a plain cast would make it 0.
    int row = int(std::floor(location.y / rowHeight_));
    if (row >= 0 && row < rowCount_ && row != owner->selectedRowInComponent(component_)) turnTo(row);
}

void PickerWheel::turnTo(int row) {
    auto* owner = picker();
    if (!owner) return;
    owner->wheelTurned(component_, row);
    centre(row);
    // Taken after wheelTurned, so a scrollToRow the picker makes during that call does not cancel
    // this report.
    unsigned turn = ++turn_;
    // Held weakly, so a wheel that goes away before the delay ends is not kept alive for the
    // report.
    std::weak_ptr<PickerWheel> weak = sharedOf(this);
    sys::RunLoop::main().postAfter(ScrollView::kSettleDuration, [weak, turn] {
        auto self = weak.lock();
        if (!self || self->turn_ != turn) return;
        if (auto* owner = self->picker()) owner->wheelStopped(self->component_);
    });
}

std::shared_ptr<View> PickerWheel::viewForRow(int row) const {
    auto it = shown_.find(row);
    return it == shown_.end() ? nullptr : it->second;
}

void PickerWheel::recycleRows(const std::function<bool(int row)>& gone) {
    for (auto it = shown_.begin(); it != shown_.end();) {
        if (!gone(it->first)) {
            ++it;
            continue;
        }
        // A view that has since been put under another parent is left there.
        if (it->second->superviewPointer() == this) it->second->removeFromSuperview();
        spare_.push_back(it->second);
        it = shown_.erase(it);
    }
}

std::shared_ptr<View> PickerWheel::makeRowView(int row) {
    auto* owner = picker();
    auto delegate = owner ? owner->delegate() : nullptr;
    if (!delegate) return nullptr;
    std::shared_ptr<View> reusing = spare_.empty() ? nullptr : spare_.back();
    if (auto view = delegate->viewForRow(*owner, row, component_, reusing)) {
        // The spare leaves the pool only if the delegate used it; one it declined stays for
        // another row.
        if (view == reusing) spare_.pop_back();
        return view;
    }
    auto title = delegate->titleForRow(*owner, row, component_);
    if (!title) return nullptr;
    std::shared_ptr<Label> label;
    // Only an exact Label will do, so a delegate's own subclass is not taken for a plain title.
    auto spare = std::find_if(spare_.rbegin(), spare_.rend(),
                              [](const auto& v) { return isMemberOf<Label>(v.get()); });
    if (spare != spare_.rend()) {
        label = std::static_pointer_cast<Label>(*spare);
        // The `next` before `base` is needed because a reverse iterator's base points one past the
        // element it names.
        spare_.erase(std::next(spare).base());
    } else {
        label = std::make_shared<Label>();
        label->setFont(gfx::Font::systemFont(kTitleFontSize));
        label->setTextAlignment(gfx::TextAlignment::Center);
    }
    label->setText(*title);
    return label;
}

void PickerWheel::layoutSubviews() {
    double top = bounds().minY(), bottom = bounds().maxY();
    int first = std::max(0, int(std::floor(top / rowHeight_)));
    // A row that merely touches the bottom edge is left out. With rows of 44, an origin of 46 and
    // a height of 216, the rows are 1 to 5, with row 3 in the middle.
    int last = std::min(rowCount_ - 1, int(std::ceil(bottom / rowHeight_)) - 1);
    // Comes before the new rows are made, so they can take over the views just freed.
    recycleRows([&](int row) { return row < first || row > last; });
    for (int row = first; row <= last; ++row) {
        auto view = viewForRow(row);
        if (!view) {
            view = makeRowView(row);
            // A row without a view is not remembered, so the delegate is asked again at the next
            // layout.
            if (!view) continue;
            shown_[row] = view;
        }
        view->setFrame(Rect(0, row * rowHeight_, bounds().width(), rowHeight_));
        if (view->superviewPointer() != this) addSubview(view);
    }
}

}  // namespace kit::detail
