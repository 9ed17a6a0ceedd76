#pragma once

#include <functional>
#include <memory>

namespace kit {
class RefreshView;
class TableView;
}  // namespace kit

// The pull-to-refresh views of the account lists.
namespace ravo {

// Attaches a new pull-down header and pull-up footer to the table; a pull calls `pulled` with
// the view pulled and whether it is the footer.
void attachPullViews(const std::shared_ptr<kit::TableView>& table, std::shared_ptr<kit::RefreshView>& header,
                     std::shared_ptr<kit::RefreshView>& footer,
                     std::function<void(kit::RefreshView& pull, bool isFooter)> pulled);

// Ends the refreshing of the pull view, when there is one.
void endPull(const std::weak_ptr<kit::RefreshView>& pull);

}  // namespace ravo
