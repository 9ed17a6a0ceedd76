#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "api/ApiGeneration.h"
#include "api/RVHttpResponse.h"
#include "foundation/JsonValue.h"
#include "net/RequestCallbacks.h"

namespace ravo {

struct PreferentailM;
struct ProductCost;
struct ProductDetail;
struct RVDestinationClass;
struct RVDiYongQuan;
struct RVEntityRecordModel;
struct RVFTProduct;
struct RVFTProductDetail;
struct RVFlight;
struct RVHotPoint5_3;
struct RVHotWithCheapProduct5_3;
struct RVHotelList;
struct RVHotelModel;
struct RVMyMessage;
struct RVOrderDetail;
struct RVOrderList;
struct RVOtherProduct;
struct RVPreDestination;
struct RVProductDetailList;
struct RVProductList;
struct RVProductSimpleTrip;
struct RVRavocoinYearModel;
struct RVScoreYearModel;
struct RVTemaiProductDetail5_3;
struct RVTouristList5_3;
struct RVTraffic5_3;
struct RVUsableRavoCoin;
struct TravelLine;
struct UserReviewM;

// The one client through which the app talks to the agency's business API host and payment host.
// Every client sends through the one process-wide serial request queue (net::RequestQueue::shared),
// so at most one request is on the wire and requests go out in the order they were made.
//
// Each server action is one method; every method follows one shape: the body starts from a fresh
// copy of the common parameters (RVNetWorkUils), the action's keys are added (a text only when it
// has a character, an integer only when it is not -1 unless the key is always sent), the request
// is sent, and the reply runs exactly one of the two blocks, later, on the main thread: the
// success block with the action's values, or the failure block with MC and MS as decoded (an
// absent block is skipped). Nothing is shown or retried here. An action whose reply writes to the
// session or the store for the user it was sent for drops a reply that comes once that user is
// no longer signed in: the failure block gets kSignedOutReplyCode and no message.
//
// Methods are defined in one source file per area (Destination, MyHome, Login, RVHome,
// RVProductDetail, PayHost, Temai).
class RVBusinessNetwork {
public:
    using Finished = std::function<void(const RVHttpResponse&)>;
    using SuccessBlock = std::function<void()>;
    template <class... Values>
    using ValuesBlock = std::function<void(const Values&...)>;
    using FailedBlock =
        std::function<void(const std::optional<std::string>& MC, const std::optional<std::string>& MS)>;
    // Where requests go: the shared serial queue, unless the fuzz target or a benchmark hands
    // replies in itself.
    using Transport = std::function<void(net::Request, net::RequestCallbacks)>;

    // Makes the shared queue when it does not exist yet.
    RVBusinessNetwork();

    // The generation of the next business request this client sends: true old, false new. The
    // next send takes it into its request and clears it, so it applies to exactly one request.
    bool isOldInterface = false;

    // Sends one business action in the generation `isOldInterface` selects; `finished` runs once.
    void postWithAction(const std::string& action, const nlohmann::json& params, Finished finished);
    // Sends one payment-host action to an absolute address; the mark is neither read nor cleared.
    void postPayWithAction(const std::string& address, const nlohmann::json& params, Finished finished);
    // The business API base address with `action` appended unchanged.
    std::string requestUrlWithAction(const std::string& action) const;

    // Empty: back to the shared queue.
    static void setTransport(Transport transport);

    // --- Destinations and keywords ---
    void getDestinationWithWidth(const std::string& Width, const std::string& NavLinkID,
                                 const std::string& RavoTravelClassID, const std::string& SavDate,
                                 ValuesBlock<std::vector<RVPreDestination>> success, FailedBlock failed);
    // Old generation.
    void getSearchHotWithTravelClassID(const std::string& TravelClassID,
                                       ValuesBlock<std::vector<JsonValue>> success, FailedBlock failed);
    // Hot keywords first, then the special-price products.
    void getSearchHotWithStartIndex(
        std::uint64_t StartIndex, std::uint64_t Count,
        ValuesBlock<std::vector<RVHotPoint5_3>, std::vector<RVHotWithCheapProduct5_3>> success,
        FailedBlock failed);

