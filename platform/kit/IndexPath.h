#pragma once

#include <compare>

namespace kit {

// A row in a section (fields in that order: section first, then row).
struct IndexPath {
    int section = 0;
    int row = 0;

    static IndexPath forRow(int row, int section) { return IndexPath{section, row}; }
    auto operator<=>(const IndexPath&) const = default;
};

}  // namespace kit
