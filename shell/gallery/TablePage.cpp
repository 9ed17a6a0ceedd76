/*
 * Shows a long table in three sections, with pull to refresh. Row texts are computed from kRegions
 * and the row number when a cell is asked for, so no list of 200 rows is stored. A pull starts a
 * timer on the main run loop; when it fires, the page counts the refresh, reloads the table and
 * ends the refresh display.
 */
#include "shell/gallery/TablePage.h"

#include <array>

#include "kit/Label.h"
#include "kit/RefreshHeaderView.h"
#include "kit/TableView.h"
#include "kit/Toast.h"
#include "sys/RunLoop.h"

namespace ravo::shell {

namespace {

constexpr const char* kCell = "portRow";

// `rows` is independent of the number of ports, since rowTitle() repeats the ports as often as
// needed.
struct Region {
    const char* name;
    // Keep all eight filled: a missing name would be a null pointer, from which rowTitle() can't
    // build a string.
    std::array<const char*, 8> ports;
    int rows;
};

const std::array<Region, 3> kRegions = {{
    {"亚洲航线", {"上海", "天津", "厦门", "济州岛", "福冈", "冲绳", "新加坡", "槟城"}, 80},
    {"欧洲航线", {"威尼斯", "巴塞罗那", "马赛", "罗马", "雅典", "圣托里尼", "杜布罗夫尼克", "那不勒斯"}, 70},
    {"美洲航线", {"迈阿密", "拿骚", "科苏梅尔", "温哥华", "朱诺", "西雅图", "洛杉矶", "恩塞纳达"}, 50},
}};

}  // namespace

TablePage::TablePage() {
    setTitle("长列表");
    setEdgesForExtendedLayout(kit::RectEdge::None);
}

void TablePage::viewDidLoad() {
    table_ = std::make_shared<kit::TableView>(view()->bounds());
    table_->setAutoresizingMask(kit::AutoresizingMask::FlexibleWidth | kit::AutoresizingMask::FlexibleHeight);
    table_->setRowHeight(52);
    table_->setDataSource(std::weak_ptr<kit::TableViewDataSource>(kit::sharedOf(this)));
    table_->setDelegate(std::weak_ptr<kit::TableViewDelegate>(kit::sharedOf(this)));
    view()->addSubview(table_);
    refresh_ = std::make_shared<kit::RefreshHeaderView>();
    refresh_->setScrollView(table_);
    // The page owns refresh_, which owns this block, so the block holds the page weakly.
    refresh_->beginRefreshingBlock = [weakSelf = kit::weakOf(this)](kit::RefreshView&) {
        sys::RunLoop::main().postAfter(kRefreshSeconds, [weakSelf] {
            auto self = weakSelf.lock();
            // The page may have been closed during the delay, and then there is nothing left to
            // update.
            if (!self) return;
            ++self->refreshes_;
            self->table_->reloadData();
            self->refresh_->endRefreshing();
            kit::Toast::show("已刷新 " + std::to_string(self->refreshes_) + " 次", self->view());
        });
    };
    table_->reloadData();
}

int TablePage::numberOfSectionsInTableView(kit::TableView&) {
    return static_cast<int>(kRegions.size());
}

int TablePage::numberOfRowsInSection(kit::TableView&, int section) {
    return kRegions[static_cast<std::size_t>(section)].rows;
}

std::optional<std::string> TablePage::titleForHeaderInSection(kit::TableView&, int section) {
    return kRegions[static_cast<std::size_t>(section)].name;
}

std::string TablePage::rowTitle(const kit::IndexPath& indexPath) const {
    const Region& region = kRegions[static_cast<std::size_t>(indexPath.section)];
    // In the first section row 9 takes port 9 % 8 = 1, 天津, and is numbered 10.
    return std::string(region.ports[static_cast<std::size_t>(indexPath.row) % region.ports.size()]) +
           " · 第 " + std::to_string(indexPath.row + 1) + " 航次";
}

std::shared_ptr<kit::TableViewCell> TablePage::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                     const kit::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCell);
    if (!cell) cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Value1, kCell);
    cell->textLabel()->setText(rowTitle(indexPath));
    // Nights run from 3 to 11 and then start over: row 8 gives 11, row 9 gives 3.
    cell->detailTextLabel()->setText(std::to_string(3 + indexPath.row % 9) + " 晚");
    return cell;
}

void TablePage::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    // Uses rowTitle() as the cell does, so the toast matches the tapped row.
    kit::Toast::show(rowTitle(indexPath), view());
}

}  // namespace ravo::shell
