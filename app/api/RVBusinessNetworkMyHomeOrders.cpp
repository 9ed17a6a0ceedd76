// Order, comment, feedback and member-message actions of RVBusinessNetwork (all old generation).

#include "api/ActionBody.h"
#include "api/RVClient.h"
#include "foundation/JsonRead.h"
#include "model/RVMyMessage.h"
#include "model/RVOrderDetail.h"
#include "model/RVOrderList.h"

namespace ravo {

// Fetches, cancels and reviews orders, sends general feedback, and reads or marks member messages.
// Each action builds an ActionBody and posts it to its own path, with SuccessTest::ID deciding
// between the success and failed blocks. Results are read from the old reply: as a list of models,
// as one model, as raw JSON or as a message, while actions without a result use noPayload. Order
// details and order reviews take the user ID and token from the shared RVClient; the other actions
// use the identity passed by the caller.
void RVBusinessNetwork::getOrderListWithStartIndex(
    std::uint64_t StartIndex, std::uint64_t Count, std::uint64_t ListCondition,
    const std::string& ReqImageSize, const std::string& OrderType, const std::string& userId,
    const std::string& RavoToken, ValuesBlock<std::vector<RVOrderList>> success, FailedBlock failed) {
    ActionBody body;
    body.text("UserID", userId).text("RavoToken", RavoToken).text("OrderType", OrderType);
    // The caller gives one image size, but the field is sent as a list, so "300" becomes ["300"].
    body.value("ReqImageSize", nlohmann::json::array({ReqImageSize}));
    body.number("Count", Count).number("StartIndex", StartIndex).number("ListCondition", ListCondition);
    postWithAction(
        "/Api/MobileOrder450/GetV5OrderListByUserID", body.params(),
        completion(SuccessTest::ID, oldRows("OrderList", &RVOrderList::orderListWithDict, std::move(success)),
                   std::move(failed)));
}

// The two unnamed strings are accepted but not read. The user ID and token come from the shared
// client, so passing another user's values here does not change the request.
void RVBusinessNetwork::OrderDetailWithOrderID(const std::string& OrderID, const std::string&,
                                               const std::string&, ValuesBlock<RVOrderDetail> success,
                                               FailedBlock failed) {
    const auto client = RVClient::shareInstance();
    ActionBody body;
    body.text("OrderID", OrderID).session("UserID", client->UserID).session("RavoToken", client->RavoToken);
    postWithAction("/Api/MobileOrder450/GetOrderDetailByID", body.params(),
                   completion(
                       SuccessTest::ID,
                       [success](const RVHttpResponse& response) {
                           // The order's fields are read from the top level of the old reply, so
                           // the whole reply is the parser's input and no list name is looked up.
                           if (success) success(RVOrderDetail::orderDetailWithDict(response.oldReply()));
                       },
                       std::move(failed)));
}

// Success brings no data back, so a caller that shows the order has to update or fetch it again to
// display the new state.
void RVBusinessNetwork::PostCancelOrderID(const std::string& OrderID, const std::string& UserID,
                                          const std::string& CancelReason, const std::string& RavoToken,
                                          SuccessBlock success, FailedBlock failed) {
    ActionBody body;
    body.text("OrderID", OrderID).text("UserID", UserID).text("CancelReason", CancelReason);
    body.text("RavoToken", RavoToken);
    postWithAction("/Api/MobileOrder450/CancelOrder", body.params(),
                   completion(SuccessTest::ID, noPayload(std::move(success)), std::move(failed)));
}

// Submits a review of one order for the signed-in user. The reply's message is passed on as an
// optional string, so callers must be ready for it to be absent.
void RVBusinessNetwork::plWithUsrComment(
    const std::string& UsrComment, const std::string& UsrSatisfactionLevelStar,
    const std::string& TrafficScore, const std::string& LodgingScore, const std::string& CustomerServiceScore,
    const std::string& GuideScore, const nlohmann::json& PictureFileList, const std::string& OrderID,
    ValuesBlock<std::optional<std::string>> success, FailedBlock failed) {
    const auto client = RVClient::shareInstance();
    ActionBody body;
    body.session("UserID", client->UserID)
        .session("RavoToken", client->RavoToken)
        .text("UsrComment", UsrComment);
    // The star level and the four scores arrive as strings but are sent through numberOfText,
    // unlike the comment and the order ID. Callers should pass numeric text such as "5".
    body.numberOfText("UsrSatisfactionLevelStar", UsrSatisfactionLevelStar);
    body.numberOfText("TrafficScore", TrafficScore).numberOfText("LodgingScore", LodgingScore);
    body.numberOfText("CustomerServiceScore", CustomerServiceScore).numberOfText("GuideScore", GuideScore);
    // The picture list is already JSON and goes in unchanged, so its structure is the caller's
    // responsibility.
    body.text("OrderID", OrderID).value("PictureFileList", PictureFileList);
    postWithAction("/Api/MobileOrder450/CommentOrder", body.params(),
                   completion(SuccessTest::ID, message(std::move(success)), std::move(failed)));
}

// Reads back what plWithUsrComment submits, for the same OrderID. The picture height and width go
// along as text, and the caller gets the whole old reply without a model.
void RVBusinessNetwork::hqplWithOrderID(const std::string& OrderID, const std::string& PictureHeight,
                                        const std::string& PictureWidth, ValuesBlock<nlohmann::json> success,
                                        FailedBlock failed) {
    const auto client = RVClient::shareInstance();
    ActionBody body;
    body.session("UserID", client->UserID).session("RavoToken", client->RavoToken).text("OrderID", OrderID);
    body.text("PictureHeight", PictureHeight).text("PictureWidth", PictureWidth);
    postWithAction("/Api/MobileOrder450/GetCommentInfo", body.params(),
                   completion(SuccessTest::ID, wholeOldReply(std::move(success)), std::move(failed)));
}

// This is general feedback and not an order review: it goes to the common Comment path and has no
// OrderID. ClientSource is fixed at "0" for every call.
void RVBusinessNetwork::postFeedBookWithUserId(const std::string& userId, const std::string& UserEmail,
                                               const std::string& UserComment, const std::string& UserPhone,
                                               SuccessBlock success, FailedBlock failed) {
    ActionBody body;
    body.always("UserEmail", UserEmail).always("UserPhone", UserPhone).text("UserComment", UserComment);
    body.text("UserId", userId).always("ClientSource", "0");
    postWithAction("/Api/MobileCommon450/Comment", body.params(),
                   completion(SuccessTest::ID, noPayload(std::move(success)), std::move(failed)));
}

void RVBusinessNetwork::getMyMessageWithUserID(const std::string& UserID, std::uint64_t PageIndex,
                                               std::uint64_t PageSize,
                                               ValuesBlock<std::vector<RVMyMessage>> success,
                                               FailedBlock failed) {
    ActionBody body;
    // Paging here uses the names PageIndex and PageSize, while the order list uses StartIndex and
    // Count. The values are sent as given, so page 2 of size 20 goes out as 2 and 20.
    body.text("UserID", UserID).number("PageIndex", PageIndex).number("PageSize", PageSize);
    postWithAction(
        "/Api/MobileProduct450/GetAllReadRavoShareWinning", body.params(),
        completion(SuccessTest::ID,
                   oldRows("MemberMessageList", &RVMyMessage::myMessageWithDict, std::move(success)),
                   std::move(failed)));
}

// The body holds the user ID and no message ID, so a caller cannot limit the update to a single
// message.
void RVBusinessNetwork::UpdateMessageReadWithUserId(const std::string& userId, SuccessBlock success,
                                                    FailedBlock failed) {
    ActionBody body;
    body.text("UserID", userId);
    postWithAction("/Api/MobileProduct450/MemberMassgeShow", body.params(),
                   completion(SuccessTest::ID, noPayload(std::move(success)), std::move(failed)));
}

}  // namespace ravo
