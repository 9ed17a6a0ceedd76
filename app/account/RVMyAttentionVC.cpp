/*
 * Shows the user's favourite products as a paged table and lets them be opened or removed. Loads
 * run through loadDataIsLoadMore, started by viewDidLoad, a pull or a retry; its answer changes
 * arrayWithData and then reloads the table, whose callbacks read that array by row index. Array
 * and table must therefore change together. Swiping removes a row locally and sends the cancel
 * request alongside, while deleting everything clears the list only after the server reports
 * success.
 */
#include "account/RVMyAttentionVC.h"

#include <nlohmann/json.hpp>

#include "account/AccountNibViews.h"
#include "account/MyAttentionCell.h"
#include "account/PullViews.h"
#include "account/TipAlert.h"
#include "api/RVClient.h"
#include "api/RVMyHomeService.h"
#include "api/RVProductDetailService.h"
#include "detail/DetailScreen.h"
#include "foundation/ColorHelpers.h"
#include "foundation/Conversion.h"
#include "foundation/EventHooks.h"
#include "foundation/JsonRead.h"
#include "gfx/Image.h"
#include "kit/AlertView.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/Nib.h"
#include "kit/RefreshView.h"
#include "kit/Screen.h"
#include "kit/TableView.h"
#include "kit/Toast.h"
#include "parts/NoNetworkAlert.h"
#include "parts/RVBaseImageView.h"
#include "parts/ViewControllerHUD.h"
#include "sale/RVSSProductDetailVC.h"
#include "sys/NumberScan.h"