    // --- Orders, comments, feedback, member messages (old generation) ---
    // `ReqImageSize` is a size text such as "250*250", sent as a one-element list.
    void getOrderListWithStartIndex(std::uint64_t StartIndex, std::uint64_t Count,
                                    std::uint64_t ListCondition, const std::string& ReqImageSize,
                                    const std::string& OrderType, const std::string& userId,
                                    const std::string& RavoToken,
                                    ValuesBlock<std::vector<RVOrderList>> success, FailedBlock failed);
    // Sends the session's user id and token; its own `userId` and `RavoToken` are not sent.
    void OrderDetailWithOrderID(const std::string& OrderID, const std::string& userId,
                                const std::string& RavoToken, ValuesBlock<RVOrderDetail> success,
                                FailedBlock failed);
    void PostCancelOrderID(const std::string& OrderID, const std::string& UserID,
                           const std::string& CancelReason, const std::string& RavoToken,
                           SuccessBlock success, FailedBlock failed);
    // Scores are texts sent as the integer of their leading digits; the picture list is sent as
    // it is. Success hands on MS.
    void plWithUsrComment(const std::string& UsrComment, const std::string& UsrSatisfactionLevelStar,
                          const std::string& TrafficScore, const std::string& LodgingScore,
                          const std::string& CustomerServiceScore, const std::string& GuideScore,
                          const nlohmann::json& PictureFileList, const std::string& OrderID,
                          ValuesBlock<std::optional<std::string>> success, FailedBlock failed);
    // Success hands on the whole reply object.
    void hqplWithOrderID(const std::string& OrderID, const std::string& PictureHeight,
                         const std::string& PictureWidth, ValuesBlock<nlohmann::json> success,
                         FailedBlock failed);
    void postFeedBookWithUserId(const std::string& userId, const std::string& UserEmail,
                                const std::string& UserComment, const std::string& UserPhone,
                                SuccessBlock success, FailedBlock failed);
    void getMyMessageWithUserID(const std::string& UserID, std::uint64_t PageIndex, std::uint64_t PageSize,
                                ValuesBlock<std::vector<RVMyMessage>> success, FailedBlock failed);
    void UpdateMessageReadWithUserId(const std::string& userId, SuccessBlock success, FailedBlock failed);

    // --- Password, profile, vouchers, favourites, history, travellers ---
    // Old generation; the session's user id and token are sent. Dropped once that user signed out.
    void ChangePassWordWithOldPassWord(const std::string& OldPassWord, const std::string& NewPassWord,
                                       SuccessBlock success, FailedBlock failed);
    // Old generation; success hands on the whole reply object. Dropped once the session's user
    // signed out.
    void updataUserInfoWithPictureName(const std::string& PictureName, const std::string& PictureStream,
                                       const std::string& Bday, const std::string& RealName,
                                       const std::string& Sex, ValuesBlock<nlohmann::json> success,
                                       FailedBlock failed);
    void getdyqWithUserId(const std::string& userId, const std::string& RavoToken, std::uint64_t pageIndex,
                          std::uint64_t pageSize, std::uint64_t Type,
                          ValuesBlock<std::vector<RVDiYongQuan>> success, FailedBlock failed);
    // Success hands on the reply's vouchers as plain values.
    void dyqListWithStartIndex(std::uint64_t StartIndex, std::uint64_t Count, std::uint64_t typeID,
                               ValuesBlock<std::vector<JsonValue>> success, FailedBlock failed);
    void getGuanzhuListWithUserID(const std::string& UserID, const std::string& RavoToken,
                                  std::uint64_t pageIndex, std::uint64_t pageSize, std::uint64_t OrderBy,
                                  const std::string& ReqImageSize,
                                  ValuesBlock<std::vector<RVProductList>> success, FailedBlock failed);
    void cancelguanzhuAllUserID(const std::string& UserID, const std::string& RavoToken, SuccessBlock success,
                                FailedBlock failed);
    // New generation; a reply without a "ProductList" array is a failure with MC "1000".
    void getUserScanByCount(std::uint64_t Count, const std::string& ImageHeigth,
                            const std::string& ImageWidth, std::uint64_t StartIndex,
                            const std::string& UserID, const std::string& RavoToken,
                            ValuesBlock<std::vector<RVProductDetailList>> success, FailedBlock failed);
    // Deletes browsing-history records, whatever the name says.
    void DeleteFavoriteWithProductID(const std::string& ProductID, const std::string& UserID,
                                     const std::string& RavoToken, SuccessBlock success, FailedBlock failed);
    // New generation; Type 0 lists (the travellers of the reply), 1 adds, 2 updates, 3 deletes
    // (an empty list). The session's token goes with it: the records hold identity numbers.
    void toDoTouristWithType(std::uint64_t Type, const std::string& UserName, const std::string& UserPhone,
                             const std::string& UserPaper, const std::string& UserPaperID,
                             const std::string& UserSex, const std::string& UserID,
                             const std::string& PersonType, const std::string& UserPaperUseTime,
                             const std::string& UserNational, const std::string& UserBirthTime,
                             const std::string& IsChina, const std::string& ID,
                             ValuesBlock<std::vector<RVTouristList5_3>> success, FailedBlock failed);

