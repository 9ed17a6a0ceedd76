#include "devserver/actions/Reviews.h"

namespace devserver {

namespace {

nlohmann::json photoObjects(const nlohmann::json& names, const Context& context) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& name : names) list.push_back({{"Url", context.imageUrl(name.get<std::string>())}});
    return list;
}

nlohmann::json fromComment(const Order& order, const Context& context) {
    const auto& comment = order.comment;
    const long long stars = comment.value("UsrSatisfactionLevelStar", 5LL);
    nlohmann::json photos = nlohmann::json::array();
    for (const auto& image : comment.value("CommentImageList", nlohmann::json::array())) {
        photos.push_back({{"Url", image.value("ImageUrl", "")}});
    }
    return {{"UserName", comment.value("UserName", "")},
            {"Satisfaction", std::to_string(stars * 20)},
            {"SatisfactionDetail", "交通" + std::to_string(comment.value("TrafficScore", 5LL)) + "分 住宿" +
                                       std::to_string(comment.value("LodgingScore", 5LL)) + "分"},
            {"TalkBackTime", comment.value("Time", "").substr(0, 10)},
            {"TalkBackContent", comment.value("UsrComment", "")},
            {"CommentImages", std::move(photos)}};
}

}  // namespace

nlohmann::json productReviews(const Product& product, const Context& context) {
    nlohmann::json list = nlohmann::json::array();
    for (const Order* order : context.state.orders.commentedOn(product.id))
        list.push_back(fromComment(*order, context));
    for (const auto& review : product.raw.value("reviews", nlohmann::json::array())) {
        nlohmann::json row = review;
        row.erase("images");
        row["CommentImages"] = photoObjects(review.value("images", nlohmann::json::array()), context);
        list.push_back(std::move(row));
    }
    return list;
}

}  // namespace devserver
