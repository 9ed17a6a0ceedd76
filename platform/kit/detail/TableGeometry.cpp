/*
 * Stacks a table's headers, rows and footers down one axis, then answers where each lies and which
 * of them cross a band of content. layout() must run after any change to the heights, sections or
 * rows: the queries read the positions it stored and never recompute them, and a row added since
 * then has no entry in `tops`. The band queries stop early, so they rely on tops that never
 * decrease, which holds while heights are not negative.
 */
#include "kit/detail/TableGeometry.h"

#include <algorithm>

namespace kit::detail {

void TableGeometry::layout() {
    double y = tableHeaderHeight;
    for (auto& section : sections) {
        // With a table header of 10, a section header of 20, two rows of 40 and a footer of 5, the
        // section's top is 10, its row tops are 30 and 70 and its height is 105, so the next
        // section starts at 115.
        section.top = y;
        y += section.header;
        section.tops.resize(section.rows.size());
        for (std::size_t i = 0; i < section.rows.size(); ++i) {
            section.tops[i] = y;
            y += section.rows[i];
        }
        y += section.footer;
        section.height = y - section.top;
    }
}

double TableGeometry::tableFooterTop() const {
    if (sections.empty()) return tableHeaderHeight;
    return sections.back().top + sections.back().height;
}

double TableGeometry::contentHeight() const {
    return tableFooterTop() + tableFooterHeight;
}

int TableGeometry::rowCount(int section) const {
    if (section < 0 || section >= sectionCount()) return 0;
    return static_cast<int>(sections[std::size_t(section)].rows.size());
}

bool TableGeometry::contains(const IndexPath& ip) const {
    return ip.row >= 0 && ip.row < rowCount(ip.section);
}

Rect TableGeometry::rowRect(const IndexPath& ip, double width) const {
    if (!contains(ip)) return Rect();
    const auto& s = sections[std::size_t(ip.section)];
    return Rect(0, s.tops[std::size_t(ip.row)], width, s.rows[std::size_t(ip.row)]);
}

Rect TableGeometry::headerRect(int section, double width) const {
    if (section < 0 || section >= sectionCount()) return Rect();
    const auto& s = sections[std::size_t(section)];
    return Rect(0, s.top, width, s.header);
}

Rect TableGeometry::footerRect(int section, double width) const {
    if (section < 0 || section >= sectionCount()) return Rect();
    const auto& s = sections[std::size_t(section)];
    // No footer position is stored, so it is counted back from the section's bottom.
    return Rect(0, s.top + s.height - s.footer, width, s.footer);
}

Rect TableGeometry::sectionRect(int section, double width) const {
    if (section < 0 || section >= sectionCount()) return Rect();
    const auto& s = sections[std::size_t(section)];
    return Rect(0, s.top, width, s.height);
}

std::vector<IndexPath> TableGeometry::rowsBetween(double top, double bottom) const {
    std::vector<IndexPath> out;
    for (int si = 0; si < sectionCount(); ++si) {
        const auto& s = sections[std::size_t(si)];
        if (s.top > bottom) break;
        if (s.top + s.height < top || s.rows.empty()) continue;
        // Binary search for the last row whose top is not beyond `top`. If the band starts above
        // the first row, for instance in the section header, the scan begins at row 0.
        auto it = std::upper_bound(s.tops.begin(), s.tops.end(), top);
        std::size_t i = it == s.tops.begin() ? 0 : std::size_t(it - s.tops.begin()) - 1;
        // Rows of no height share their top with the row after them: start at the first of them.
        while (i > 0 && s.tops[i - 1] >= top && s.rows[i - 1] == 0) --i;
        for (; i < s.rows.size(); ++i) {
            double t = s.tops[i], h = s.rows[i];
            if (t > bottom) break;
            // A row with height must overlap the band, not just touch it: for a band from 50 to
            // 72, a row at 28 of height 44 shows, while one starting at 72 does not.
            bool shows = h > 0 ? (t < bottom && t + h > top) : (t >= top && t <= bottom);
            if (shows) out.push_back({si, int(i)});
        }
    }
    return out;
}

std::vector<int> TableGeometry::sectionsBetween(double top, double bottom) const {
    std::vector<int> out;
    for (int si = 0; si < sectionCount(); ++si) {
        const auto& s = sections[std::size_t(si)];
        if (s.top > bottom) break;
        // Both edges count here, so a section that only touches the band is listed, as is one
        // without rows.
        if (s.top + s.height >= top) out.push_back(si);
    }
    return out;
}

std::optional<IndexPath> TableGeometry::rowAt(double y) const {
    for (const auto& ip : rowsBetween(y, y)) {
        Rect r = rowRect(ip, 1);
        if (r.height() > 0 && y >= r.minY() && y < r.maxY()) return ip;
    }
    return std::nullopt;
}

}  // namespace kit::detail
