/*
 * Merges two sources of reviews into one list of the same shape: comments stored on orders and
 * reviews written in the product's fixture. Order comments are rebuilt field by field, while
 * fixture reviews are passed through with only their pictures converted. Both end up with
 * "CommentImages" as a list of objects holding a "Url".
 */
#include "devserver/actions/Reviews.h"

#include "devserver/core/Text.h"

namespace devserver {

namespace {

nlohmann::json photoObjects(const nlohmann::json& names, const Context& context) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& name : names) list.push_back({{"Url", context.imageUrl(name.get<std::string>())}});
    return list;
}

// A score stored as a number or as its text; `fallback` when missing or unreadable.
long long score(const nlohmann::json& comment, const char* key, long long fallback) {
    const auto found = comment.find(key);
    if (found == comment.end()) return fallback;
    // A fractional score is cut, not rounded: 4.7 reads as 4.
    if (found->is_number()) return found->get<long long>();
    if (found->is_string()) return parseInteger(found->get<std::string>()).value_or(fallback);
    return fallback;
}

nlohmann::json fromComment(const Order& order, const Context& context) {
    const auto& comment = order.comment;
    // Stars become a percentage below: 4 stars give "80", and a comment without a readable score
    // counts as 5 stars, "100".
    const long long stars = score(comment, "UsrSatisfactionLevelStar", 5);
    nlohmann::json photos = nlohmann::json::array();
    for (const auto& image : comment.value("CommentImageList", nlohmann::json::array())) {
        photos.push_back({{"Url", context.imageUrl(image.value("ImageUrl", ""))}});
    }
    // The first ten characters of the time are its date: "2024-06-18 09:30" becomes "2024-06-18".
    // A shorter or empty time passes unchanged.
    return {{"UserName", comment.value("UserName", "")},
            {"Satisfaction", std::to_string(stars * 20)},
            {"SatisfactionDetail", "交通" + std::to_string(score(comment, "TrafficScore", 5)) + "分 住宿" +
                                       std::to_string(score(comment, "LodgingScore", 5)) + "分"},
            {"TalkBackTime", comment.value("Time", "").substr(0, 10)},
            {"TalkBackContent", comment.value("UsrComment", "")},
            {"CommentImages", std::move(photos)}};
}

}  // namespace

nlohmann::json productReviews(const Product& product, const Context& context) {
    nlohmann::json list = nlohmann::json::array();
    // Order comments go in before the fixture's reviews, in the order commentedOn gives them;
    // there is no sorting afterwards.
    for (const Order* order : context.state.orders.commentedOn(product.id))
        list.push_back(fromComment(*order, context));
    for (const auto& review : product.raw.value("reviews", nlohmann::json::array())) {
        // Works on a copy, because the picture names are still read from the review after "images"
        // has been erased from the row.
        nlohmann::json row = review;
        row.erase("images");
        row["CommentImages"] = photoObjects(review.value("images", nlohmann::json::array()), context);
        list.push_back(std::move(row));
    }
    return list;
}

}  // namespace devserver
