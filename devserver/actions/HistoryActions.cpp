// Browsing history kept by the server: GetUserScanByUserID, DeleteScanRecords.
#include <vector>

#include "devserver/actions/ProductReplies.h"
#include "devserver/core/Router.h"

namespace devserver {

namespace {

// Returns one page of the user's history in stored order, with rows in the search-result form.
ActionResult list(ActionCall& call) {
    User* user = call.sessionUser();
    if (!user) return ActionCall::noSession();
    const Paging page = call.paging(10);
    nlohmann::json rows = nlohmann::json::array();
    const auto& ids = user->history;
    // Stops at whichever ends first, the page or the history; a page past the end is empty but
    // successful.
    for (long long i = page.first(); i < page.end() && i < static_cast<long long>(ids.size()); ++i) {
        // Ids missing from the catalogue are left out, which can shorten the page.
        if (const Product* product = call.state().catalog.product(ids[static_cast<std::size_t>(i)])) {
            rows.push_back(searchRow(*product, call.context));
        }
    }
    return ActionResult::success({{"ProductList", std::move(rows)}});
}

ActionResult clear(ActionCall& call) {
    User* user = call.sessionUser();
    if (!user) return ActionCall::noSession();
    // Without a product every record goes.
    if (const auto id = call.text("ProductID")) {
        // An id that is not in the history removes nothing and still answers success.
        std::erase(user->history, *id);
    } else {
        user->history.clear();
    }
    return ActionResult::success();
}

}  // namespace

// The two actions belong to different generations: the list is New, the deletion Old.
void addHistoryActions(Router& router) {
    router.action("/Api/MobileUser530/GetUserScanByUserID", Generation::New, list);
    router.action("/Api/MobileUser450/DeleteScanRecords", Generation::Old, clear);
}

}  // namespace devserver
