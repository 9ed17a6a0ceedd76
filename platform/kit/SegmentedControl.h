#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gfx/Color.h"
#include "kit/Control.h"
#include "kit/TextAttributes.h"

namespace kit {

// Titled segments sharing the width equally, the selected one's title in the selected title
// attributes over a selection indicator stripe along its bottom edge.
//
// A tap on another segment selects it and sends ValueChanged. Decision: selecting by code
// (setSelectedSegmentIndex) sends nothing, whether or not the index changes; an index outside
// the segments is ignored. The first segment is selected at the start.
class SegmentedControl : public Control {
public:
    explicit SegmentedControl(const std::vector<std::string>& sectionTitles = {}, const Rect& frame = Rect());

    const std::vector<std::string>& sectionTitles() const { return titles_; }
    void setSectionTitles(const std::vector<std::string>& titles);
    int numberOfSegments() const { return static_cast<int>(titles_.size()); }

    int selectedSegmentIndex() const { return selected_; }
    void setSelectedSegmentIndex(int index, bool animated = false);

    const TextAttributes& titleTextAttributes() const { return titleAttributes_; }
    void setTitleTextAttributes(const TextAttributes& attributes);
    // Unset attributes are the normal ones.
    const TextAttributes& selectedTitleTextAttributes() const { return selectedAttributes_; }
    void setSelectedTitleTextAttributes(const TextAttributes& attributes);
    // The tint colour until set.
    gfx::Color selectionIndicatorColor() const { return indicatorColor_.value_or(tintColor()); }
    void setSelectionIndicatorColor(const gfx::Color& color);
    double selectionIndicatorHeight() const { return indicatorHeight_; }
    void setSelectionIndicatorHeight(double height);

    Rect rectForSegment(int index) const;
    // The segment under a point of the control, or -1.
    int segmentAtPoint(Point point) const;

    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void drawOwnContent(gfx::Canvas& canvas) const override;

private:
    std::vector<std::string> titles_;
    int selected_ = 0;
    TextAttributes titleAttributes_;
    TextAttributes selectedAttributes_;
    std::optional<gfx::Color> indicatorColor_;
    double indicatorHeight_ = 3;
};

}  // namespace kit
