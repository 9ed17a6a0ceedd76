/*
 * Shows one booking note in a web view and finds the height its row needs once the page has
 * loaded. Each cell writes its height into a map on the shared service, keyed by row, and the
 * report that makes the map as large as the note list triggers one table reload. The service must
 * therefore be the same object for all cells of the table and hold both collections before pages
 * finish; otherwise heights are not recorded.
 */
#include "sale/BookingCell.h"

#include "api/RVProductDetailService.h"
#include "foundation/ColorHelpers.h"
#include "kit/IndexPath.h"
#include "kit/Label.h"
#include "kit/Screen.h"
#include "kit/ScrollView.h"
#include "kit/WebView.h"
#include "sale/CellNib.h"
#include "sale/NotePage.h"
#include "sys/Format.h"
#include "sys/RunLoop.h"
#include "sys/Text.h"

namespace ravo {

namespace {

constexpr double kReloadDelay = 0.2;

// The content view owns the subviews; the cell's own members only point at them weakly.
std::shared_ptr<BookingCell> buildCell() {
    const double width = kit::Screen::bounds().width();
    auto cell = std::make_shared<BookingCell>(kit::Rect(0, 0, width, 60), BookingCell::kReuseIdentifier);
    auto band = std::make_shared<kit::View>(kit::Rect(0, 0, width, 10));
    cell->contentView()->addSubview(band);
    cell->headerView = band;
    auto title = std::make_shared<kit::Label>(kit::Rect(10, 10, width - 20, 30));
    title->setFont(gfx::Font::systemFont(15));
    cell->contentView()->addSubview(title);
    cell->bookingTitle = title;
    // The height of 10 is a placeholder until measured sets the real one.
    auto page = std::make_shared<kit::WebView>(kit::Rect(10, 40, width - 20, 10));
    cell->contentView()->addSubview(page);
    cell->bookingwebDesc = page;
    return cell;
}

}  // namespace

void BookingCell::registerNib() {
    registerCellNib<BookingCell>("BookingCell", buildCell);
}

std::shared_ptr<BookingCell> BookingCell::create() {
    return loadCell<BookingCell>("BookingCell");
}

void BookingCell::setDataSourceForBooking(const ProductCost& note, Block reloadBlock,
                                          const kit::IndexPath& indexPath) {
    if (auto band = headerView.lock()) band->setBackgroundColor(ColorRGBWithString("#f5f5f5"));
    // After the reload the flagged cell is asked for its row again. Returning here keeps its page
    // from loading and being measured a second time.
    if (isReload && shownRow_ == indexPath.row) return;
    shownRow_ = indexPath.row;
    ReloadBlock = std::move(reloadBlock);
    auto page = bookingwebDesc.lock();
    if (!page) return;
    const auto& scroller = page->scrollView();
    scroller->setShowsHorizontalScrollIndicator(false);
    scroller->setShowsVerticalScrollIndicator(false);
    scroller->setBounces(false);
    scroller->setPagingEnabled(true);
    page->setDelegate(std::weak_ptr<kit::WebViewDelegate>(kit::sharedOf(this)));
    // One is added so that row 0 does not share the tag 0; measured takes it off again, so row 0
    // has tag 1 and key "0".
    page->setTag(indexPath.row + 1);
    if (auto title = bookingTitle.lock()) title->setText(note.CostTitle);
    page->loadHTMLString(htmlNotePage(pageBody(note.CostDesc), 12), std::nullopt);
}

std::string BookingCell::pageBody(const std::optional<std::string>& text) {
    // A Windows line end gives one break, not two: "a\r\nb" becomes "a</br>b".
    return sys::replaceAll(sys::replaceAll(text.value_or(""), "\n", "</br>"), "\r", "");
}

void BookingCell::reloadRearsh() {
    if (ReloadBlock) ReloadBlock();
}

void BookingCell::webViewDidFinishLoad(kit::WebView& webView) {
    measured(webView, webView.scrollView()->contentSize().height);
}

void BookingCell::didFailLoadWithError(kit::WebView& webView, const net::Error& error) {
    // A load replaced by this cell's next page is not a failed note.
    if (error.code == net::ErrorCode::Cancelled) return;
    // A failed page still has to report, or the map would stay one entry short and the table would
    // not reload.
    measured(webView, 0);
}

void BookingCell::measured(kit::WebView& webView, double height) {
    const kit::Rect frame = webView.frame();
    webView.setFrame(kit::Rect(frame.x(), frame.y(), frame.width(), height));
    webView.scrollView()->setScrollEnabled(false);
    auto& service = pdDetilSerVice;
    if (!service || !service->bookHightList || !service->BookingArrayList) return;
    (*service->bookHightList)[sys::format("%ld", webView.tag() - 1)] = sys::format("%lf", height);
    // With three notes the reload waits for the keys "0", "1" and "2". A row that reports twice
    // overwrites its entry, so it cannot complete the set early.
    if (service->endReload || service->bookHightList->size() != service->BookingArrayList->size()) return;
    // The flag lives on the service, so it stops later reports from other cells as well.
    service->endReload = true;
    isReload = true;
    sys::RunLoop::main().postAfter(kReloadDelay, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->reloadRearsh();
    });
}

}  // namespace ravo
