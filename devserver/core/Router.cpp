/*
 * Stores handlers during setup and finds them by path for each request. Actions sit in a map with
 * one entry per path, while pages sit in a list searched from the front, so among overlapping page
 * patterns the one added first wins. Lookups return pointers into these containers, or null when
 * nothing fits.
 */
#include "devserver/core/Router.h"

namespace devserver {

// Adding the same path again replaces the earlier action, whatever its generation.
void Router::action(const std::string& path, Generation generation, ActionHandler handler, SuccessTest test) {
    actions_[path] = Action{generation, test, std::move(handler)};
}

void Router::page(Role role, const std::string& path, PageHandler handler) {
    // Growing the vector can move its elements, so pointers from findPage do not survive a later
    // call of this method.
    pages_.push_back(Page{role, path, std::move(handler)});
}

const Action* Router::findAction(Role role, const std::string& path) const {
    const auto found = actions_.find(path);
    if (found == actions_.end()) return nullptr;
    const bool payHost = found->second.generation == Generation::Pay;
    // Pay actions are found only on the payment host, and the other generations only on the
    // business role; a known path asked for on the wrong host counts as not found.
    if (payHost != (role == Role::PayHost) || (!payHost && role != Role::Business)) return nullptr;
    return &found->second;
}

const PageHandler* Router::findPage(Role role, const std::string& path) const {
    for (const auto& page : pages_) {
        if (page.role != role) continue;
        const bool prefix = !page.path.empty() && page.path.back() == '*';
        const bool matches =
            prefix ? path.compare(0, page.path.size() - 1, page.path, 0, page.path.size() - 1) == 0
                   : path == page.path;
        if (matches) return &page.handler;
    }
    return nullptr;
}

void addAllRoutes(Router& router) {
    addDestinationActions(router);
    addSearchActions(router);
    addProductDetailActions(router);
    addProductPageActions(router);
    addLoginActions(router);
    addAccountActions(router);
    addFavouriteActions(router);
    addHistoryActions(router);
    addTravellerActions(router);
    addOrderActions(router);
    addCommentActions(router);
    addMessageActions(router);
    addCardActions(router);
    addGiftCardActions(router);
    addSpecialSaleActions(router);
    addPayHostActions(router);
    addWeChatRoutes(router);
    addBookingPages(router);
    addFreeTourPages(router);
    addBankPages(router);
    addInfoPages(router);
    addImageRoutes(router);
}

}  // namespace devserver
