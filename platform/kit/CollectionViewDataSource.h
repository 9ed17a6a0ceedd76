#pragma once

#include <memory>
#include <string>

#include "kit/IndexPath.h"

namespace kit {

class CollectionReusableView;
class CollectionView;
class CollectionViewCell;

// Item `row` of a section is the item of the index path.
class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSectionsInCollectionView(CollectionView& collectionView) { return 1; }
    virtual int numberOfItemsInSection(CollectionView& collectionView, int section) = 0;
    virtual std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& collectionView,
                                                                       const IndexPath& indexPath) = 0;
    // Asked for every supplementary element the layout places (headers of a non-zero size).
    virtual std::shared_ptr<CollectionReusableView> viewForSupplementaryElementOfKind(
        CollectionView& collectionView, const std::string& kind, const IndexPath& indexPath) {
        return nullptr;
    }
};

}  // namespace kit
