#pragma once

#include <string>

#include "kit/Geometry.h"
#include "kit/IndexPath.h"

namespace kit {

// Kinds of supplementary views of the flow layout.
inline constexpr const char* kCollectionElementKindSectionHeader = "SectionHeader";
inline constexpr const char* kCollectionElementKindSectionFooter = "SectionFooter";

// Where one element of a collection view lies in its content: an item (empty kind) or a
// supplementary view of a kind. The item of an index path is its `row`.
struct CollectionViewLayoutAttributes {
    IndexPath indexPath;
    std::string kind;
    Rect frame;

    bool isItem() const { return kind.empty(); }
};

}  // namespace kit
