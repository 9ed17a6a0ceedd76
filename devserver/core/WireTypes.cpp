/*
 * Checks the JSON types of a request's fields against a table keyed by action path. wrongWireType
 * looks up the path, then runs firstWrong over the action's own fields and after that over the
 * fields common to all requests. fits compares one value with its expected type, and refusal words
 * the first mismatch. Absent fields pass, so this says nothing about whether a request is
 * complete. The table is constant once built, and no call leaves any state behind.
 */
#include "devserver/core/WireTypes.h"

#include <map>
#include <utility>
#include <vector>

namespace devserver {

namespace {

// The three JSON shapes the table tells apart. A new member needs its own case in fits and its own
// wording in refusal: without them fits would accept any value for it and refusal would call it a
// list.
enum class Wire { Text, Number, List };
using Fields = std::vector<std::pair<std::string_view, Wire>>;

// The field lists below are written with these three. The type belongs to the field within its
// action, not to the name alone: "Count" is text for SearchProductByCondition but a number for
// GetOrderDetailByID's neighbour GetV5OrderListByUserID.
constexpr Wire T = Wire::Text;
constexpr Wire N = Wire::Number;
constexpr Wire L = Wire::List;

// The parameters the client puts in every request.
const Fields kCommon = {{"PhoneType", T}, {"PhoneVersion", T}, {"PhoneID", T},  {"ClientSource", T},
                        {"PhoneIdfa", T}, {"PhoneMac", T},     {"StartCity", T}};

// Built on the first call and shared afterwards; the language makes that first initialisation
// happen once even when several threads arrive together. The keys are views of string literals,
// which live as long as the program, so a key or field name added here must be a literal too.
// Paths and field names match exactly, case and spelling included: "UserId" and "UserID" are
// different fields, and correcting "ImageHeigth" in a row would leave the field sent under that
// spelling unchecked.
const std::map<std::string_view, Fields>& table() {
    static const std::map<std::string_view, Fields> actions = {
        // Sign-in, registration and recovery.
        {"/Api/MobileUser450/Login", {{"UserName", T}, {"Password", T}}},
        {"/Api/MobileUser450/UnionLogin", {{"UnionLoginType", T}, {"UserCode", T}}},
        {"/Api/MobileUser500/GetIndexUser", {{"UserID", T}, {"RavoToken", T}}},
        {"/Api/MobileUser450/RegUser",
         {{"UserName", T}, {"Password", T}, {"Phone", T}, {"UserCardNum", T}, {"OxStoreID", T}}},
        {"/Api/MobileUser511/SendMobileCheckCode", {{"Mobile", T}}},
        {"/Api/MobileUser511/SendEmailForFindPassword", {{"EmailAddress", T}}},
        {"/Api/MobileUser511/CheckCodeAndChangePwd", {{"Mobile", T}, {"CheckCode", T}, {"NewPwd", T}}},
        {"/Api/MobileProduct530/SearchInvite", {{"InviteID", T}}},
        // The account.
        {"/Api/MobileUser450/ChangePassWord",
         {{"UserID", T}, {"RavoToken", T}, {"OldPassWord", T}, {"NewPassWord", T}}},
        {"/Api/MobileUser500/ChangeUserInfo",
         {{"UserID", T},
          {"RavoToken", T},
          {"RealName", T},
          {"Sex", N},
          {"Bday", T},
          {"PictureName", T},
          {"PictureStream", T}}},
        {"/Api/MobileUser500/GetDiYongQuanList",
         {{"UserID", T}, {"RavoToken", T}, {"StartIndex", N}, {"Count", N}, {"Type", N}, {"typeID", N}}},
        {"/Api/MobileUser450/GetFavoriteProducts",
         {{"UserId", T},
          {"RavoToken", T},
          {"ReqImageSize", L},
          {"StartIndex", N},
          {"Count", N},
          {"OrderBy", N}}},
        {"/Api/MobileUser450/AddFavoriteProduct", {{"UserID", T}, {"RavoToken", T}, {"ProductID", T}}},
        {"/Api/MobileUser450/DeleteFavoriteProduct", {{"UserID", T}, {"RavoToken", T}, {"ProductID", T}}},
        {"/Api/MobileUser450/DeleteAllFavoriteProduct", {{"UserID", T}, {"RavoToken", T}, {"ProductID", T}}},
        {"/Api/MobileUser530/GetUserScanByUserID",
         {{"UserID", T},
          {"RavoToken", T},
          {"OrderBy", N},
          {"Count", N},
          {"StartIndex", N},
          {"ImageWidth", T},
          {"ImageHeigth", T}}},
        {"/Api/MobileUser450/DeleteScanRecords", {{"UserID", T}, {"RavoToken", T}, {"ProductID", T}}},
        {"/Api/MobileUser530/TouristUpdate",
         {{"UserID", T},
          {"RavoToken", T},
          {"Type", N},
          {"iD", T},
          {"IsChina", T},
          {"UserName", T},
          {"UserSex", T},
          {"UserNational", T},
          {"UserPaper", T},
          {"UserPaperID", T},
          {"UserPaperUseTime", T},
          {"UserBirthTime", T},
          {"UserPhone", T},
          {"PersonType", T}}},
        {"/Api/MobileProduct530/UserCardChangePassWord", {{"PassWord", T}, {"NewPassWord", T}}},
        {"/Api/MobileProduct530/GetUserRavoCode", {{"UserID", T}}},
        {"/Api/MobileProduct530/GetUserSaveCardInfo", {{"cardNo", T}, {"PassWrod", T}}},
        {"/Api/MobileProduct530/ChangeUserSaveCard", {{"cardNo", T}, {"PassWord", T}, {"NewPassWord", T}}},
        {"/Api/MobileProduct530/GetUserScore", {{"UserID", T}}},
        {"/Api/MobileCommon450/Comment",
         {{"UserId", T}, {"UserComment", T}, {"UserEmail", T}, {"UserPhone", T}}},
        {"/Api/MobileProduct450/GetAllReadRavoShareWinning",
         {{"UserID", T}, {"PageIndex", N}, {"PageSize", N}}},
        {"/Api/MobileProduct450/MemberMassgeShow", {{"UserID", T}}},
        // Orders and their payment by gift card.
        {"/Api/MobileOrder450/GetV5OrderListByUserID",
         {{"UserID", T},
          {"RavoToken", T},
          {"OrderType", T},
          {"ReqImageSize", L},
          {"Count", N},
          {"StartIndex", N},
          {"ListCondition", N}}},
        {"/Api/MobileOrder450/GetOrderDetailByID", {{"OrderID", T}, {"UserID", T}, {"RavoToken", T}}},
        {"/Api/MobileOrder450/CancelOrder",
         {{"OrderID", T}, {"UserID", T}, {"CancelReason", T}, {"RavoToken", T}}},
        {"/Api/MobileOrder450/CommentOrder",
         {{"UserID", T},
          {"RavoToken", T},
          {"UsrComment", T},
          {"UsrSatisfactionLevelStar", N},
          {"TrafficScore", N},
          {"LodgingScore", N},
          {"CustomerServiceScore", N},
          {"GuideScore", N},
          {"OrderID", T},
          {"PictureFileList", L}}},
        {"/Api/MobileOrder450/GetCommentInfo",
         {{"UserID", T}, {"RavoToken", T}, {"OrderID", T}, {"PictureHeight", T}, {"PictureWidth", T}}},
        {"/Api/MobileOrder450/ValidateGiftCard",
         {{"GiftCardNO", T}, {"GiftCardCode", T}, {"GiftCardPassword", T}}},
        {"/Api/MobileOrder450/PayOrderByGiftCard",
         {{"GiftCardNO", T},
          {"GiftCardCode", T},
          {"GiftCardPassword", T},
          {"OrderID", T},
          {"OrderSonID", T},
          {"PayAmt", T}}},
        // Home, search and destinations.
        {"/Api/MobileProduct520/GetDestinationClass",
         {{"NavLinkID", T}, {"RavoTravelClassID", T}, {"SavDate", T}, {"Width", T}}},
        {"/Api/MobileProduct450/GetSearchRecommendKeyWords", {{"TravelClassID", T}}},
        {"/Api/MobileProduct530/GetCheapProductListAddHotSearch", {{"StartIndex", N}, {"Count", N}}},
        {"/Api/MobileProduct520/SearchProductByCondition",
         {{"SearchContent", T},
          {"Keyword", T},
          {"QueryType", T},
          {"TravelClassID", T},
          {"StartIndex", T},
          {"Count", T},
          {"OrderBy", T},
          {"PriceRangeID", T},
          {"DayRangeID", T},
          {"Days", T},
          {"ProductTypeCondition", T},
          {"SubjectCondition", T},
          {"GoDateCondition", T},
          {"ReqImageSize", L}}},
        {"/Api/MobileProduct520/GetExtendSearchList", {{"SearchContent", T}, {"TravelClassType", T}}},
        // Products.
        {"/Api/MobileProduct501/GetProductDetailByID",
         {{"ProductID", T},
          {"UserID", T},
          {"RavoTravelClass", T},
          {"ProductPicWidth", T},
          {"OtherPicWidth", T}}},
        {"/Api/MobileProduct530/GetProductDetailById",
         {{"ProductID", T},
          {"UserID", T},
          {"RavoTravelClass", T},
          {"ProductPicWidth", T},
          {"OtherPicWidth", T}}},
        {"/Api/MobileProduct501/GetTravelLines", {{"ProductID", T}, {"UserID", T}, {"RavoToken", T}}},
        {"/Api/MobileProduct501/GetNeedToKnowOfBook", {{"ProductID", T}, {"Tclassid", T}}},
        {"/Api/MobileProduct501/GetExplanationOfCost", {{"ProductID", T}}},
        {"/Api/MobileProduct501/GetNeedToKnowOfVisa", {{"ProductID", T}}},
        {"/Api/MobileProduct501/GetYouHuiInfo", {{"tripid", T}, {"Tclassid", T}}},
        {"/Api/MobileProduct501/GetTalkBackList",
         {{"ProductID", T},
          {"UserID", T},
          {"RavoToken", T},
          {"StartIndex", N},
          {"Count", N},
          {"UserCommentImgWidth", T},
          {"UserCommentImgHeight", T}}},
        {"/Api/MobileProduct501/GetHotelInfo", {{"tripid", T}, {"godate", T}, {"Width", N}}},
        {"/Api/MobileProduct501/GetFlight",
         {{"tripid", T}, {"godate", T}, {"presonnum", N}, {"childnum", N}}},
        {"/Api/MobileProduct530/GetGenTuanTrip", {{"ProductID", T}, {"ImageWH", T}}},
        {"/Api/MobileProduct530/GetFreeTrafficAndHotle", {{"ProductID", T}, {"GoDate", T}, {"Width", T}}},
        {"/Api/MobileProduct530/GetNotice", {{"ProductId", T}, {"ProductType", T}}},
        // The special sale.
        {"/Api/MobileProduct530/GetTemaiProductDetail",
         {{"ProductID", T}, {"UserID", T}, {"RavoToken", T}, {"ImageWidth", T}, {"ImageHeight", T}}},
        {"/Api/MobileProduct530/GetTemaiCutNum",
         {{"GoDate", T}, {"ProductID", T}, {"UserID", T}, {"RavoToken", T}}},
        {"/Api/MobileProduct530/SubmitTemaiOrder",
         {{"GoDate", T},
          {"ProductID", T},
          {"BuyNum", T},
          {"Tourist", L},
          {"ConnectName", T},
          {"ConnectMobile", T},
          {"UserID", T},
          {"RavoToken", T}}},
        // The payment host.
        {"/GetPayConfig", {{"IsOrvex", T}, {"PayType", T}, {"Token", T}, {"Timestamp", T}}},
        {"/GetAppPayData",
         {{"IsOrvex", T}, {"PayType", T}, {"Token", T}, {"Timestamp", T}, {"OutOrderCode", T}}},
    };
    return actions;
}

// Looks at the outer type only. A number may be whole or fractional, but the text "1" is not a
// number, and the elements of a list are not examined. A JSON null fits none of the three, so a
// field sent as null is refused while one left out is accepted.
bool fits(const nlohmann::json& value, Wire wire) {
    switch (wire) {
        case Wire::Text:
            return value.is_string();
        case Wire::Number:
            return value.is_number();
        case Wire::List:
            return value.is_array();
    }
    // Reached only by a value outside the three members, as each case above returns.
    return true;
}

// The key comes first, then the expected type: "Sex" sent as "1" to ChangeUserInfo gives
// "Sex应为数字". The value that was sent does not appear in the message.
std::string refusal(std::string_view key, Wire wire) {
    const char* kind = wire == Wire::Text ? "应为文本" : wire == Wire::Number ? "应为数字" : "应为列表";
    return std::string(key) + kind;
}

// Goes through the fields in table order, not in the order of the request, so the same mistakes
// give the same message each time. When RegUser gets numbers for both "Password" and "UserName",
// the answer names "UserName", which stands first in its row.
std::optional<std::string> firstWrong(const Fields& fields, const nlohmann::json& params) {
    for (const auto& [key, wire] : fields) {
        const auto found = params.find(std::string(key));
        // The end check must come before fits, because an absent field has no value to look at.
        if (found != params.end() && !fits(*found, wire)) return refusal(key, wire);
    }
    return std::nullopt;
}

}  // namespace

// The path must equal a table key in full, so a query string or a trailing slash makes it an
// unlisted action. The returned text is a refusal; an empty optional means that nothing was found
// wrong.
std::optional<std::string> wrongWireType(std::string_view path, const nlohmann::json& params) {
    const auto action = table().find(path);
    // Leaves before the common fields as well: a numeric "PhoneType" passes on a path outside the
    // table and is refused on a listed one. Params that are null or a list have no named fields to
    // compare.
    if (action == table().end() || !params.is_object()) return std::nullopt;
    // The action's own fields take precedence: if "Sex" and "PhoneType" are both wrong for
    // ChangeUserInfo, only "Sex" is reported.
    if (auto wrong = firstWrong(action->second, params)) return wrong;
    return firstWrong(kCommon, params);
}

}  // namespace devserver
