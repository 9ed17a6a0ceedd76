/*
 * Finds the product a request names, and updates or reads the named user's history and favourites
 * for it. Handlers call requireProduct first, because the other two functions take a product that
 * exists; without a named user they do nothing or answer "0".
 */
#include "devserver/actions/ProductLookup.h"

#include <algorithm>

namespace devserver {

const Product* requireProduct(ActionCall& call, ActionResult& failure, std::string_view key) {
    const auto id = call.text(key);
    if (!id || id->empty()) {
        failure = ActionResult::fail(Failure::BadRequest, "缺少" + std::string(key));
        return nullptr;
    }
    const Product* product = call.state().catalog.product(*id);
    if (!product) failure = ActionResult::fail(Failure::NotFound, "产品不存在或已下线");
    return product;
}

void noteVisit(ActionCall& call, const Product& product) {
    User* user = call.namedUser();
    if (!user) return;
    // Erasing first moves a repeat visit instead of doubling it: A, B, C becomes C, A, B after a
    // visit to C.
    std::erase(user->history, product.id);
    user->history.insert(user->history.begin(), product.id);
}

std::string favouriteFlag(ActionCall& call, const Product& product) {
    const User* user = call.namedUser();
    if (!user) return "0";
    const auto& list = user->favourites;
    return std::find(list.begin(), list.end(), product.id) != list.end() ? "1" : "0";
}

}  // namespace devserver
