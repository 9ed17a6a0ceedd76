/*
 * Shows a hotel's address and synopsis in a web view whose real height is known only after
 * loading. Until then rowsHeight gives an estimate from the plain text; when the page has loaded,
 * the cell resizes the web view and posts the height so that the table can be laid out again. The
 * page number must be set before setDataSource, which hands it to the web view as its tag.
 */
#include "sale/RVHotelDetailMsgCell.h"

#include <limits>

#include "foundation/TextHelpers.h"
#include "kit/Label.h"
#include "kit/Screen.h"
#include "kit/ScrollView.h"
#include "kit/WebView.h"
#include "model/RVHotelList.h"
#include "sale/NotePage.h"
#include "sys/Format.h"
#include "sys/NotificationCenter.h"
#include "sys/Text.h"

namespace ravo {

namespace {

std::string addressAndSynopsis(const RVHotelList& hotel) {
    return "地址:" + hotel.Address.value_or("") + "\n" + hotel.Hsynopsis.value_or("");
}

}  // namespace

RVHotelDetailMsgCell::RVHotelDetailMsgCell(kit::TableViewCellStyle style, const std::string& reuseIdentifier)
    : kit::TableViewCell(style, reuseIdentifier) {
    const double width = bounds().width();
    auto title = std::make_shared<kit::Label>(kit::Rect(5, 5, width - 5, 20));
    title->setText("酒店简介");
    title->setFont(gfx::Font::systemFont(14));
    title->setBackgroundColor(gfx::Color::clear());
    addSubview(title);
    webView = std::make_shared<kit::WebView>(kit::Rect(5, 25, width - 10, 100));
    webView->setAutoresizingMask(kit::AutoresizingMask::FlexibleWidth);
    webView->scrollView()->setBounces(false);
    addSubview(webView);
}

double RVHotelDetailMsgCell::rowsHeight(const RVHotelList& hotel) {
    const std::string text = addressAndSynopsis(hotel);
    const double height = sizeofWithFont(text, gfx::Font::systemFont(14),
                                         {kit::Screen::bounds().width() - 10, std::numeric_limits<double>::max()})
                              .height;
    // The address line always ends in a break, so there are at least two pieces. With two more
    // breaks in the synopsis there are four, which adds 20 + 20 * 3 = 80 to the measured height.
    const std::size_t pieces = sys::componentsSeparatedBy(text, "\n").size();
    return height + 20 + 20 * double(pieces - 1);
}

void RVHotelDetailMsgCell::setDataSource(const RVHotelList& hotel, const kit::IndexPath&) {
    // HTML treats a newline as a space, so breaks have to become tags to show.
    const std::string body = sys::replaceAll(addressAndSynopsis(hotel), "\n", "</br>");
    webView->setTag(pageNumber);
    // Set here and not in the constructor, where no shared pointer to the cell exists yet.
    webView->setDelegate(std::weak_ptr<kit::WebViewDelegate>(kit::sharedOf(this)));
    webView->loadHTMLString(htmlNotePage(body, 14), std::nullopt);
}

void RVHotelDetailMsgCell::webViewDidFinishLoad(kit::WebView& page) {
    const kit::Rect frame = page.frame();
    const double height = page.scrollView()->contentSize().height;
    page.setFrame(kit::Rect(frame.x(), frame.y(), frame.width(), height));
    // The tag brings back the page number stored at the fill, which tells the receiver whose
    // height this is.
    sys::NotificationCenter::defaultCenter().post(
        kReloadNotification, kit::sharedOf(this),
        HeightReport{{sys::format("%ld", page.tag()), sys::format("%lf", height)}});
}

}  // namespace ravo
