/*
 * Draws equally wide titles with a stripe under the selected one, and turns a lifted touch into a
 * selection. Drawing uses rectForSegment and touches use segmentAtPoint; both divide the width by
 * the number of titles, so they have to change together. The setters store a value and ask for a
 * redraw, and only a touch sends ValueChanged.
 */
#include "kit/SegmentedControl.h"

#include <algorithm>
#include <cmath>

#include "gfx/Canvas.h"
#include "gfx/TextLayout.h"
#include "kit/Touch.h"

namespace kit {

namespace {

constexpr double kDefaultFontSize = 16;

}  // namespace

SegmentedControl::SegmentedControl(const std::vector<std::string>& sectionTitles, const Rect& frame)
    : Control(frame), titles_(sectionTitles) {
    setBackgroundColor(gfx::Color::whiteColor());
}

void SegmentedControl::setSectionTitles(const std::vector<std::string>& titles) {
    titles_ = titles;
    // With fewer titles the selection moves to the last one: index 2 becomes 1 when two remain. An
    // empty list gives the range 0 to 0, so the index is 0 with no segment behind it.
    selected_ = std::clamp(selected_, 0, std::max(0, numberOfSegments() - 1));
    setNeedsDisplay();
}

void SegmentedControl::setSelectedSegmentIndex(int index, bool) {
    if (index < 0 || index >= numberOfSegments()) return;
    selected_ = index;
    setNeedsDisplay();
}

void SegmentedControl::setTitleTextAttributes(const TextAttributes& attributes) {
    titleAttributes_ = attributes;
    setNeedsDisplay();
}

void SegmentedControl::setSelectedTitleTextAttributes(const TextAttributes& attributes) {
    selectedAttributes_ = attributes;
    setNeedsDisplay();
}

void SegmentedControl::setSelectionIndicatorColor(const gfx::Color& color) {
    indicatorColor_ = color;
    setNeedsDisplay();
}

void SegmentedControl::setSelectionIndicatorHeight(double height) {
    // A negative height becomes 0, which draws no stripe.
    indicatorHeight_ = std::max(0.0, height);
    setNeedsDisplay();
}

Rect SegmentedControl::rectForSegment(int index) const {
    // Also keeps the division below from having zero segments.
    if (index < 0 || index >= numberOfSegments()) return Rect();
    double width = bounds().width() / numberOfSegments();
    return Rect(index * width, 0, width, bounds().height());
}

int SegmentedControl::segmentAtPoint(Point point) const {
    if (titles_.empty() || !bounds().contains(point)) return -1;
    // With three segments over 300 points, x = 250 gives floor(2.5) = 2. The clamp below catches a
    // quotient that rounding pushes up to the segment count.
    int index = int(std::floor(point.x / (bounds().width() / numberOfSegments())));
    return std::clamp(index, 0, numberOfSegments() - 1);
}

void SegmentedControl::touchesEnded(const TouchSet& touches, const Event& event) {
    // The base class or a ValueChanged handler may release the control while this method is still
    // running.
    auto keep = sharedOf(this);
    Control::touchesEnded(touches, event);
    if (touches.empty()) return;
    // The place where the first touch lifts decides, not where it began.
    int index = segmentAtPoint(touches.front()->locationInView(this));
    if (index < 0 || index == selected_) return;
    // Stored before the event goes out, so that handlers read the new index.
    selected_ = index;
    setNeedsDisplay();
    sendActionsForControlEvents(ControlEvent::ValueChanged);
}

void SegmentedControl::drawOwnContent(gfx::Canvas& canvas) const {
    TextAttributes normal;
    normal.font = gfx::Font::systemFont(kDefaultFontSize);
    normal.foregroundColor = gfx::Color::black();
    // The defaults come first so that font and colour are set when they are dereferenced below;
    // the selected attributes then build on the normal ones.
    normal = normal.merged(titleAttributes_);
    TextAttributes selected = normal.merged(selectedAttributes_);
    for (int i = 0; i < numberOfSegments(); ++i) {
        const TextAttributes& attributes = i == selected_ ? selected : normal;
        gfx::TextStyle style;
        style.font = *attributes.font;
        style.alignment = gfx::TextAlignment::Center;
        Rect segment = rectForSegment(i);
        const std::string& title = titles_[std::size_t(i)];
        // The measured height centres the title: 20 points in a 44 point segment start at y = 12.
        double height = gfx::TextLayout::measure(title, style, {segment.width(), 0}).height;
        canvas.drawText(title, Rect(segment.x(), (segment.height() - height) / 2, segment.width(), height),
                        style, *attributes.foregroundColor);
    }
    if (selected_ >= 0 && selected_ < numberOfSegments() && indicatorHeight_ > 0) {
        Rect segment = rectForSegment(selected_);
        canvas.fillRect(
            Rect(segment.x(), segment.maxY() - indicatorHeight_, segment.width(), indicatorHeight_),
            selectionIndicatorColor());
    }
}

}  // namespace kit
