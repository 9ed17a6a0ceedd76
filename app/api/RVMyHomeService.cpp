/*
 * Turns the account screens' calls into network requests, adding the session's user id and token
 * where an action takes them, and names a traveller's identity document. The callbacks are moved
 * into the action, so a result goes to the caller's success block alone. None of these methods
 * fills the hand-over fields of the service; a screen that wants the next one to find an order or
 * a traveller list must put it there itself. The position of the session values differs between
 * actions, and since most arguments are strings, a wrong order would still compile.
 */
#include "api/RVMyHomeService.h"

#include <span>

#include "model/RVDiYongQuan.h"
#include "model/RVEntityRecordModel.h"
#include "model/RVMyMessage.h"
#include "model/RVProductDetailList.h"
#include "model/RVProductList.h"
#include "model/RVRavocoinYearModel.h"
#include "model/RVScoreYearModel.h"
#include "model/RVUsableRavoCoin.h"
#include "sys/NumberScan.h"

namespace ravo {
namespace {

// One document code with its display name. Both point to string literals, which live as long as
// the program.
struct PaperName {
    const char* code;
    const char* name;
};

// Document codes of outbound and of domestic travellers; unlisted codes fall back per list.
constexpr PaperName kOutboundPapers[] = {{"0", "护照"}, {"1", "港澳通行证"}, {"2", "回乡证"}};
// The codes have gaps and the same code means different things in the two lists: "2" is 回乡证 for
// outbound but 军官证 for domestic travellers. A code must therefore be searched for in the right
// list and never used as an index.
constexpr PaperName kDomesticPapers[] = {{"0", "身份证"}, {"2", "军官证"}, {"4", "护照"}, {"6", "台胞证"}};

}  // namespace

void RVMyHomeService::OrderListWithStartIndex(std::uint64_t StartIndex, std::uint64_t Count,
                                              std::uint64_t ListCondition, const std::string& ReqImageSize,
                                              const std::string& OrderType,
                                              ValuesBlock<std::vector<RVOrderList>> success,
                                              FailedBlock failed) {
    // User id and token follow the order type here, whereas the paged lists further down pass them
    // first.
    oldInterface().getOrderListWithStartIndex(StartIndex, Count, ListCondition, ReqImageSize, OrderType,
                                              sessionUserID(), sessionToken(), std::move(success),
                                              std::move(failed));
}

void RVMyHomeService::FeedBookUserEmail(const std::string& UserEmail, const std::string& UserComment,
                                        const std::string& UserPhone, SuccessBlock success,
                                        FailedBlock failed) {
    // The sender is identified by user id alone; no token is passed.
    oldInterface().postFeedBookWithUserId(sessionUserID(), UserEmail, UserComment, UserPhone,
                                          std::move(success), std::move(failed));
}

void RVMyHomeService::MyMessageWithPageIndex(std::uint64_t PageIndex, std::uint64_t PageSize,
                                             ValuesBlock<std::vector<RVMyMessage>> success,
                                             FailedBlock failed) {
    // Paging is by page index and page size here, not by start index and count as in the order
    // list, so the two kinds of numbers must not be exchanged.
    oldInterface().getMyMessageWithUserID(sessionUserID(), PageIndex, PageSize, std::move(success),
                                          std::move(failed));
}

void RVMyHomeService::MessageReadWithSuccessBlock(SuccessBlock success, FailedBlock failed) {
    // Only the user id is passed. With no message id among the arguments, a caller cannot single
    // out one message.
    oldInterface().UpdateMessageReadWithUserId(sessionUserID(), std::move(success), std::move(failed));
}

void RVMyHomeService::dyqWithpageIndex(std::uint64_t pageIndex, std::uint64_t pageSize, std::uint64_t Type,
                                       ValuesBlock<std::vector<RVDiYongQuan>> success, FailedBlock failed) {
    // This call is tied to the session and pages by index, while dyqListWithStartIndex takes a
    // start index and passes no session values.
    oldInterface().getdyqWithUserId(sessionUserID(), sessionToken(), pageIndex, pageSize, Type,
                                    std::move(success), std::move(failed));
}

void RVMyHomeService::GuanzhuListWithpageIndex(std::uint64_t pageIndex, std::uint64_t pageSize,
                                               std::uint64_t OrderBy, const std::string& ReqImageSize,
                                               ValuesBlock<std::vector<RVProductList>> success,
                                               FailedBlock failed) {
    oldInterface().getGuanzhuListWithUserID(sessionUserID(), sessionToken(), pageIndex, pageSize, OrderBy,
                                            ReqImageSize, std::move(success), std::move(failed));
}

void RVMyHomeService::getChangePassWordWithOldPassWord(const std::string& OldPassWord,
                                                       const std::string& NewPassWord, SuccessBlock success,
                                                       FailedBlock failed) {
    // The old password comes first, then the new one; both are strings, so the compiler does not
    // notice a swap.
    oldInterface().ChangePassWordWithOldPassWord(OldPassWord, NewPassWord, std::move(success),
                                                 std::move(failed));
}

void RVMyHomeService::getOrderDetailWithOrderID(const std::string& OrderID,
                                                ValuesBlock<RVOrderDetail> success, FailedBlock failed) {
    // The order id leads and the session values follow it.
    oldInterface().OrderDetailWithOrderID(OrderID, sessionUserID(), sessionToken(), std::move(success),
                                          std::move(failed));
}

void RVMyHomeService::dyqListWithStartIndex(std::uint64_t StartIndex, std::uint64_t Count,
                                            std::uint64_t typeID, ValuesBlock<std::vector<JsonValue>> success,
                                            FailedBlock failed) {
    // The entries reach success as JsonValue, not as RVDiYongQuan records, so the caller reads the
    // fields itself.
    oldInterface().dyqListWithStartIndex(StartIndex, Count, typeID, std::move(success), std::move(failed));
}

void RVMyHomeService::plWithUsrComment(const std::string& UsrComment,
                                       const std::string& UsrSatisfactionLevelStar,
                                       const std::string& TrafficScore, const std::string& LodgingScore,
                                       const std::string& CustomerServiceScore, const std::string& GuideScore,
                                       const nlohmann::json& PictureFileList, const std::string& OrderID,
                                       ValuesBlock<std::optional<std::string>> success, FailedBlock failed) {
    // The star level and the four scores are neighbouring strings: their order is overall,
    // traffic, lodging, customer service, guide, and it must match the action's. The order id
    // comes last, after the pictures.
    oldInterface().plWithUsrComment(UsrComment, UsrSatisfactionLevelStar, TrafficScore, LodgingScore,
                                    CustomerServiceScore, GuideScore, PictureFileList, OrderID,
                                    std::move(success), std::move(failed));
}

void RVMyHomeService::hqplWithOrderID(const std::string& OrderID, const std::string& PictureHeight,
                                      const std::string& PictureWidth, ValuesBlock<nlohmann::json> success,
                                      FailedBlock failed) {
    // Height goes before width, the reverse of the usual order for sizes.
    oldInterface().hqplWithOrderID(OrderID, PictureHeight, PictureWidth, std::move(success),
                                   std::move(failed));
}

void RVMyHomeService::updataUserInfoWithPictureName(const std::string& PictureName,
                                                    const std::string& PictureStream, const std::string& Bday,
                                                    const std::string& RealName, const std::string& Sex,
                                                    ValuesBlock<nlohmann::json> success, FailedBlock failed) {
    // The picture travels as two texts, its name and its content, ahead of the personal data. User
    // id and token are not added here.
    oldInterface().updataUserInfoWithPictureName(PictureName, PictureStream, Bday, RealName, Sex,
                                                 std::move(success), std::move(failed));
}

void RVMyHomeService::PostCancelOrderID(const std::string& OrderID, const std::string& CancelReason,
                                        SuccessBlock success, FailedBlock failed) {
    // The user id sits between the order id and the reason, and the token comes after the reason,
    // so the two session values are not neighbours as they are elsewhere.
    oldInterface().PostCancelOrderID(OrderID, sessionUserID(), CancelReason, sessionToken(),
                                     std::move(success), std::move(failed));
}

void RVMyHomeService::UserScanByCount(std::uint64_t Count, const std::string& ImageHeigth,
                                      const std::string& ImageWidth, std::uint64_t StartIndex,
                                      ValuesBlock<std::vector<RVProductDetailList>> success,
                                      FailedBlock failed) {
    // Count comes first and the start index fourth, the opposite of OrderListWithStartIndex: 20
    // entries from index 40 are asked for with (20, height, width, 40) here but with (40, 20, ...)
    // there.
    network.getUserScanByCount(Count, ImageHeigth, ImageWidth, StartIndex, sessionUserID(), sessionToken(),
                               std::move(success), std::move(failed));
}

void RVMyHomeService::DeleteFavoriteWithProductID(const std::string& ProductID, SuccessBlock success,
                                                  FailedBlock failed) {
    // The record is picked by product id together with the session's user.
    oldInterface().DeleteFavoriteWithProductID(ProductID, sessionUserID(), sessionToken(), std::move(success),
                                               std::move(failed));
}

void RVMyHomeService::cancelguanzhuAllSuccessBlock(SuccessBlock success, FailedBlock failed) {
    // No product id is passed: the session's user is the only selection, so this is not a way to
    // remove a single entry.
    oldInterface().cancelguanzhuAllUserID(sessionUserID(), sessionToken(), std::move(success),
                                          std::move(failed));
}

void RVMyHomeService::toTouristWithType(std::uint64_t Type, const std::string& UserName,
                                        const std::string& UserPhone, const std::string& UserPaper,
                                        const std::string& UserPaperID, const std::string& UserSex,
                                        const std::string& PersonType, const std::string& UserPaperUseTime,
                                        const std::string& UserNational, const std::string& UserBirthTime,
                                        const std::string& IsChina, const std::string& ID,
                                        ValuesBlock<std::vector<RVTouristList5_3>> success,
                                        FailedBlock failed) {
    // Apart from the type, the values are strings in a fixed order, with the user id set in the
    // middle; a field added or moved must be changed in the same place in the action. Success
    // receives a list of travellers, even if the call concerned just one.
    network.toDoTouristWithType(Type, UserName, UserPhone, UserPaper, UserPaperID, UserSex, sessionUserID(),
                                PersonType, UserPaperUseTime, UserNational, UserBirthTime, IsChina, ID,
                                std::move(success), std::move(failed));
}

void RVMyHomeService::updateUserCardChangePassWord(const std::string& passWord,
                                                   const std::string& newPassword,
                                                   ValuesBlock<std::optional<std::string>> success,
                                                   FailedBlock failed) {
    // Unlike ChangeUserSaveCard, this takes no card number, only the current and the new password.
    network.postUpdateUserCardChangePassWord(passWord, newPassword, std::move(success), std::move(failed));
}

void RVMyHomeService::getUserRavoCodeWithSuccessBlock(
    ValuesBlock<std::vector<RVUsableRavoCoin>, std::vector<RVRavocoinYearModel>, JsonValue> success,
    FailedBlock failed) {
    // Success takes three values from one reply: the usable coins, the yearly records and a
    // further JSON value, in that order.
    network.getUserRavoCode(sessionUserID(), std::move(success), std::move(failed));
}

void RVMyHomeService::getUserSaveCardInfo(
    const std::string& passWord, const std::string& cardNo,
    ValuesBlock<std::vector<RVEntityRecordModel>, JsonValue, JsonValue> success, FailedBlock failed) {
    // The password goes before the card number. Access rests on these two, as no session value is
    // passed from here.
    network.getUserSaveCardInfo(passWord, cardNo, std::move(success), std::move(failed));
}

void RVMyHomeService::ChangeUserSaveCard(const std::string& passWord, const std::string& cardNo,
                                         const std::string& NewPassWord,
                                         ValuesBlock<std::optional<std::string>> success,
                                         FailedBlock failed) {
    // The card number stands between the old and the new password; keep that order, since all
    // three are strings.
    network.ChangeUserSaveCard(passWord, cardNo, NewPassWord, std::move(success), std::move(failed));
}

void RVMyHomeService::SearchInviteWithSuccessBlock(
    ValuesBlock<std::vector<RVScoreYearModel>, JsonValue> success, FailedBlock failed) {
    // The lookup is by the session's user id, so the caller supplies no invitation code.
    network.SearchInvite(sessionUserID(), std::move(success), std::move(failed));
}

// Picks the list from "IsChina", then looks for the paper code in it. It is static and reads just
// the record, so it needs neither a service nor a session. For example, "IsChina" "1" with
// "UserPaper" "4" gives 护照, while "IsChina" "0" with the same code finds no entry and ends at 台胞证.
std::string RVMyHomeService::getPaperType(const RVTouristList5_3& traveller) {
    // Only zero selects the outbound list; "1" or another non-zero number selects the domestic
    // one.
    const bool outbound = sys::integerValue(traveller.IsChina.value_or("")) == 0;
    // The arrays have different lengths and so different types; the spans give both branches one
    // type without copying the entries.
    const std::span<const PaperName> names =
        outbound ? std::span<const PaperName>(kOutboundPapers) : std::span<const PaperName>(kDomesticPapers);
    // An absent code becomes an empty text, which matches no entry and so leads to the fallback
    // name.
    const std::string paper = traveller.UserPaper.value_or("");
    for (const PaperName& entry : names) {
        // The comparison is by exact text, not by number, so "00" does not match "0".
        if (paper == entry.code) return entry.name;
    }
    // Each fallback is a name its own list lacks: domestic code "1", for instance, is unlisted and
    // gives 回乡证. An unknown code gets the same name, so the result is never empty.
    return outbound ? "台胞证" : "回乡证";
}

}  // namespace ravo
