#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "api/RVBSService.h"
#include "foundation/JsonValue.h"
#include "gfx/Image.h"
#include "model/RVOrderDetail.h"
#include "model/RVOrderList.h"
#include "model/RVTouristList5_3.h"

namespace ravo {

struct RVDiYongQuan;
struct RVEntityRecordModel;
struct RVMyMessage;
struct RVProductDetailList;
struct RVProductList;
struct RVRavocoinYearModel;
struct RVScoreYearModel;
struct RVUsableRavoCoin;

// Service of the account area and the hand-over object between its screens: the screen that
// knows something (which orders to list, the tapped order, the traveller being edited...) puts
// it here and the next screen, given the same service, reads it. A new service holds nothing.
// Requests travel in the old generation unless noted; the session's user id and token are read
// from RVClient at each call and inserted where the action takes them.
class RVMyHomeService : public RVBSService {
public:
    // Which orders the order list shows: 1 pending payment, 2 all, any other pending comment.
    std::uint64_t orderState = 0;
    std::optional<std::vector<RVOrderList>> orderList;
    std::optional<RVOrderList> order;
    std::optional<RVOrderDetail> orderDetail;
    gfx::ImagePtr imagePhoto;
    // The traveller being edited, the very record of the list; none for a new one.
    std::shared_ptr<RVTouristList5_3> tours;
    // Domestic travellers ("IsChina" "1") and all others, shared with the screens that edit and
    // choose them.
    std::optional<RVTouristRecords> InContunyList;
    std::optional<RVTouristRecords> OutContunyList;
    // How many travellers the chooser may pick.
    std::uint64_t toursOfNum = 0;

    // `ReqImageSize` is one size text such as "250*250".
    void OrderListWithStartIndex(std::uint64_t StartIndex, std::uint64_t Count, std::uint64_t ListCondition,
                                 const std::string& ReqImageSize, const std::string& OrderType,
                                 ValuesBlock<std::vector<RVOrderList>> success, FailedBlock failed);
    void FeedBookUserEmail(const std::string& UserEmail, const std::string& UserComment,
                           const std::string& UserPhone, SuccessBlock success, FailedBlock failed);
    void MyMessageWithPageIndex(std::uint64_t PageIndex, std::uint64_t PageSize,
                                ValuesBlock<std::vector<RVMyMessage>> success, FailedBlock failed);
    void MessageReadWithSuccessBlock(SuccessBlock success, FailedBlock failed);
    void dyqWithpageIndex(std::uint64_t pageIndex, std::uint64_t pageSize, std::uint64_t Type,
                          ValuesBlock<std::vector<RVDiYongQuan>> success, FailedBlock failed);
    void GuanzhuListWithpageIndex(std::uint64_t pageIndex, std::uint64_t pageSize, std::uint64_t OrderBy,
                                  const std::string& ReqImageSize,
                                  ValuesBlock<std::vector<RVProductList>> success, FailedBlock failed);
    void getChangePassWordWithOldPassWord(const std::string& OldPassWord, const std::string& NewPassWord,
                                          SuccessBlock success, FailedBlock failed);
    void getOrderDetailWithOrderID(const std::string& OrderID, ValuesBlock<RVOrderDetail> success,
                                   FailedBlock failed);
    void dyqListWithStartIndex(std::uint64_t StartIndex, std::uint64_t Count, std::uint64_t typeID,
                               ValuesBlock<std::vector<JsonValue>> success, FailedBlock failed);
    void plWithUsrComment(const std::string& UsrComment, const std::string& UsrSatisfactionLevelStar,
                          const std::string& TrafficScore, const std::string& LodgingScore,
                          const std::string& CustomerServiceScore, const std::string& GuideScore,
                          const nlohmann::json& PictureFileList, const std::string& OrderID,
                          ValuesBlock<std::optional<std::string>> success, FailedBlock failed);
    void hqplWithOrderID(const std::string& OrderID, const std::string& PictureHeight,
                         const std::string& PictureWidth, ValuesBlock<nlohmann::json> success,
                         FailedBlock failed);
    void updataUserInfoWithPictureName(const std::string& PictureName, const std::string& PictureStream,
                                       const std::string& Bday, const std::string& RealName,
                                       const std::string& Sex, ValuesBlock<nlohmann::json> success,
                                       FailedBlock failed);
    void PostCancelOrderID(const std::string& OrderID, const std::string& CancelReason, SuccessBlock success,
                           FailedBlock failed);
    // New generation.
    void UserScanByCount(std::uint64_t Count, const std::string& ImageHeigth, const std::string& ImageWidth,
                         std::uint64_t StartIndex, ValuesBlock<std::vector<RVProductDetailList>> success,
                         FailedBlock failed);
    // Removes a browsing-history record, whatever the name says.
    void DeleteFavoriteWithProductID(const std::string& ProductID, SuccessBlock success, FailedBlock failed);
    void cancelguanzhuAllSuccessBlock(SuccessBlock success, FailedBlock failed);
    // New generation; the session's user id goes between the sex and the person type, its token
    // at the end. The birth date goes when given.
    void toTouristWithType(std::uint64_t Type, const std::string& UserName, const std::string& UserPhone,
                           const std::string& UserPaper, const std::string& UserPaperID,
                           const std::string& UserSex, const std::string& PersonType,
                           const std::string& UserPaperUseTime, const std::string& UserNational,
                           const std::string& UserBirthTime, const std::string& IsChina,
                           const std::string& ID, ValuesBlock<std::vector<RVTouristList5_3>> success,
                           FailedBlock failed);
    // Cards, coins and score: new generation.
    void updateUserCardChangePassWord(const std::string& passWord, const std::string& newPassword,
                                      ValuesBlock<std::optional<std::string>> success, FailedBlock failed);
    void getUserRavoCodeWithSuccessBlock(
        ValuesBlock<std::vector<RVUsableRavoCoin>, std::vector<RVRavocoinYearModel>, JsonValue> success,
        FailedBlock failed);
    void getUserSaveCardInfo(const std::string& passWord, const std::string& cardNo,
                             ValuesBlock<std::vector<RVEntityRecordModel>, JsonValue, JsonValue> success,
                             FailedBlock failed);
    void ChangeUserSaveCard(const std::string& passWord, const std::string& cardNo,
                            const std::string& NewPassWord, ValuesBlock<std::optional<std::string>> success,
                            FailedBlock failed);
    // The points of the signed-in user.
    void SearchInviteWithSuccessBlock(ValuesBlock<std::vector<RVScoreYearModel>, JsonValue> success,
                                      FailedBlock failed);

    // The name of a traveller's identity document, from its "IsChina" and "UserPaper" codes
    // (outbound and domestic travellers number their documents differently).
    static std::string getPaperType(const RVTouristList5_3& traveller);
};

}  // namespace ravo