    // --- Cards, coins and score (new generation, with the session's template id) ---
    void postUpdateUserCardChangePassWord(const std::string& passWord, const std::string& newPassword,
                                          ValuesBlock<std::optional<std::string>> success,
                                          FailedBlock failed);
    void getUserRavoCode(
        const std::string& UserID,
        ValuesBlock<std::vector<RVUsableRavoCoin>, std::vector<RVRavocoinYearModel>, JsonValue> success,
        FailedBlock failed);
    void getUserSaveCardInfo(const std::string& passWord, const std::string& cardNo,
                             ValuesBlock<std::vector<RVEntityRecordModel>, JsonValue, JsonValue> success,
                             FailedBlock failed);
    void ChangeUserSaveCard(const std::string& passWord, const std::string& cardNo,
                            const std::string& NewPassWord, ValuesBlock<std::optional<std::string>> success,
                            FailedBlock failed);
    // Posts GetUserScore (the name is swapped with GetUserScore below).
    void SearchInvite(const std::string& UserID,
                      ValuesBlock<std::vector<RVScoreYearModel>, JsonValue> success, FailedBlock failed);

    // --- Login and registration ---
    // Old generation. On success the session gets the reply's user id and token and the password
    // as sent. A success without a user id is a failed login and leaves the session as it was.
    void loginWithLoginName(const std::string& loginName, const std::string& loginPassword,
                            SuccessBlock success, FailedBlock failed);
    void unionLoginWithUserCode(const std::string& UserCode, const std::string& UnionLoginType,
                                SuccessBlock success, FailedBlock failed);
    // Old generation. On success fills the stored profile and the session, then calls `success`;
    // dropped once `userId` is no longer signed in, checked again when the profile is stored.
    void getUsersInfoWithUserId(const std::string& userId, const std::string& ravoToken, SuccessBlock success,
                                FailedBlock failed);
    void zhuceWithUserName(const std::string& UserName, const std::string& Phone, const std::string& Password,
                           const std::string& UserCardNum, const std::string& OxStoreID, SuccessBlock success,
                           FailedBlock failed);
    // The three recovery actions judge the reply's "MsgCode".
    void getPassWithMobile(const std::string& Mobile, ValuesBlock<std::optional<std::string>> success,
                           FailedBlock failed);
    void getPassWithEmailAddress(const std::string& EmailAddress, ValuesBlock<std::string> success,
                                 FailedBlock failed);
    void getChangePassWordWithCheckCode(const std::string& CheckCode, const std::string& NewPassWord,
                                        const std::string& Phone, SuccessBlock success, FailedBlock failed);
    // Posts SearchInvite: checks a store invitation code.
    void GetUserScore(const std::string& InviteID, SuccessBlock success, FailedBlock failed);

    // --- Product search and product pages ---
    // New generation; the integers are sent as decimal texts.
    void getproductListWithSubjectCondition(
        const std::string& SubjectCondition, std::uint64_t Count, const std::string& Keyword,
        const std::string& ProductTypeCondition, const std::string& SearchContent, std::uint64_t OrderBy,
        std::uint64_t PriceRangeID, const std::string& GoDateCondition, std::uint64_t QueryType,
        std::uint64_t TravelClassID, std::uint64_t Days, std::uint64_t DayRangeID, std::uint64_t StartIndex,
        const std::vector<std::string>& ReqImageSize, const std::string& StartCity,
        ValuesBlock<std::vector<RVProductDetailList>> success, FailedBlock failed);
    void getSearchCityWithTravelClassType(const std::string& TravelClassType,
                                          const std::string& SearchContent,
                                          ValuesBlock<std::vector<RVDestinationClass>> success,
                                          FailedBlock failed);
    // Old generation from here to visDetailProductID.
    void getProductWithProductID(const std::string& ProductID, const std::string& RavoTravelClassID,
                                 const std::string& ProductPicWidth, const std::string& OtherPicWidth,
                                 const std::string& UserID, ValuesBlock<ProductDetail> success,
                                 FailedBlock failed);
    void guanzhuWithProductID(const std::string& ProductID, const std::string& UserID,
                              const std::string& RavoToken, SuccessBlock success, FailedBlock failed);
    void cancelguanzhuWithProductID(const std::string& ProductID, const std::string& UserID,
                                    const std::string& RavoToken, SuccessBlock success, FailedBlock failed);
    void TravelLinesWithProductId(const std::string& ProductId, const std::string& userId,
                                  const std::string& RavoToken, ValuesBlock<TravelLine> success,
                                  FailedBlock failed);
    void costWithProductID(const std::string& ProductID, const std::string& Tclassid,
                           ValuesBlock<std::vector<ProductCost>> success, FailedBlock failed);
    // Success hands on the reply's "List" as received.
    void ExplanationOfCostWithProductID(const std::string& ProductID, ValuesBlock<JsonValue> success,
                                        FailedBlock failed);
    void PreferentialWithtripid(const std::string& tripid, const std::string& Tclassid,
                                ValuesBlock<std::vector<PreferentailM>> success, FailedBlock failed);
    void GetTalkBackListWithuserId(const std::string& userId, const std::string& RavoToken,
                                   std::uint64_t StartIndex, const std::string& ProductID,
                                   std::uint64_t Count, const std::string& UserCommentImgHeight,
                                   const std::string& UserCommentImgWidth,
                                   ValuesBlock<std::vector<UserReviewM>> success, FailedBlock failed);
    // `DateType` is accepted and never sent.
    void getHotalWithTripId(const std::string& TripId, const std::string& goDate, std::uint64_t width,
                            std::uint64_t DateType, ValuesBlock<std::vector<RVHotelList>> success,
                            FailedBlock failed);
    void GetFlightWithTripId(const std::string& TripId, const std::string& goDate, std::uint64_t presonnum,
                             std::uint64_t childnum, ValuesBlock<std::vector<RVTraffic5_3>> success,
                             FailedBlock failed);
    // Success hands on a list holding the reply's "Msg" (empty when there is none).
    void visDetailProductID(const std::string& ProductID, ValuesBlock<std::vector<JsonValue>> success,
                            FailedBlock failed);

