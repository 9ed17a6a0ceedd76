/*
 * Lets a collection view's delegate override layout settings section by section, and sizes item by
 * item. prepareLayout finds this interface with a dynamic cast, so a delegate without it leaves
 * the layout's own settings in force. Answers are asked for again whenever the layout is
 * recomputed and are not followed in between.
 */
#pragma once

#include <optional>

#include "kit/CollectionViewDelegate.h"
#include "kit/Geometry.h"

namespace kit {

class CollectionViewFlowLayout;

// The flow layout's questions to the collection view's delegate; none means the layout's own
// setting.
class CollectionViewDelegateFlowLayout : public CollectionViewDelegate {
public:
    // A negative or non-finite width or height is taken as 0.
    virtual std::optional<Size> sizeForItemAtIndexPath(CollectionView& collectionView,
                                                       CollectionViewFlowLayout& layout,
                                                       const IndexPath& indexPath) {
        return std::nullopt;
    }
    // Not asked for a section without items, and neither are the two spacings below.
    virtual std::optional<EdgeInsets> insetForSectionAtIndex(CollectionView& collectionView,
                                                             CollectionViewFlowLayout& layout, int section) {
        return std::nullopt;
    }
    virtual std::optional<double> minimumLineSpacingForSectionAtIndex(CollectionView& collectionView,
                                                                      CollectionViewFlowLayout& layout,
                                                                      int section) {
        return std::nullopt;
    }
    virtual std::optional<double> minimumInteritemSpacingForSectionAtIndex(CollectionView& collectionView,
                                                                           CollectionViewFlowLayout& layout,
                                                                           int section) {
        return std::nullopt;
    }
    // The height alone counts, as a header spans the full width. A height of 0 suppresses the
    // header even when the layout has a default one, whereas nullopt falls back to that default.
    virtual std::optional<Size> referenceSizeForHeaderInSection(CollectionView& collectionView,
                                                                CollectionViewFlowLayout& layout,
                                                                int section) {
        return std::nullopt;
    }
    virtual std::optional<Size> referenceSizeForFooterInSection(CollectionView& collectionView,
                                                                CollectionViewFlowLayout& layout,
                                                                int section) {
        return std::nullopt;
    }
};

}  // namespace kit