namespace ravo {

namespace {

constexpr std::uint64_t kPageSize = 20;
constexpr const char* kImageSize = "144*144";

// The root view owns the table and the screen keeps a weak pointer to it, which is why later uses
// lock it first. With an owner of another class the table is built but not connected.
kit::Nib::Objects build(const std::shared_ptr<kit::Object>& owner) {
    auto root = std::make_shared<kit::View>(kit::Screen::bounds());
    root->setBackgroundColor(gfx::Color::whiteColor());
    auto table = std::make_shared<kit::TableView>(kit::Rect({0, 0}, kit::Screen::bounds().size));
    table->setAutoresizingMask(kit::AutoresizingMask::FlexibleWidth | kit::AutoresizingMask::FlexibleHeight);
    root->addSubview(table);
    if (auto list = std::dynamic_pointer_cast<RVMyAttentionVC>(owner)) list->tableViewWithMyAttention = table;
    return kit::Nib::Objects{root};
}

bool hasText(const std::optional<std::string>& text) {
    return text && !text->empty();
}

// The picture of a row: a special sale's first "ImageUrl", else the first small image; empty (the
// placeholder) when there is none, so that a reused cell never keeps another row's picture.
std::string pictureOf(const RVProductList& product) {
    // Class 41 has its pictures one level deeper: ImageUrls of [{"ImageUrl": ["a.jpg", "b.jpg"]}]
    // gives "a.jpg". The emptiness tests guard each front() call, which is undefined on an empty
    // vector.
    if (sys::integerValue(product.RavoTravelClassID.value_or("")) == 41) {
        const auto images = jsonElements(product.ImageUrls.get());
        const auto addresses = images.empty() ? std::vector<const nlohmann::json*>{}
                                              : jsonElements(jsonField(images.front(), "ImageUrl"));
        return addresses.empty() ? std::string() : toString(addresses.front()).value_or("");
    }
    const auto small = jsonElements(product.SmallImageUrls.get());
    return small.empty() ? std::string() : toString(small.front()).value_or("");
}

}  // namespace

RVMyAttentionVC::RVMyAttentionVC(std::shared_ptr<RVMyHomeService> service) : service(std::move(service)) {}

void RVMyAttentionVC::registerNib() {
    kit::Nib::registerNib("RVMyAttentionVC", build);
}

void RVMyAttentionVC::viewDidLoad() {
    RVAnalyticsPageVC::viewDidLoad();
    arrayWithData.clear();
    setTitle("我的关注");
    // GAStr is the breadcrumb given by the screen that pushes this one, so it has to be set before
    // the view loads.
    sendViewNameWithName(GAStr);
    if (auto table = tableViewWithMyAttention.lock()) {
        table->setDelegate(std::weak_ptr<kit::TableViewDelegate>(kit::sharedOf(this)));
        table->setDataSource(std::weak_ptr<kit::TableViewDataSource>(kit::sharedOf(this)));
        table->registerCellFactory(MyAttentionCell::kReuseIdentifier,
                                   [] { return loadCell<MyAttentionCell>(MyAttentionCell::kNibName,
                                                                         MyAttentionCell::kReuseIdentifier); });
        // One callback serves both pull views: the header asks for a fresh first page, the footer
        // for the next one. The screen owns both views, so the callback holds it weakly to avoid a
        // cycle.
        attachPullViews(table, header, footer, [weak = kit::weakOf(this)](kit::RefreshView& pull, bool isFooter) {
            auto self = weak.lock();
            if (!self) return;
            // Remembers which view was pulled, so that the load can end that one's animation when
            // it finishes, fails or is not sent.
            self->refreshView = kit::sharedOf(&pull);
            self->loadDataIsLoadMore(isFooter);
        });
    }
    loadDataIsLoadMore(false);
    setRightButtonWithTitle("", gfx::Image::named("btnHistory.png"), nullptr, nullptr, nullptr,
                            [weak = kit::weakOf(this)] {
                                if (auto self = weak.lock()) self->clearHistoryData();
                            });
}

void RVMyAttentionVC::loadDataIsLoadMore(bool isLoadMore) {
    if (!RVClient::shareInstance()->isNetworkActive()) {
        showNoNetworkAlert();
        // A pull that sent nothing ends at once.
        endPull(refreshView);
        return;
    }
    // The loading display is for an empty list only; with rows on screen, a pull view already
    // shows the progress.
    if (arrayWithData.empty()) showLoadingWithMessage(*this);
    // page moves on only after a success: the first load asks for 1 and leaves 2, a footer pull
    // then asks for 2 and leaves 3, and a header pull starts again from 1.
    if (!isLoadMore) page = 1;
    // Both answers hold the screen strongly, so it lives until the request ends even if the user
    // has left it.
    auto self = kit::sharedOf(this);
    service->GuanzhuListWithpageIndex(
        static_cast<std::uint64_t>(page), kPageSize, 1, kImageSize,
        [self, isLoadMore](const std::vector<RVProductList>& rows) {
            hideLoading(*self);
            ++self->page;
            endPull(self->refreshView);
            // The old rows are dropped only when the new ones have arrived, so a refresh that
            // fails leaves the list readable.
            if (!isLoadMore) self->arrayWithData.clear();
            self->arrayWithData.insert(self->arrayWithData.end(), rows.begin(), rows.end());
            if (auto table = self->tableViewWithMyAttention.lock()) table->reloadData();
        },
        [self, isLoadMore](const std::optional<std::string>&, const std::optional<std::string>&) {
            endPull(self->refreshView);
            hideLoading(*self);
            // The retry repeats the same kind of load. It holds the screen weakly, so a retry
            // after the screen is gone does nothing.
            showLoadFailedWithBlock(*self, [weak = std::weak_ptr(self), isLoadMore] {
                if (auto screen = weak.lock()) screen->loadDataIsLoadMore(isLoadMore);
            });
        });
}

int RVMyAttentionVC::numberOfRowsInSection(kit::TableView&, int) {
    return static_cast<int>(arrayWithData.size());
}

std::optional<double> RVMyAttentionVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) {
    return kRowHeight;
}

std::shared_ptr<kit::TableViewCell> RVMyAttentionVC::cellForRowAtIndexPath(kit::TableView& table,
                                                                          const kit::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<MyAttentionCell>(
        table.dequeueReusableCellWithIdentifier(MyAttentionCell::kReuseIdentifier, indexPath));
    // A row index past the array returns the cell unfilled instead of reading outside it.
    if (!cell || indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= arrayWithData.size())
        return cell;
    const RVProductList& product = arrayWithData[indexPath.row];
    // A row without a price shows none, never a placeholder.
    if (auto price = cell->lblPrice.lock())
        price->setText(product.ProductPrice ? "¥ " + *product.ProductPrice : std::string());
    // An absent, empty or "0" reduction clears the label, which matters because a reused cell
    // still carries the last row's text. A value of "50" shows "已降价     ¥ 50".
    if (auto cut = cell->lblCutPrice.lock()) {
        const bool unchanged = !hasText(product.ReducePrice) || product.ReducePrice == "0";
        cut->setText(unchanged ? std::string() : "已降价     ¥ " + *product.ReducePrice);
    }
    if (auto title = cell->lblTitle.lock()) title->setText(product.ProductName.value_or(""));
    if (auto picture = cell->imageWithProduct.lock()) {
        picture->setImageWithUrlStr(pictureOf(product));
    }
    return cell;
}

