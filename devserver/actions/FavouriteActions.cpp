// Favourites: GetFavoriteProducts, DeleteAllFavoriteProduct, AddFavoriteProduct, DeleteFavoriteProduct.
#include <vector>

#include "devserver/actions/ProductLookup.h"
#include "devserver/actions/ProductReplies.h"
#include "devserver/core/Router.h"

namespace devserver {

namespace {

// Pages over the user's stored ids and looks each one up in the catalogue to build its row.
ActionResult list(ActionCall& call) {
    // This action alone spells the key "UserId".
    User* user = call.sessionUser("UserId");
    if (!user) return ActionCall::noSession();
    // contains() runs first so that operator[] is not reached with an absent key. Only the type is
    // checked; the sizes are not read here.
    if (!call.params.contains("ReqImageSize") || !call.params["ReqImageSize"].is_array()) {
        return ActionResult::fail(Failure::BadRequest, "ReqImageSize必须为数组");
    }
    const Paging page = call.paging(20);
    nlohmann::json rows = nlohmann::json::array();
    const auto& ids = user->favourites;
    // Both bounds are needed: the page may end beyond the list, and a page that starts beyond it
    // gives an empty, successful reply.
    for (long long i = page.first(); i < page.end() && i < static_cast<long long>(ids.size()); ++i) {
        // An id the catalogue does not know is skipped and not replaced, so a page can hold fewer
        // rows than its size.
        if (const Product* product = call.state().catalog.product(ids[static_cast<std::size_t>(i)])) {
            nlohmann::json row = favouriteRow(*product, call.context);
            // Numbered by place in the whole list: index 20 gives "21", and a skipped id leaves a
            // gap.
            row["RowNumber"] = std::to_string(i + 1);
            rows.push_back(std::move(row));
        }
    }
    return ActionResult::success({{"ProductList", std::move(rows)}});
}

ActionResult clear(ActionCall& call) {
    User* user = call.sessionUser();
    if (!user) return ActionCall::noSession();
    user->favourites.clear();
    return ActionResult::success();
}

ActionResult add(ActionCall& call) {
    User* user = call.sessionUser();
    if (!user) return ActionCall::noSession();
    ActionResult failure;
    const Product* product = requireProduct(call, failure);
    if (!product) return failure;
    // Erasing before inserting keeps each product in the list once and the latest first: adding B
    // to [A, B] gives [B, A].
    std::erase(user->favourites, product->id);
    user->favourites.insert(user->favourites.begin(), product->id);
    return ActionResult::success({}, "收藏成功");
}

// Works on the id alone without asking the catalogue, so a favourite whose product is no longer
// there can still be removed.
ActionResult remove(ActionCall& call) {
    User* user = call.sessionUser();
    if (!user) return ActionCall::noSession();
    const auto id = call.text("ProductID");
    if (!id) return ActionResult::fail(Failure::BadRequest, "缺少ProductID");
    // std::erase returns how many entries it removed; 0 means the product was not a favourite.
    if (std::erase(user->favourites, *id) == 0) return ActionResult::fail(Failure::NotFound, "未收藏该产品");
    return ActionResult::success({}, "已取消收藏");
}

}  // namespace

void addFavouriteActions(Router& router) {
    router.action("/Api/MobileUser450/GetFavoriteProducts", Generation::Old, list);
    router.action("/Api/MobileUser450/DeleteAllFavoriteProduct", Generation::Old, clear);
    router.action("/Api/MobileUser450/AddFavoriteProduct", Generation::Old, add);
    router.action("/Api/MobileUser450/DeleteFavoriteProduct", Generation::Old, remove);
}

}  // namespace devserver
