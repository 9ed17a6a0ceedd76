/*
 * Lists the gallery's pages in a table and opens the one that is tapped. The constructor fills
 * entries_ with texts and factories, and the table callbacks use the row number as an index into
 * that list. A new page therefore needs just one more entry here.
 */
#include "shell/gallery/GalleryMenuController.h"

#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/TableView.h"
#include "shell/gallery/AlertsPage.h"
#include "shell/gallery/CarouselPage.h"
#include "shell/gallery/CollectionPage.h"
#include "shell/gallery/ImagesPage.h"
#include "shell/gallery/PaymentPage.h"
#include "shell/gallery/PickersPage.h"
#include "shell/gallery/TablePage.h"
#include "shell/gallery/TextPage.h"
#include "shell/gallery/WebPage.h"

namespace ravo::shell {

namespace {
constexpr const char* kCell = "galleryEntry";
}

GalleryMenuController::GalleryMenuController(ServerAddresses addresses) : addresses_(std::move(addresses)) {
    setTitle("组件");
    setEdgesForExtendedLayout(kit::RectEdge::None);
    // Ends in a slash because the pages append a bare file name, such as scene01.png, directly to
    // it.
    const std::string images = addresses_.imagesBase + "/img/";
    const std::string web = addresses_.webScheme + "://" + addresses_.webHost + "/";
    // The order here is the order of the rows. The factories capture the address strings by value,
    // so they don't depend on the constructor's locals after it returns.
    entries_ = {
        {"文字与按钮", "标签、按钮、输入框", [] { return std::make_shared<TextPage>(); }},
        {"图片", "资源图片、绘制、网络图片、相册", [images] { return std::make_shared<ImagesPage>(images); }},
        {"长列表", "两百行、分组、下拉刷新", [] { return std::make_shared<TablePage>(); }},
        {"网格", "集合视图", [] { return std::make_shared<CollectionPage>(); }},
        {"选择器", "滚轮、日期、分段控件", [] { return std::make_shared<PickersPage>(); }},
        {"轮播", "每 5 秒翻页", [images] { return std::make_shared<CarouselPage>(images); }},
        {"网页", "夹具服务器的页面", [web] { return std::make_shared<WebPage>(web); }},
        {"提示", "提示框、轻提示、操作表", [] { return std::make_shared<AlertsPage>(); }},
        {"支付", "三种支付的模拟结果", [] { return std::make_shared<PaymentPage>(); }},
    };
}

void GalleryMenuController::viewDidLoad() {
    table_ = std::make_shared<kit::TableView>(view()->bounds());
    table_->setAutoresizingMask(kit::AutoresizingMask::FlexibleWidth | kit::AutoresizingMask::FlexibleHeight);
    table_->setRowHeight(56);
    // Weak links, since the controller owns table_ and a strong link back would keep both alive.
    table_->setDataSource(std::weak_ptr<kit::TableViewDataSource>(kit::sharedOf(this)));
    table_->setDelegate(std::weak_ptr<kit::TableViewDelegate>(kit::sharedOf(this)));
    view()->addSubview(table_);
    table_->reloadData();
}

int GalleryMenuController::numberOfRowsInSection(kit::TableView&, int) {
    return static_cast<int>(entries_.size());
}

std::shared_ptr<kit::TableViewCell> GalleryMenuController::cellForRowAtIndexPath(
    kit::TableView& tableView, const kit::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCell);
    // No cell is available for reuse at first, so one is made with the same identifier, which lets
    // later calls find it again.
    if (!cell) cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Subtitle, kCell);
    const Entry& entry = entries_[static_cast<std::size_t>(indexPath.row)];
    // A reused cell still carries another row's texts, so both are set on each call.
    cell->textLabel()->setText(entry.title);
    cell->detailTextLabel()->setText(entry.detail);
    cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

void GalleryMenuController::didSelectRowAtIndexPath(kit::TableView& tableView,
                                                    const kit::IndexPath& indexPath) {
    // Clears the highlight first, so the row isn't still selected when the user comes back from
    // the page.
    tableView.deselectRowAtIndexPath(indexPath, true);
    // Outside a navigation stack there is nowhere to push, and the tap only clears the highlight.
    if (auto navigation = navigationController()) {
        navigation->pushViewController(entries_[static_cast<std::size_t>(indexPath.row)].make(), true);
    }
}

}  // namespace ravo::shell
