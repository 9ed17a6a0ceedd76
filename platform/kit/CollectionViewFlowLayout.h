#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/CollectionViewLayoutAttributes.h"
#include "kit/Geometry.h"
#include "kit/Object.h"

namespace kit {

class CollectionView;

// A vertical flow: each section is its header (the collection view's width wide), its inset
// top, its items in rows from left to right, its inset bottom and its footer. A row takes items
// while they fit the width within the section inset with at least the interitem spacing between
// them; rows stand the line spacing apart, each as high as its highest item, items centred
// vertically in it. A section without items takes no insets.
//
// Decision (horizontal placement): a full row that is not the section's last spreads its
// leftover width evenly between its items (edges on the insets); the last row starts at the
// left inset with the gap of the rows above it (the interitem spacing when it is the only row),
// so a grid's columns line up. A row of one item starts at the left inset.
//
// The delegate's answers (CollectionViewDelegateFlowLayout) win over the settings. Changing a
// setting invalidates the layout; the collection view computes it again at its next layout.
class CollectionViewFlowLayout : public Object {
public:
    const Size& itemSize() const { return itemSize_; }
    void setItemSize(const Size& size);
    double minimumLineSpacing() const { return lineSpacing_; }
    void setMinimumLineSpacing(double spacing);
    double minimumInteritemSpacing() const { return interitemSpacing_; }
    void setMinimumInteritemSpacing(double spacing);
    const Size& headerReferenceSize() const { return headerSize_; }
    void setHeaderReferenceSize(const Size& size);
    const Size& footerReferenceSize() const { return footerSize_; }
    void setFooterReferenceSize(const Size& size);
    const EdgeInsets& sectionInset() const { return sectionInset_; }
    void setSectionInset(const EdgeInsets& inset);

    void invalidateLayout() { valid_ = false; }
    bool isValid() const { return valid_; }

    // Asks the collection view's data source for the counts and its delegate for the sizes,
    // and places every element for the collection view's width.
    void prepareLayout(CollectionView& collectionView);

    Size collectionViewContentSize() const { return contentSize_; }
    int numberOfSections() const { return static_cast<int>(sections_.size()); }
    int numberOfItemsInSection(int section) const;
    // Elements whose frame meets `rect`, items of a section after its header.
    std::vector<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(const Rect& rect) const;
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
        const IndexPath& indexPath) const;
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForSupplementaryViewOfKind(
        const std::string& kind, const IndexPath& indexPath) const;

private:
    struct Section {
        std::optional<CollectionViewLayoutAttributes> header;
        std::vector<CollectionViewLayoutAttributes> items;
        std::optional<CollectionViewLayoutAttributes> footer;
    };

    Size itemSize_{50, 50};
    double lineSpacing_ = 10;
    double interitemSpacing_ = 10;
    Size headerSize_;
    Size footerSize_;
    EdgeInsets sectionInset_;
    std::vector<Section> sections_;
    Size contentSize_;
    bool valid_ = false;
};

}  // namespace kit
