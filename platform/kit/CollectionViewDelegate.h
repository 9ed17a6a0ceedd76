/*
 * Extends the scroll view delegate with two optional selection callbacks, sent by cellTapped and
 * not by a direct deselectItemAtIndexPath.
 */
#pragma once

#include "kit/IndexPath.h"
#include "kit/ScrollViewDelegate.h"

namespace kit {

class CollectionView;

class CollectionViewDelegate : public ScrollViewDelegate {
public:
    virtual void didSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {}
    virtual void didDeselectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {}
};

}  // namespace kit
