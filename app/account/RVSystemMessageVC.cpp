/*
 * Shows a paged list of messages and opens the product that a tapped one links to. viewDidLoad
 * wires the table and the pull views and asks for the first page; a later pull stores its view in
 * refreshView and calls loadDataIsLoadMore, telling it whether the footer was pulled. Replies
 * change arrayWithData, which the table methods read, and move page on. The builder has to set the
 * table outlet before viewDidLoad runs, or the table gets neither delegate nor data source.
 */
#include "account/RVSystemMessageVC.h"

#include <nlohmann/json.hpp>

#include "account/PullViews.h"
#include "account/TipAlert.h"
#include "account/systemMessageCell.h"
#include "api/RVClient.h"
#include "api/RVMyHomeService.h"
#include "detail/DetailScreen.h"
#include "foundation/Conversion.h"
#include "foundation/EventHooks.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/Nib.h"
#include "kit/RefreshView.h"
#include "kit/Screen.h"
#include "kit/TableView.h"
#include "net/PercentEncoding.h"
#include "parts/RVBaseImageView.h"
#include "parts/ViewControllerHUD.h"
#include "sys/NumberScan.h"
#include "sys/Text.h"

namespace ravo {

namespace {

constexpr std::uint64_t kPageSize = 20;
constexpr const char* kLinkMark = "/AppDetail/";
constexpr std::int64_t kLastGroupTourType = 3;

kit::Nib::Objects build(const std::shared_ptr<kit::Object>& owner) {
    auto root = std::make_shared<kit::View>(kit::Screen::bounds());
    root->setBackgroundColor(gfx::Color::whiteColor());
    auto table = std::make_shared<kit::TableView>(kit::Rect({0, 0}, kit::Screen::bounds().size));
    table->setAutoresizingMask(kit::AutoresizingMask::FlexibleWidth | kit::AutoresizingMask::FlexibleHeight);
    root->addSubview(table);
    if (auto list = std::dynamic_pointer_cast<RVSystemMessageVC>(owner)) list->tableViewWithSystemMessage = table;
    return kit::Nib::Objects{root};
}

// A value that has no string form becomes an empty string, so a label is blanked instead of
// keeping a reused cell's old text.
std::string textOf(const JsonValue& value) {
    return toString(value.get()).value_or("");
}

struct ProductLink {
    std::string productId;
    bool groupTour = true;
};

// The product a message links to: the part after the first "/AppDetail/" up to any further
// one, unescaped, is "<id>/<type>"; a type that is missing or no number counts as 0.
std::optional<ProductLink> productLink(const std::string& content) {
    const auto start = content.find(kLinkMark);
    if (start == std::string::npos) return std::nullopt;
    // For "a/AppDetail/12%2F5" the mark is found at 1 and its 11 characters are skipped, leaving
    // "12%2F5". That unescapes to "12/5", so the id is "12" and type 5, being above 3, is not a
    // group tour.
    std::string link = content.substr(start + std::string(kLinkMark).size());
    if (const auto next = link.find(kLinkMark); next != std::string::npos) link.resize(next);
    const auto unescaped = net::removingPercentEncoding(link);
    // Text that cannot be unescaped counts as no link, and the tap then opens nothing.
    if (!unescaped) return std::nullopt;
    const auto pieces = sys::componentsSeparatedBy(*unescaped, "/");
    ProductLink product;
    product.productId = pieces.empty() ? std::string() : pieces[0];
    // The size test comes first because pieces[1] exists only when a slash followed the id.
    product.groupTour = pieces.size() < 2 || sys::integerValue(pieces[1]) <= kLastGroupTourType;
    return product;
}

}  // namespace

RVSystemMessageVC::RVSystemMessageVC(std::shared_ptr<RVMyHomeService> service) : service(std::move(service)) {}

void RVSystemMessageVC::registerNib() {
    kit::Nib::registerNib("RVSystemMessageVC", build);
}

void RVSystemMessageVC::viewDidLoad() {
    RVAnalyticsPageVC::viewDidLoad();
    sendViewNameWithName(GAStr);
    auto table = tableViewWithSystemMessage.lock();
    if (table) {
        table->setDelegate(std::weak_ptr<kit::TableViewDelegate>(kit::sharedOf(this)));
        table->setDataSource(std::weak_ptr<kit::TableViewDataSource>(kit::sharedOf(this)));
    }
    arrayWithData.clear();
    setTitle("我的消息");
    page = 1;
    if (table) {
        // The pull views are members of the page, so their callback holds it weakly and does not
        // keep it alive.
        attachPullViews(table, header, footer, [weak = kit::weakOf(this)](kit::RefreshView& pull, bool isFooter) {
            auto self = weak.lock();
            if (!self) return;
            // Remembers which view was pulled, so that the reply, or the check for a network, can
            // end that one.
            self->refreshView = kit::sharedOf(&pull);
            self->loadDataIsLoadMore(isFooter);
        });
        // Hidden until a first page arrives, so no empty table shows during loading. A failed
        // first load leaves it hidden.
        table->setHidden(true);
    }
    loadDataIsLoadMore(false);
    if (table) table->setTableFooterView(std::make_shared<kit::View>());
}

// Both kinds of load share this path. With no network it tells the user, ends the pull and leaves
// page and the list untouched.
void RVSystemMessageVC::loadDataIsLoadMore(bool isLoadMore) {
    if (!RVClient::shareInstance()->isNetworkActive()) {
        showTipAlert("当前的网络不存在");
        // A pull that sent nothing ends at once.
        endPull(refreshView);
        return;
    }
    showLoadingWithMessage(*this);
    if (!isLoadMore) page = 1;
    // The reply callbacks hold the screen strongly, so it lives until the answer comes and they
    // can use its members without a check. The table is still locked separately, because its
    // outlet is weak.
    auto self = kit::sharedOf(this);
    service->MyMessageWithPageIndex(
        static_cast<std::uint64_t>(page), kPageSize,
        [self, isLoadMore](const std::vector<RVMyMessage>& messages) {
            auto table = self->tableViewWithSystemMessage.lock();
            endPull(self->refreshView);
            hideLoading(*self);
            if (!isLoadMore) {
                if (table) table->setHidden(false);
                // A refresh drops all pages loaded before and starts the list again from this one.
                self->arrayWithData = messages;
            } else {
                self->arrayWithData.insert(self->arrayWithData.end(), messages.begin(), messages.end());
            }
            if (table) table->reloadData();
            // Moves on only when a page has arrived, so if loading page 3 fails, the next
            // load-more asks for page 3 again.
            ++self->page;
            if (!isLoadMore) {
                // Sent after the list is already on screen; both callbacks are empty, so its
                // outcome changes nothing here.
                self->service->MessageReadWithSuccessBlock(
                    [] {}, [](const std::optional<std::string>&, const std::optional<std::string>&) {});
            }
        },
        [self, isLoadMore](const std::optional<std::string>&, const std::optional<std::string>&) {
            endPull(self->refreshView);
            hideLoading(*self);
            // With messages already listed, a failure leaves them in place. Only an empty list
            // gets the failure view.
            if (!self->arrayWithData.empty()) return;
            // The retry repeats the same kind of load. Its block may stay with the screen for
            // long, so unlike the reply callbacks it holds the screen weakly.
            showLoadFailedWithBlock(*self, [weak = std::weak_ptr(self), isLoadMore] {
                if (auto screen = weak.lock()) screen->loadDataIsLoadMore(isLoadMore);
            });
        });
}

int RVSystemMessageVC::numberOfRowsInSection(kit::TableView&, int) {
    return static_cast<int>(arrayWithData.size());
}

std::optional<double> RVSystemMessageVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) {
    return kRowHeight;
}

