/*
 * Shows a hotel's photos in a grid that does not scroll, inside a table row. The first fill stores
 * the hotel, connects the grid to the cell and reloads it; one turn of the main loop later fitGrid
 * stretches the grid to its content. The grid's callbacks and the photo browser read the same
 * address list, rebuilt from the stored hotel on each call, so a position means the same photo in
 * all of them.
 */
#include "sale/RVHotelImageListCell.h"

#include "foundation/JsonRead.h"
#include "kit/CollectionView.h"
#include "kit/CollectionViewFlowLayout.h"
#include "kit/PhotoBrowser.h"
#include "net/URL.h"
#include "parts/RVBottomCellView.h"
#include "parts/RVTalentImageCell.h"
#include "sys/RunLoop.h"

namespace ravo {

namespace {

constexpr const char* kPhotoIdentifier = "RVTalentImageCell";

std::vector<std::string> photoAddresses(const std::optional<RVHotelList>& hotel) {
    std::vector<std::string> addresses;
    if (!hotel) return addresses;
    for (const nlohmann::json* item : jsonElements(hotel->HotelImages.get())) {
        // An entry without text stays in the list as an empty address. Dropping it would shift the
        // later photos and make the count differ from the one rowsHeight uses.
        const std::string* address = nonEmptyText(item);
        addresses.push_back(address ? *address : std::string());
    }
    return addresses;
}

}  // namespace

RVHotelImageListCell::RVHotelImageListCell(kit::TableViewCellStyle style, const std::string& reuseIdentifier)
    : kit::TableViewCell(style, reuseIdentifier) {
    auto layout = std::make_shared<kit::CollectionViewFlowLayout>();
    layout->setMinimumLineSpacing(5);
    layout->setMinimumInteritemSpacing(5);
    const kit::Rect bounds = this->bounds();
    collectionView = std::make_shared<kit::CollectionView>(kit::Rect(10, 5, bounds.width() - 20, 30), layout);
    collectionView->setAutoresizingMask(kit::AutoresizingMask::FlexibleWidth);
    collectionView->setBackgroundColor(gfx::Color::whiteColor());
    collectionView->setBounces(false);
    // The grid is made as tall as its content, so scrolling is left to the table around it.
    collectionView->setScrollEnabled(false);
    collectionView->setShowsHorizontalScrollIndicator(false);
    collectionView->setShowsVerticalScrollIndicator(false);
    collectionView->setUserInteractionEnabled(true);
    collectionView->registerClass<RVTalentImageCell>(kPhotoIdentifier);
    contentView()->addSubview(collectionView);
    bottomView = std::make_shared<RVBottomCellView>(kit::Rect(0, bounds.height() - 1, bounds.width(), 1));
    addSubview(bottomView);
}

double RVHotelImageListCell::rowsHeight(const RVHotelList& hotel) {
    const std::size_t photos = jsonElements(hotel.HotelImages.get()).size();
    // Adding 2 before the whole-number division rounds up to full rows: 7 photos give 9 / 3 = 3
    // rows and 90 * 3 + 35 = 305 points, and no photos give 35.
    return 90 * double((photos + 2) / 3) + 35;
}

void RVHotelImageListCell::setDataSource(const RVHotelList& hotel) {
    // A reused cell keeps its first hotel. This fits RVHotelListVC, where every table shows a
    // single hotel; a table mixing hotels would show the wrong photos.
    if (isReload) return;
    isReload = true;
    hotelList = hotel;
    collectionView->setDataSource(std::weak_ptr<kit::CollectionViewDataSource>(kit::sharedOf(this)));
    collectionView->setDelegate(std::weak_ptr<kit::CollectionViewDelegate>(kit::sharedOf(this)));
    collectionView->reloadData();
    // The grid knows its height once it has laid its items out.
    sys::RunLoop::main().post([weak = kit::weakOf(this)] {
        // The cell may be gone by the time the loop runs this, so it is held weakly and the step
        // is skipped.
        if (auto self = weak.lock()) self->fitGrid();
    });
}

void RVHotelImageListCell::fitGrid() {
    // The content size is read just below, so the layout has to be up to date first.
    collectionView->layoutIfNeeded();
    const kit::Rect frame = collectionView->frame();
    // Two rows of photos take 85 + 5 + 85 = 175 points, which makes the grid 190 high.
    collectionView->setFrame(
        kit::Rect(frame.x(), frame.y(), frame.width(), collectionView->contentSize().height + 15));
    const kit::Rect bounds = this->bounds();
    bottomView->setFrame(kit::Rect(0, bounds.height() - 1, bounds.width(), 1));
}

int RVHotelImageListCell::numberOfItemsInSection(kit::CollectionView&, int) {
    return int(photoAddresses(hotelList).size());
}

std::shared_ptr<kit::CollectionViewCell> RVHotelImageListCell::cellForItemAtIndexPath(
    kit::CollectionView& grid, const kit::IndexPath& indexPath) {
    auto item = grid.dequeueReusableCellWithReuseIdentifier(kPhotoIdentifier, indexPath);
    const auto addresses = photoAddresses(hotelList);
    // An item of another type, or a row past the end of the list, is returned unfilled.
    if (auto photo = std::dynamic_pointer_cast<RVTalentImageCell>(item);
        photo && std::size_t(indexPath.row) < addresses.size())
        photo->setDataSource(addresses[std::size_t(indexPath.row)]);
    return item;
}

std::optional<kit::Size> RVHotelImageListCell::sizeForItemAtIndexPath(kit::CollectionView&,
                                                                      kit::CollectionViewFlowLayout&,
                                                                      const kit::IndexPath&) {
    // Three items and the two gaps of 5 between them need 280 points of the grid's width, which is
    // 20 less than the cell's.
    return kit::Size{90, 85};
}

void RVHotelImageListCell::didSelectItemAtIndexPath(kit::CollectionView&, const kit::IndexPath& indexPath) {
    std::vector<std::optional<net::URL>> photos;
    // One entry is added for every address, even one that gives no URL, so the tapped row can
    // serve directly as the index into the browser's photos.
    for (const auto& address : photoAddresses(hotelList)) photos.push_back(net::URL::fromString(address));
    auto browser = std::make_shared<kit::PhotoBrowser>();
    browser->setPhotos(photos);
    browser->setCurrentPhotoIndex(indexPath.row);
    browser->show();
}

}  // namespace ravo
