/*
 * Loads a product's reviews page by page into a list on the service and shows them in a table. The
 * first load, both pulls and the retry all go through sendPage(), which reads nCurrentPage, so the
 * page number is set before the call. The reply ends in pageArrived() or pageFailed(), which clear
 * the loading state and the pull, then settle the page number. The table reads its rows straight
 * from the service's list.
 */
#include "sale/RVUserReviewVC.h"

#include "api/RVClient.h"
#include "api/RVProductDetailService.h"
#include "kit/Label.h"
#include "kit/NavigationItem.h"
#include "kit/RefreshFooterView.h"
#include "kit/RefreshHeaderView.h"
#include "kit/TableView.h"
#include "parts/NoNetworkAlert.h"
#include "parts/ViewControllerHUD.h"
#include "sale/CellNib.h"
#include "sale/RVUserReviewCell.h"
#include "sale/ScreenNib.h"
#include "sys/Format.h"

namespace ravo {

namespace {
constexpr std::uint64_t kPageSize = 20;
}

// The service has to be non-null: requests and table callbacks use it without a check.
RVUserReviewVC::RVUserReviewVC(std::shared_ptr<RVProductDetailService> service)
    : productService(std::move(service)) {}

std::shared_ptr<RVUserReviewVC> RVUserReviewVC::initWithServiceForReview(
    std::shared_ptr<RVProductDetailService> service) {
    return std::make_shared<RVUserReviewVC>(std::move(service));
}

void RVUserReviewVC::registerNib() {
    // The member pointer names the outlet that receives the table.
    registerTableScreenNib<RVUserReviewVC>("RVUserReviewVC", &RVUserReviewVC::userReviewTabView);
}

// The table stays hidden until a page arrives and pageArrived() reveals it.
void RVUserReviewVC::viewDidLoad() {
    PageViewVC::viewDidLoad();
    nCurrentPage = 1;
    navigationItem()->setTitle("用户点评");
    initWithUI();
    messageNull();
    loadData();
    auto table = userReviewTabView.lock();
    if (!table) return;
    table->setHidden(true);
    addHeader(table);
    addFooter(table);
}

void RVUserReviewVC::initWithUI() {
    if (auto table = userReviewTabView.lock()) table->setSeparatorColor(gfx::Color::lightGray());
}

void RVUserReviewVC::messageNull() {
    auto label = std::make_shared<kit::Label>(kit::Rect(0, 120, 320, 40));
    label->setBackgroundColor(gfx::Color::clear());
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setText("暂无任何评论");
    label->setFont(gfx::Font::systemFont(18));
    label->setTextColor(gfx::Color::lightGray());
    label->setTag(99);
    label->setHidden(true);
    view()->addSubview(label);
}

void RVUserReviewVC::addHeader(const std::shared_ptr<kit::TableView>& table) {
    header = std::make_shared<kit::RefreshHeaderView>();
    header->setScrollView(table);
    // The block is held by the header, which the screen owns, so it refers to the screen weakly.
    // The page number changes after takePull() accepts: a reply still on its way is filed by
    // nCurrentPage, and moving it early would make an appended page replace the list.
    header->beginRefreshingBlock = [weak = kit::weakOf(this)](kit::RefreshView& pulled) {
        auto self = weak.lock();
        if (!self || !self->takePull(pulled)) return;
        self->nCurrentPage = 1;
        self->loadData();
    };
}

void RVUserReviewVC::addFooter(const std::shared_ptr<kit::TableView>& table) {
    footer = std::make_shared<kit::RefreshFooterView>();
    footer->setScrollView(table);
    footer->beginRefreshingBlock = [weak = kit::weakOf(this)](kit::RefreshView& pulled) {
        auto self = weak.lock();
        if (!self || !self->takePull(pulled)) return;
        ++self->nCurrentPage;
        // Offline, the pull takes its page step back, so the next one asks the same page.
        if (!self->sendPage()) --self->nCurrentPage;
    };
}

// A refused pull has its own indicator ended here and does not replace refreshView. An accepted
// one is remembered so that endPull() can stop it when the request ends.
bool RVUserReviewVC::takePull(kit::RefreshView& pulled) {
    if (loading_) {
        pulled.endRefreshing();
        return false;
    }
    refreshView = kit::sharedOf(&pulled);
    return true;
}

void RVUserReviewVC::loadData() {
    sendPage();
}

// Offline, the pull is ended here because no reply will come to do it. The return value lets
// callers undo a page step they took beforehand.
bool RVUserReviewVC::sendPage() {
    if (!RVClient::shareInstance()->isNetworkActive()) {
        showNoNetworkAlert();
        endPull();
        return false;
    }
    showLoadingWithMessage(*this);
    // Set before the request goes out, so that even an immediate reply clears it afterwards.
    loading_ = true;
    const kit::Size size = view()->frame().size;
    // The reply may come after the screen has gone; the weak reference then turns it into nothing.
    auto weak = kit::weakOf(this);
    productService->TalkBackListWithStartIndex(
        std::uint64_t(nCurrentPage), productService->productId.value_or(""), kPageSize,
        sys::format("%f", size.height * 2), sys::format("%f", size.width * 2),
        [weak](const std::vector<UserReviewM>& reviews) {
            if (auto self = weak.lock()) self->pageArrived(reviews);
        },
        [weak](const std::optional<std::string>&, const std::optional<std::string>&) {
            if (auto self = weak.lock()) self->pageFailed();
        });
    return true;
}

// The first load has no pull behind it, so refreshView may be null.
void RVUserReviewVC::endPull() {
    if (refreshView) refreshView->endRefreshing();
}

void RVUserReviewVC::pageArrived(const std::vector<UserReviewM>& reviews) {
    loading_ = false;
    hideLoading(*this);
    endPull();
    auto& list = productService->UserReviewArrayList;
    if (nCurrentPage == 1) {
        list = reviews;
    } else {
        list.insert(list.end(), reviews.begin(), reviews.end());
        // An empty page means the list has ended, so the step is taken back. With 45 reviews, page
        // 3 brings the last 5; a pull for page 4 finds none and returns to 3, and the next pull
        // asks for 4 again.
        if (reviews.empty()) --nCurrentPage;
    }
    if (auto table = userReviewTabView.lock()) {
        table->setHidden(false);
        table->reloadData();
    }
}

void RVUserReviewVC::pageFailed() {
    loading_ = false;
    hideLoading(*this);
    if (auto table = userReviewTabView.lock()) table->setHidden(true);
    // The number is saved before the step back. If page 3 fails, nCurrentPage drops to 2 and the
    // retry sets it to 3 again; if that retry is offline, it returns to 2. A failed page 1 stays
    // at 1.
    const std::int64_t failedPage = nCurrentPage;
    if (nCurrentPage > 1) --nCurrentPage;
    endPull();
    showLoadFailedWithBlock(*this, [weak = kit::weakOf(this), failedPage] {
        auto self = weak.lock();
        if (!self) return;
        // Page 2 is retried as page 1 (a fresh list); a later page is asked again itself.
        if (failedPage > 2) self->nCurrentPage = failedPage;
        if (!self->sendPage() && failedPage > 2) self->nCurrentPage = failedPage - 1;
    });
}

int RVUserReviewVC::numberOfRowsInSection(kit::TableView&, int) {
    return int(productService->UserReviewArrayList.size());
}

std::shared_ptr<kit::TableViewCell> RVUserReviewVC::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                          const kit::IndexPath& indexPath) {
    // Two names are needed: the reuse identifier is "Cell", while the builder is registered as
    // "RVUserReviewCell".
    auto cell =
        dequeueOrLoadCell<RVUserReviewCell>(tableView, RVUserReviewCell::kReuseIdentifier, "RVUserReviewCell");
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    const auto& list = productService->UserReviewArrayList;
    if (std::size_t(indexPath.row) < list.size())
        cell->setDataSourceForReview(list[std::size_t(indexPath.row)], kit::sharedOf(this));
    return cell;
}

std::optional<double> RVUserReviewVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
    const auto& list = productService->UserReviewArrayList;
    // A row outside the list gets no height. The cast also turns a negative row into a huge index,
    // so this one test covers both ends.
    if (std::size_t(indexPath.row) >= list.size()) return 0;
    return RVUserReviewCell::rowOfHightForBooking(list[std::size_t(indexPath.row)]);
}

}  // namespace ravo
