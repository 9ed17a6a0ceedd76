// Order comments: CommentOrder, GetCommentInfo.
#include "crypto/Base64.h"
#include "devserver/actions/OrderReplies.h"
#include "devserver/core/Dates.h"
#include "devserver/core/Jpeg.h"
#include "devserver/core/Router.h"

namespace devserver {

namespace {

// The request keys that comment copies into the stored record under the same names; a score the
// request leaves out is recorded as 0.
constexpr const char* kScores[] = {"UsrSatisfactionLevelStar", "TrafficScore", "LodgingScore",
                                   "CustomerServiceScore", "GuideScore"};
constexpr std::size_t kMaxPictures = 5;
constexpr std::size_t kMaxPictureBytes = 2 * 1024 * 1024;
constexpr std::size_t kMinCommentUnits = 20;
// Counted in bytes, unlike the minimum: 66 three-byte characters take 198 bytes and fit, 67 take
// 201 and do not.
constexpr std::size_t kMaxCommentBytes = 200;

// Length in UTF-16 units, as the app counts it (a lead byte of a four-byte sequence counts 2).
std::size_t utf16Units(const std::string& text) {
    std::size_t units = 0;
    // unsigned char matters: where plain char is signed, bytes from 0x80 up would be negative and
    // never reach 0xF0.
    for (unsigned char c : text) {
        // Continuation bytes (10xxxxxx) add nothing. The three bytes E5 A5 BD of one Chinese
        // character count 1, for the lead byte alone.
        if ((c & 0xC0) != 0x80) units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

// The comment's text and pictures as the app's form allows them; the refusal's message otherwise.
std::optional<std::string> refusal(const std::string& text, const nlohmann::json& pictures) {
    // The first limit broken decides the message, so a short text is reported before too many
    // pictures.
    if (utf16Units(text) < kMinCommentUnits) return "点评内容不能少于20字";
    if (text.size() > kMaxCommentBytes) return "点评内容不能超过200字";
    if (pictures.size() > kMaxPictures) return "最多上传5张图片";
    return std::nullopt;
}

// Stored names become addresses on the image host.
nlohmann::json withImageAddresses(nlohmann::json images, const Context& context) {
    // Works on its own copy of the list, so the stored comment keeps the bare names. Entries that
    // are not objects pass unchanged.
    for (auto& image : images) {
        if (image.is_object()) image["ImageUrl"] = context.imageUrl(image.value("ImageUrl", ""));
    }
    return images;
}

// Accepts a comment only for an order in state Travelled and ends by moving it to Commented, so a
// second comment on the same order is refused.
ActionResult comment(ActionCall& call) {
    ActionResult failure;
    Order* order = requireOwnOrder(call, failure);
    if (!order) return failure;
    if (order->state != OrderState::Travelled)
        return ActionResult::fail(Failure::BadRequest, "该订单暂不能点评");
    const auto pictures = call.params.find("PictureFileList");
    // An empty array is accepted as a comment without pictures; leaving the key out is not.
    if (pictures == call.params.end() || !pictures->is_array()) {
        return ActionResult::fail(Failure::BadRequest, "PictureFileList必须为数组");
    }
    const std::string text = call.textOr("UsrComment", "");
    if (const auto message = refusal(text, *pictures))
        return ActionResult::fail(Failure::BadRequest, *message);
    std::vector<std::string> streams;
    for (const auto& picture : *pictures) {
        // end() stands for "no stream" when the entry is not an object. Such an entry, a missing
        // stream and one that is not a string all leave bytes empty and are refused below as bad
        // picture data.
        const auto stream = picture.is_object() ? picture.find("PictureStream") : picture.end();
        const auto bytes = stream != picture.end() && stream->is_string()
                               ? crypto::base64Decode(stream->get<std::string>())
                               : std::nullopt;
        // Tested before the JPEG check so that an oversized picture gets its own message. Exactly
        // 2097152 bytes still passes.
        if (bytes && bytes->size() > kMaxPictureBytes)
            return ActionResult::fail(Failure::BadRequest, "图片不能超过2M");
        if (!bytes || !isDecodableJpeg(*bytes))
            return ActionResult::fail(Failure::BadRequest, "图片数据错误");
        streams.push_back(*bytes);
    }
    // Stored only once every picture has passed, so a refused comment leaves nothing behind.
    auto& state = call.state();
    nlohmann::json images = nlohmann::json::array();
    for (std::size_t i = 0; i < streams.size(); ++i) {
        nlohmann::json image = {{"ImageUrl", state.addUpload(std::move(streams[i]))}};
        // streams and pictures share indexes, because the loop above either added one stream per
        // picture or returned. The entry is also known to be an object by now.
        const auto& picture = (*pictures)[i];
        // A remark that is not a string is stored as empty text; without the key, the image gets
        // no ImageRemark at all.
        if (const auto remark = picture.find("PictureRemark"); remark != picture.end())
            image["ImageRemark"] = remark->is_string() ? remark->get<std::string>() : std::string();
        images.push_back(std::move(image));
    }
    const User* user = state.accounts.byId(order->userId);
    nlohmann::json record = {
        {"UsrComment", text},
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
    // The stored comment becomes an object only when comment succeeds, so another type means none
    // has been written.
    if (!order->comment.is_object()) return ActionResult::fail(Failure::NotFound, "该订单尚未点评");
    // The erasures and additions below touch this copy, not the order's own record.
    nlohmann::json reply = order->comment;
    reply.erase("Time");
    reply.erase("UserName");
    reply["ProductName"] = order->productName;
    // The test keeps operator[] from adding a null CommentImageList to a reply that has none.
    if (reply.contains("CommentImageList"))
        reply["CommentImageList"] = withImageAddresses(reply["CommentImageList"], call.context);
    return ActionResult::success(std::move(reply));
}

}  // namespace

void addCommentActions(Router& router) {
    router.action("/Api/MobileOrder450/CommentOrder", Generation::Old, comment);
    router.action("/Api/MobileOrder450/GetCommentInfo", Generation::Old, commentInfo);
}

}  // namespace devserver