void RVMyAttentionVC::didSelectRowAtIndexPath(kit::TableView& table, const kit::IndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, true);
    // The bounds test protects the array read, as in the cell and delete callbacks.
    if (indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < arrayWithData.size())
        openProduct(arrayWithData[indexPath.row]);
}

void RVMyAttentionVC::openProduct(const RVProductList& product) {
    auto navigation = navigationController();
    if (!navigation) return;
    const std::string breadcrumb = GAStr + "->产品页";
    const std::string id = product.ProductID.value_or("");
    // Class 41 has a detail screen of its own, which takes its product through a service object;
    // the id, breadcrumb and hidden bottom bar are set before the push. Other classes go through
    // DetailScreen below, with a flag that is true just for "跟团游".
    if (product.RavoTravelClassID == "41") {
        auto productService = std::make_shared<RVProductDetailService>();
        productService->productId = id;
        auto detail = RVSSProductDetailVC::initWithProductService(productService);
        detail->GAStr = breadcrumb;
        detail->setHidesBottomBarWhenPushed(true);
        navigation->pushViewController(detail, true);
        return;
    }
    DetailScreen::open(kit::sharedOf(this), id, product.ProductTypeDesc == "跟团游", breadcrumb);
}

bool RVMyAttentionVC::canEditRowAtIndexPath(kit::TableView&, const kit::IndexPath&) {
    return true;
}

void RVMyAttentionVC::commitEditingStyle(kit::TableView& table, kit::TableViewCellEditingStyle style,
                                         const kit::IndexPath& indexPath) {
    if (style != kit::TableViewCellEditingStyle::Delete) return;
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= arrayWithData.size()) return;
    auto productService = std::make_shared<RVProductDetailService>();
    // The id is read here, before the erase below shifts the rows; afterwards the same index would
    // name the next product. Both handlers are empty, so the answer changes nothing on screen.
    productService->CancelGuanzhuWithProductID(arrayWithData[indexPath.row].ProductID.value_or(""), [] {},
                                               [](const std::optional<std::string>&,
                                                  const std::optional<std::string>&) {});
    // The array shrinks before the table is told, because the table compares its new row count
    // with numberOfRowsInSection: 5 rows less 1 must already read as 4.
    arrayWithData.erase(arrayWithData.begin() + indexPath.row);
    table.deleteRowsAtIndexPaths({indexPath}, kit::TableViewRowAnimation::Automatic);
}

void RVMyAttentionVC::clearHistoryData() {
    // An empty list gets a notice instead of a confirmation, so no request is sent for nothing.
    if (arrayWithData.empty()) {
        showTipAlert("暂无数据");
        return;
    }
    std::make_shared<kit::AlertView>("温馨提示", "是否删除所有关注",
                                     std::weak_ptr<kit::AlertViewDelegate>(kit::sharedOf(this)), "取消",
                                     std::vector<std::string>{"确定"})
        ->show();
}

void RVMyAttentionVC::clickedButtonAtIndex(kit::AlertView&, int buttonIndex) {
    // Index 0 is the cancel button "取消", which needs no action.
    if (buttonIndex == 1) deleteAll();
}

void RVMyAttentionVC::deleteAll() {
    if (!RVClient::shareInstance()->isNetworkActive()) {
        showNoNetworkAlert();
        return;
    }
    showLoadingWithMessage(*this);
    auto self = kit::sharedOf(this);
    // Unlike a swipe, this waits for the answer: the array and table are cleared on success, and
    // on failure the rows stay and a toast tells the user.
    service->cancelguanzhuAllSuccessBlock(
        [self] {
            hideLoading(*self);
            kit::Toast::show("清除成功", self->view(), kit::Toast::kShortDuration);
            self->arrayWithData.clear();
            if (auto table = self->tableViewWithMyAttention.lock()) table->reloadData();
        },
        [self](const std::optional<std::string>&, const std::optional<std::string>&) {
            hideLoading(*self);
            kit::Toast::show("清除失败", self->view());
        });
}

}  // namespace ravo
