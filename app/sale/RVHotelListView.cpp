/*
 * Lays out a hotel page in code, registers that builder under a name and fills a loaded page from
 * a hotel record. registerNib() has to run before load() for the page to have its photo, labels
 * and stars. The view tree holds those parts and the members only point at them weakly, so
 * setDataSource() locks each one and passes over what a bare page lacks.
 */
#include "sale/RVHotelListView.h"

#include <algorithm>

#include "foundation/JsonRead.h"
#include "kit/Label.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "model/RVHotelList.h"
#include "parts/RVBaseImageView.h"
#include "sale/RVStarView.h"
#include "sys/NumberScan.h"

namespace ravo {

void RVHotelListView::registerNib() {
    kit::Nib::registerNib("RVHotelListView", [](const std::shared_ptr<kit::Object>&) {
        const double width = kit::Screen::bounds().width();
        auto page = std::make_shared<RVHotelListView>(kit::Rect(0, 0, width, 120));
        page->setBackgroundColor(gfx::Color::whiteColor());
        auto photo = std::make_shared<RVBaseImageView>(kit::Rect(10, 10, 130, 100));
        page->addSubview(photo);
        page->imageView = photo;
        // Starts 20 points right of the photo's edge at 140 and ends 10 points short of the page's
        // right edge: on a width of 320 it is 160 wide.
        auto name = std::make_shared<kit::Label>(kit::Rect(150, 12, width - 160, 40));
        name->setFont(gfx::Font::systemFont(15));
        name->setNumberOfLines(2);
        page->addSubview(name);
        page->hotelNameLabel = name;
        auto room = std::make_shared<kit::Label>(kit::Rect(150, 56, width - 160, 18));
        room->setFont(gfx::Font::systemFont(13));
        room->setTextColor(gfx::Color::fromRGB255(0x99, 0x99, 0x99));
        page->addSubview(room);
        page->homeDetaiLabel = room;
        auto stars = std::make_shared<RVStarView>(kit::Rect(150, 78, 100, 24));
        page->addSubview(stars);
        page->startView = stars;
        return kit::Nib::Objects{page};
    });
}

std::shared_ptr<RVHotelListView> RVHotelListView::load() {
    if (auto page = kit::Nib::loadFirst<RVHotelListView>("RVHotelListView")) return page;
    return std::make_shared<RVHotelListView>();
}

void RVHotelListView::setDataSource(const RVHotelList& hotel) {
    const auto photos = jsonElements(hotel.HotelImages.get());
    if (auto photo = imageView.lock(); photo && !photos.empty()) {
        // Just the first photo counts; when it has no usable address the image view keeps what it
        // showed.
        const std::string* address = nonEmptyText(photos.front());
        if (address) photo->setImageWithUrlStr(*address);
    }
    if (auto label = hotelNameLabel.lock()) label->setText(hotel.Hname.value_or(""));
    if (auto label = homeDetaiLabel.lock()) label->setText(hotel.Rname.value_or(""));
    // Star is text. The lower bound of 0 matters because the index is unsigned: "-1" gives 0
    // instead of wrapping to a huge number.
    if (auto stars = startView.lock()) stars->setIndex(std::uint64_t(std::max(0, sys::intValue(hotel.Star.value_or("")))));
}

}  // namespace ravo
