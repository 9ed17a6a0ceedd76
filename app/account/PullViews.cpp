/*
 * Creates a table's two refresh views and routes both into one callback, told apart by a flag.
 * endPull() is the counterpart that stops either of them.
 */
#include "account/PullViews.h"

#include "kit/RefreshFooterView.h"
#include "kit/RefreshHeaderView.h"
#include "kit/TableView.h"

namespace ravo {

void attachPullViews(const std::shared_ptr<kit::TableView>& table, std::shared_ptr<kit::RefreshView>& header,
                     std::shared_ptr<kit::RefreshView>& footer,
                     std::function<void(kit::RefreshView& pull, bool isFooter)> pulled) {
    header = std::make_shared<kit::RefreshHeaderView>();
    footer = std::make_shared<kit::RefreshFooterView>();
    for (const auto& pull : {header, footer}) {
        pull->setScrollView(table);
        // The block copies the callback and a plain flag but not the view's own pointer, which
        // would make the view keep itself alive.
        pull->beginRefreshingBlock = [pulled, isFooter = pull == footer](kit::RefreshView& view) {
            pulled(view, isFooter);
        };
    }
}

void endPull(const std::weak_ptr<kit::RefreshView>& pull) {
    // The weak pointer makes a late call harmless when the list and its views are already gone.
    if (auto view = pull.lock()) view->endRefreshing();
}

}  // namespace ravo
