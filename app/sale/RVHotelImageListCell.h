/*
 * Declares a table row that acts as data source and delegate of its own photo grid. The cell must
 * already be owned by a shared pointer when it is filled, since the fill hands the grid weak
 * pointers to it.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "kit/CollectionViewDataSource.h"
#include "kit/CollectionViewDelegateFlowLayout.h"
#include "kit/TableViewCell.h"
#include "model/RVHotelList.h"

namespace kit {
class CollectionView;
}

namespace ravo {

class RVBottomCellView;

// A hotel's photos, three to a row (90 x 85 points each); a tapped photo opens the full-screen
// browser on it. Filled once: later fills change nothing.
class RVHotelImageListCell : public kit::TableViewCell,
                             public kit::CollectionViewDataSource,
                             public kit::CollectionViewDelegateFlowLayout {
public:
    // Creates the grid with a provisional height of 30; its real height is set after the first
    // fill.
    RVHotelImageListCell(kit::TableViewCellStyle style, const std::string& reuseIdentifier);

    static constexpr const char* kReuseIdentifier = "RVHotelImageListCell";

    std::shared_ptr<kit::CollectionView> collectionView;
    // A copy kept for the grid's callbacks, which run after the fill has returned. Until the first
    // fill it is empty and the grid has no items.
    std::optional<RVHotelList> hotelList;
    std::shared_ptr<RVBottomCellView> bottomView;
    // Set by the first fill and not reset by the cell; while it is true, setDataSource returns at
    // once.
    bool isReload = false;

    void setDataSource(const RVHotelList& hotel);
    // 90 a row of photos + 35.
    static double rowsHeight(const RVHotelList& hotel);

    int numberOfItemsInSection(kit::CollectionView& collectionView, int section) override;
    std::shared_ptr<kit::CollectionViewCell> cellForItemAtIndexPath(kit::CollectionView& collectionView,
                                                                    const kit::IndexPath& indexPath) override;
    std::optional<kit::Size> sizeForItemAtIndexPath(kit::CollectionView& collectionView,
                                                    kit::CollectionViewFlowLayout& layout,
                                                    const kit::IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(kit::CollectionView& collectionView, const kit::IndexPath& indexPath) override;

private:
    // Resizes the grid to its laid-out content and moves the bottom rule to the cell's lower edge.
    void fitGrid();
};

}  // namespace ravo
