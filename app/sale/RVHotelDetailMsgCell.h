#pragma once

#include <map>
#include <memory>
#include <string>

#include "kit/TableViewCell.h"
#include "kit/WebViewDelegate.h"

namespace kit {
class IndexPath;
class WebView;
}  // namespace kit

namespace ravo {

struct RVHotelList;

// A hotel's address and description as an HTML page. Once the page is laid out the cell posts
// "ReloadSelfTravel" with its page number ("%ld") mapped to the page's height ("%lf").
class RVHotelDetailMsgCell : public kit::TableViewCell, public kit::WebViewDelegate {
public:
    using HeightReport = std::map<std::string, std::string>;

    RVHotelDetailMsgCell(kit::TableViewCellStyle style, const std::string& reuseIdentifier);

    static constexpr const char* kReuseIdentifier = "RVHotelDetailMsgCell";
    static constexpr const char* kReloadNotification = "ReloadSelfTravel";

    std::shared_ptr<kit::WebView> webView;
    // The page (hotel position + 1) of the table showing the cell, set before each fill.
    long pageNumber = 0;

    void setDataSource(const RVHotelList& hotel, const kit::IndexPath& indexPath);
    // The text "地址:...\n..." in 14 points within the screen less 10, + 20 a line break + 20.
    static double rowsHeight(const RVHotelList& hotel);

    void webViewDidFinishLoad(kit::WebView& webView) override;
};

}  // namespace ravo
