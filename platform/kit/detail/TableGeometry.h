#pragma once

#include <optional>
#include <vector>

#include "kit/Geometry.h"
#include "kit/IndexPath.h"

namespace kit::detail {

struct SectionGeometry {
    double header = 0;
    double footer = 0;
    std::vector<double> rows;  // heights
    std::vector<double> tops;  // content y of each row, filled by layout()
    double top = 0;            // content y of the section header
    double height = 0;         // header + rows + footer
};

// Where a table's headers, rows and footers lie in its content, from their heights.
class TableGeometry {
public:
    std::vector<SectionGeometry> sections;
    double tableHeaderHeight = 0;
    double tableFooterHeight = 0;

    // Computes the positions from the heights.
    void layout();
    double contentHeight() const;
    int sectionCount() const { return static_cast<int>(sections.size()); }
    int rowCount(int section) const;
    bool contains(const IndexPath& indexPath) const;

    Rect rowRect(const IndexPath& indexPath, double width) const;
    Rect headerRect(int section, double width) const;
    Rect footerRect(int section, double width) const;
    Rect sectionRect(int section, double width) const;
    double tableFooterTop() const;

    // Rows that show between content y `top` and `bottom`; a row of height 0 counts when its
    // top lies within them.
    std::vector<IndexPath> rowsBetween(double top, double bottom) const;
    std::vector<int> sectionsBetween(double top, double bottom) const;
    std::optional<IndexPath> rowAt(double y) const;
};

}  // namespace kit::detail
