// Password, profile, voucher, favourite, history and traveller actions of RVBusinessNetwork.

#include "api/ActionBody.h"
#include "api/RVClient.h"
#include "foundation/JsonRead.h"
#include "model/RVDiYongQuan.h"
#include "model/RVProductDetailList.h"
#include "model/RVProductList.h"
#include "model/RVTouristList5_3.h"

namespace ravo {

// Carries out account actions for a user: password and profile changes, vouchers, favourites,
// viewing history and saved travellers. The actions here share one path: fill an ActionBody, post
// it with postWithAction, and turn the RVHttpResponse into a call of the success or failed block.
// The success test and the part of the reply that is read belong together: SuccessTest::ID goes
// with the old reply, while MC "1000" goes with data(). Some actions take the user ID and token as
// arguments and others read them from the shared RVClient, so a caller must know which identity a
// request will carry.
void RVBusinessNetwork::ChangePassWordWithOldPassWord(const std::string& OldPassWord,
                                                      const std::string& NewPassWord, SuccessBlock success,
                                                      FailedBlock failed) {
    const auto client = RVClient::shareInstance();
    ActionBody body;
    body.text("OldPassWord", OldPassWord).session("UserID", client->UserID);
    body.session("RavoToken", client->RavoToken).text("NewPassWord", NewPassWord);
    // The failed block is needed twice, once by completion and once by forUser, so it is copied
    // here. Moving it into either one could leave the other with an empty block. The ID given to
    // forUser comes from the same client as the UserID in the body, which ties the reply handling
    // to the user who sent the request.
    postWithAction(
        "/Api/MobileUser450/ChangePassWord", body.params(),
        forUser(client->UserID, completion(SuccessTest::ID, noPayload(std::move(success)), failed), failed));
}

// The picture travels inside the body as two text fields, its name and its content, so the caller
// must already hold the content as a string. Sex also arrives as a string but goes through
// numberOfText, unlike the other profile fields. On success the caller gets the whole old reply as
// JSON and has to pick out the fields itself.
void RVBusinessNetwork::updataUserInfoWithPictureName(const std::string& PictureName,
                                                      const std::string& PictureStream,
                                                      const std::string& Bday, const std::string& RealName,
                                                      const std::string& Sex,
                                                      ValuesBlock<nlohmann::json> success,
                                                      FailedBlock failed) {
    const auto client = RVClient::shareInstance();
    ActionBody body;
    body.numberOfText("Sex", Sex).session("UserID", client->UserID).session("RavoToken", client->RavoToken);
    body.text("PictureName", PictureName).text("PictureStream", PictureStream).text("Bday", Bday);
    body.text("RealName", RealName);
    postWithAction("/Api/MobileUser500/ChangeUserInfo", body.params(),
                   forUser(client->UserID,
                           completion(SuccessTest::ID, wholeOldReply(std::move(success)), failed), failed));
}

// The paging arguments are sent unchanged under other names: pageIndex becomes StartIndex and
// pageSize becomes Count. With pageIndex 2 and pageSize 10 the body holds StartIndex 2 and Count
// 10, not 20 and 10, because nothing is multiplied here. The rows under "DiYongQuan" are built
// with dyqWithDict.
void RVBusinessNetwork::getdyqWithUserId(const std::string& userId, const std::string& RavoToken,
                                         std::uint64_t pageIndex, std::uint64_t pageSize, std::uint64_t Type,
                                         ValuesBlock<std::vector<RVDiYongQuan>> success, FailedBlock failed) {
    ActionBody body;
    body.text("UserID", userId).text("RavoToken", RavoToken).number("StartIndex", pageIndex);
    body.number("Count", pageSize).number("Type", Type);
    postWithAction(
        "/Api/MobileUser500/GetDiYongQuanList", body.params(),
        completion(SuccessTest::ID, oldRows("DiYongQuan", &RVDiYongQuan::dyqWithDict, std::move(success)),
                   std::move(failed)));
}

// Posts to the same path as getdyqWithUserId but differs in three ways: the identity comes from
// the shared client, the kind is sent as "typeID" instead of "Type", and the caller gets raw JSON
// elements instead of RVDiYongQuan objects.
void RVBusinessNetwork::dyqListWithStartIndex(std::uint64_t StartIndex, std::uint64_t Count,
                                              std::uint64_t typeID,
                                              ValuesBlock<std::vector<JsonValue>> success,
                                              FailedBlock failed) {
    const auto client = RVClient::shareInstance();
    ActionBody body;
    body.session("UserID", client->UserID).session("RavoToken", client->RavoToken).number("typeID", typeID);
    body.number("StartIndex", StartIndex).number("Count", Count);
    postWithAction("/Api/MobileUser500/GetDiYongQuanList", body.params(),
                   completion(
                       SuccessTest::ID,
                       [success](const RVHttpResponse& response) {
                           if (success) success(keepElements(jsonField(response.oldReply(), "DiYongQuan")));
                       },
                       std::move(failed)));
}

void RVBusinessNetwork::getGuanzhuListWithUserID(const std::string& UserID, const std::string& RavoToken,
                                                 std::uint64_t pageIndex, std::uint64_t pageSize,
                                                 std::uint64_t OrderBy, const std::string& ReqImageSize,
                                                 ValuesBlock<std::vector<RVProductList>> success,
                                                 FailedBlock failed) {
    ActionBody body;
    body.text("UserId", UserID).text("RavoToken", RavoToken);
    // The server field is a list, so the single size is wrapped: "200" becomes ["200"]. Calling
    // json::array states that an array is wanted even for one element.
    body.value("ReqImageSize", nlohmann::json::array({ReqImageSize}));
    body.number("StartIndex", pageIndex).number("Count", pageSize).number("OrderBy", OrderBy);
    postWithAction("/Api/MobileUser450/GetFavoriteProducts", body.params(),
                   completion(SuccessTest::ID,
                              oldRows("ProductList", &RVProductList::prodcutListWithDict, std::move(success)),
                              std::move(failed)));
}

// The caller names no product: ProductID is fixed at "0", and the path differs from the one that
// removes a single favourite.
void RVBusinessNetwork::cancelguanzhuAllUserID(const std::string& UserID, const std::string& RavoToken,
                                               SuccessBlock success, FailedBlock failed) {
    ActionBody body;
    body.text("UserID", UserID).text("RavoToken", RavoToken).always("ProductID", "0");
    postWithAction("/Api/MobileUser450/DeleteAllFavoriteProduct", body.params(),
                   completion(SuccessTest::ID, noPayload(std::move(success)), std::move(failed)));
}

void RVBusinessNetwork::getUserScanByCount(std::uint64_t Count, const std::string& ImageHeigth,
                                           const std::string& ImageWidth, std::uint64_t StartIndex,
                                           const std::string& UserID, const std::string& RavoToken,
                                           ValuesBlock<std::vector<RVProductDetailList>> success,
                                           FailedBlock failed) {
    ActionBody body;
    body.text("ImageHeigth", ImageHeigth).text("ImageWidth", ImageWidth).text("RavoToken", RavoToken);
    body.text("UserID", UserID).value("OrderBy", 0).number("Count", Count).number("StartIndex", StartIndex);
    // The handler is written by hand because the result depends on the reply's content as well as
    // its code, which the shared completion tests do not cover. An empty ProductList is still an
    // array, so a user without history reaches success and not failed.
    postWithAction("/Api/MobileUser530/GetUserScanByUserID", body.params(),
                   [success, failed = std::move(failed)](const RVHttpResponse& response) {
                       const auto* products = jsonField(response.data(), "ProductList");
                       // A successful reply without a product list is a failure too, with MC "1000".
                       if (response.MC == "1000" && products && products->is_array()) {
                           if (success) success(listOf(products, RVProductDetailList::productListWithDict));
                       } else if (failed) {
                           failed(response.MC, response.MS);
                       }
                   });
}

// Despite its name, this posts to DeleteScanRecords, so it belongs with the history read by
// getUserScanByCount. Favourites are removed through other paths.
void RVBusinessNetwork::DeleteFavoriteWithProductID(const std::string& ProductID, const std::string& UserID,
                                                    const std::string& RavoToken, SuccessBlock success,
                                                    FailedBlock failed) {
    ActionBody body;
    body.text("ProductID", ProductID).text("RavoToken", RavoToken).text("UserID", UserID);
    postWithAction("/Api/MobileUser450/DeleteScanRecords", body.params(),
                   completion(SuccessTest::ID, noPayload(std::move(success)), std::move(failed)));
}

void RVBusinessNetwork::toDoTouristWithType(
    std::uint64_t Type, const std::string& UserName, const std::string& UserPhone,
    const std::string& UserPaper, const std::string& UserPaperID, const std::string& UserSex,
    const std::string& UserID, const std::string& PersonType, const std::string& UserPaperUseTime,
    const std::string& UserNational, const std::string& UserBirthTime, const std::string& IsChina,
    const std::string& ID, ValuesBlock<std::vector<RVTouristList5_3>> success, FailedBlock failed) {
    ActionBody body;
    body.number("Type", Type).text("IsChina", IsChina).text("UserNational", UserNational);
    body.text("UserPaperUseTime", UserPaperUseTime).text("UserBirthTime", UserBirthTime);
    // The form of PersonType depends on Type. For Type 0 the caller's text is sent as it stands;
    // for other values the label "成人" becomes "0" and any other text, an empty one included,
    // becomes "3".
    if (Type == 0)
        body.text("PersonType", PersonType);
    else
        body.always("PersonType", PersonType == "成人" ? "0" : "3");
    // Only the exact label "男" gives "1". Any other text, including an empty string, is sent as
    // "0", so an unset value cannot be told apart from the other choice.
    body.always("UserSex", UserSex == "男" ? "1" : "0")
        .text("UserName", UserName)
        .text("UserPhone", UserPhone);
    body.text("UserPaperID", UserPaperID).text("UserPaper", UserPaper).text("UserID", UserID).text("iD", ID);
    // The token is the shared client's, while UserID is the caller's argument, so the two should
    // belong to the same user.
    body.session("RavoToken", RVClient::shareInstance()->RavoToken);
    postWithAction("/Api/MobileUser530/TouristUpdate", body.params(),
                   completion(
                       SuccessTest::MC1000,
                       [success, Type](const RVHttpResponse& response) {
                           // Type is captured by value because the parser needs it as well as the
                           // request; the reply is read according to the same Type that was sent.
                           if (success) success(RVTouristList5_3::tourListWithContent(response.data(), Type));
                       },
                       std::move(failed)));
}

}  // namespace ravo