std::shared_ptr<kit::TableViewCell> RVSystemMessageVC::cellForRowAtIndexPath(kit::TableView& table,
                                                                            const kit::IndexPath& indexPath) {
    auto cell =
        std::dynamic_pointer_cast<systemMessageCell>(table.dequeueReusableCellWithIdentifier("identifer"));
    if (!cell) cell = systemMessageCell::initWithStyle(kit::TableViewCellStyle::Default, "identifer");
    // A row outside the array gets a cell that is not filled in, which avoids reading past the
    // end.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= arrayWithData.size()) return cell;
    const RVMyMessage& message = arrayWithData[indexPath.row];
    if (auto icon = cell->imageLeft.lock()) icon->setImageWithUrlStr(textOf(message.ActivityTypeIconUrl));
    if (auto title = cell->lblTitle.lock()) title->setText(textOf(message.NoticeBoardTitle));
    if (auto date = cell->lblDate.lock()) date->setText(textOf(message.WinningTime));
    cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

void RVSystemMessageVC::didSelectRowAtIndexPath(kit::TableView& table, const kit::IndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < arrayWithData.size())
        openLink(arrayWithData[indexPath.row]);
}

void RVSystemMessageVC::openLink(const RVMyMessage& message) {
    // Any other jump type makes the tap do no more than deselect the row.
    if (integerValue(message.JumpType.get()) != 3) return;
    if (const auto link = productLink(textOf(message.NoticeBoardContent)))
        DetailScreen::open(kit::sharedOf(this), link->productId, link->groupTour, std::nullopt);
}

}  // namespace ravo
