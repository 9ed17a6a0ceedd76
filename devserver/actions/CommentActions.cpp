// Order comments: CommentOrder, GetCommentInfo.
#include "crypto/Base64.h"
#include "devserver/actions/OrderReplies.h"
#include "devserver/core/Dates.h"
#include "devserver/core/Router.h"

namespace devserver {

namespace {

constexpr const char* kScores[] = {"UsrSatisfactionLevelStar", "TrafficScore", "LodgingScore",
                                   "CustomerServiceScore", "GuideScore"};

ActionResult comment(ActionCall& call) {
    ActionResult failure;
    Order* order = requireOwnOrder(call, failure);
    if (!order) return failure;
    if (order->state != OrderState::Travelled)
        return ActionResult::fail(Failure::BadRequest, "该订单暂不能点评");
    const auto pictures = call.params.find("PictureFileList");
    if (pictures == call.params.end() || !pictures->is_array()) {
        return ActionResult::fail(Failure::BadRequest, "PictureFileList必须为数组");
    }
    auto& state = call.state();
    nlohmann::json images = nlohmann::json::array();
    for (const auto& picture : *pictures) {
        const auto bytes = crypto::base64Decode(picture.value("PictureStream", ""));
        if (!bytes || bytes->empty()) return ActionResult::fail(Failure::BadRequest, "图片数据错误");
        images.push_back({{"ImageUrl", call.context.imageUrl(state.addUpload(*bytes))},
                          {"ImageRemark", picture.value("PictureRemark", "")}});
    }
    const User* user = state.accounts.byId(order->userId);
    nlohmann::json record = {
        {"UsrComment", call.textOr("UsrComment", "")},
        {"CommentImageList", std::move(images)},
        {"UserName", user ? user->info.value("RealName", user->userName) : std::string()},
        {"Time", dateTimeText(state.now())}};
    for (const char* key : kScores) record[key] = call.integerOr(key, 0);
    order->comment = std::move(record);
    order->state = OrderState::Commented;
    return ActionResult::success({}, "点评成功，感谢您的分享");
}

ActionResult commentInfo(ActionCall& call) {
    ActionResult failure;
    const Order* order = requireOwnOrder(call, failure);
    if (!order) return failure;
    if (!order->comment.is_object()) return ActionResult::fail(Failure::NotFound, "该订单尚未点评");
    nlohmann::json reply = order->comment;
    reply.erase("Time");
    reply.erase("UserName");
    reply["ProductName"] = order->productName;
    return ActionResult::success(std::move(reply));
}

}  // namespace

void addCommentActions(Router& router) {
    router.action("/Api/MobileOrder450/CommentOrder", Generation::Old, comment);
    router.action("/Api/MobileOrder450/GetCommentInfo", Generation::Old, commentInfo);
}

}  // namespace devserver
