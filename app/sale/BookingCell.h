#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/TableViewCell.h"
#include "kit/WebViewDelegate.h"

namespace kit {
class IndexPath;
class Label;
class WebView;
}  // namespace kit

namespace ravo {

class RVProductDetailService;
struct ProductCost;

// One booking note, from the interface file "BookingCell": the title, and the text as an HTML
// page whose laid-out height the cell reports to the service. The cell whose report completes
// the set schedules the table's single reload 0.2 s later. A page that fails to load counts as
// measured at 0.
class BookingCell : public kit::TableViewCell, public kit::WebViewDelegate {
public:
    using Block = std::function<void()>;
    using kit::TableViewCell::TableViewCell;

    static constexpr const char* kReuseIdentifier = "Cell";
    static void registerNib();
    static std::shared_ptr<BookingCell> create();

    std::weak_ptr<kit::Label> bookingTitle;
    std::weak_ptr<kit::WebView> bookingwebDesc;
    std::weak_ptr<kit::View> headerView;
    // Set on the cell whose measure completed the set; it keeps its page from then on.
    bool isReload = false;
    std::shared_ptr<RVProductDetailService> pdDetilSerVice;
    Block ReloadBlock;

    // A flagged cell handed another row takes that row's note (its page loads once); handed
    // its own row again it keeps what it shows.
    void setDataSourceForBooking(const ProductCost& note, Block reloadBlock, const kit::IndexPath& indexPath);
    // Rows have no height before they are measured.
    static float rowOfHightForBooking(const ProductCost& note) { return 0; }
    void reloadRearsh();
    // A note's text as the page's body: line feeds become "</br>", carriage returns go.
    static std::string pageBody(const std::optional<std::string>& text);

    void webViewDidFinishLoad(kit::WebView& webView) override;
    void didFailLoadWithError(kit::WebView& webView, const net::Error& error) override;

private:
    void measured(kit::WebView& webView, double height);

    std::optional<int> shownRow_;
};

}  // namespace ravo