    // --- Payment host ---
    // HTTPS when the integer value of `isSSL` is not 0. On success the session's WeChat and
    // Alipay configurations are both replaced.
    void getPayInfos(const std::string& IsOrvex, const std::string& PayType, const std::string& Token,
                     const std::string& Timestamp, const std::string& isSSL, SuccessBlock success,
                     FailedBlock failed);
    // Success hands on the reply's "Data" (the UnionPay transaction number) as received.
    void payUnionpay(const std::string& IsOrvex, const std::string& PayType, const std::string& Token,
                     const std::string& Timestamp, const std::string& isSSL, const std::string& OutOrderCode,
                     ValuesBlock<JsonValue> success, FailedBlock failed);

    // --- Product detail of the new generation ---
    void getProductWithProductID1(const std::string& ProductID1, const std::string& RavoTravelClassID,
                                  const std::string& ProductPicWidth, const std::string& OtherPicWidth,
                                  const std::string& UserID, ValuesBlock<RVFTProductDetail> success,
                                  FailedBlock failed);
    // The trips, then the short itinerary (one list of days per trip).
    void getProductDateGenTuanTrip(
        const std::string& ProductID, const std::string& ImageWH,
        ValuesBlock<std::vector<RVFTProduct>, std::vector<std::vector<RVProductSimpleTrip>>> success,
        FailedBlock failed);
    // Sends today's date as "GoDate" and `ImageWH` as "Width". Flights by journey, hotels, extra item.
    void getProductZiYouTrip(const std::string& ProductID, const std::string& ImageWH,
                             ValuesBlock<std::vector<std::vector<RVFlight>>, std::vector<RVHotelModel>,
                                         std::optional<RVOtherProduct>>
                                 success,
                             FailedBlock failed);
    // Success hands on the content's "List" as received.
    void GetNoticeWithProductID(const std::string& ProductID, const std::string& ProductType,
                                ValuesBlock<JsonValue> success, FailedBlock failed);

    // --- Special sale (new generation) ---
    // A reply whose content is no object is a failure with MC "1000".
    void getTemaiProductWithProductID(const std::string& ProductID, const std::string& ImageWidth,
                                      const std::string& ImageHeight, const std::string& UserID,
                                      const std::string& RavoToken,
                                      ValuesBlock<RVTemaiProductDetail5_3> success, FailedBlock failed);
    // Success hands on the content, a list whose first element holds the limits; any other
    // content is a failure with MC "1000".
    void getTemaiCutNumWithGoDate(const std::string& GoDate, const std::string& ProductID,
                                  const std::string& UserID, const std::string& RavoToken,
                                  ValuesBlock<JsonValue> success, FailedBlock failed);
    // `Tourist` is sent as it is (a list of traveller objects). Success hands on the content
    // object (the new order); any other content is a failure with MC "1000".
    void submitTemaiOrderWithGoDate(const std::string& GoDate, const std::string& ProductID,
                                    const std::string& StartCity, const std::string& BuyNum,
                                    const nlohmann::json& Tourist, const std::string& ConnectName,
                                    const std::string& ConnectMobile, const std::string& UserID,
                                    const std::string& RavoToken, ValuesBlock<JsonValue> success,
                                    FailedBlock failed);

private:
    // Binds the reply handling of `generation` and queues the request; none fails as error 1.
    void handelRequest(net::Request request, Finished finished, ApiGeneration generation);
};

}  // namespace ravo
