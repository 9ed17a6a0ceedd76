// Every action of the business API and the payment host answers its success form for good input
// and its failure form for a bad token or a missing or wrong key.
#include <functional>

#include "DevServerFixture.h"
#include "ProductSearchKeys.h"
#include "crypto/Base64.h"
#include "crypto/DesCbc.h"
#include "gfx/Image.h"

namespace ravo::test {
namespace {

// The generation decides how a case is sent and which reply field settles it. Old and MsgCode
// share the plain JSON call but read ErrorMessage.ID and MsgCode respectively. New wraps the
// request in an encrypted Content field and reads MC; Pay encrypts the whole body and reads
// RespCode.
enum class Gen { Old, MsgCode, New, Pay };

// Filled by position in the table below. Both payloads have the same type, so swapping them
// compiles and shows only when the test runs.
struct ActionCase {
    const char* path;
    Gen gen;
    // Holds only what the action adds or changes: the client lays these over its common keys, and
    // a key of the same name wins.
    nlohmann::json good;
    nlohmann::json bad;
};

class ActionsTest : public DevServerFixture {
protected:
    // Success or failure in the action's own generation, as the client tells them apart.
    bool succeeds(const ActionCase& c, const nlohmann::json& keys, std::string& detail) {
        switch (c.gen) {
            case Gen::Old:
            case Gen::MsgCode: {
                const auto reply = client().old(c.path, keys);
                // Set before the verdict, so a body that is not JSON, which leaves reply.r an
                // empty object, still shows in the failure message.
                detail = reply.http.body;
                // The conditional operator binds more loosely than &&, so the ErrorMessage test
                // belongs to the MsgCode branch alone. There a MsgCode of "1000" beside an
                // ErrorMessage is a failure, while an Old reply needs ErrorMessage present with ID
                // 0.
                return c.gen == Gen::Old ? reply.ok() : reply.msgOk() && !reply.r.contains("ErrorMessage");
            }
            case Gen::New: {
                const auto reply = client().fresh(c.path, keys);
                detail = reply.http.body + " / " + reply.d.dump();
                // mc() gives the HTTP status for anything but 200, so this also demands a 200. A
                // Content that decrypts to a bare string or number fails the second half.
                return reply.mc() == "1000" && (reply.d.is_object() || reply.d.is_array());
            }
            case Gen::Pay: {
                const auto reply = client().pay(c.path, keys);
                detail = reply.ph.dump();
                // code() is empty when ph is not an object or has no RespCode string, so an
                // unreadable reply counts as a failure without a separate test.
                return reply.code() == "0000";
            }
        }
        return false;
    }
};

// Adds a login to the keys of one case; keys is a copy, so the caller's object stays as it was.
// idKey exists because spelling counts: the good GetFavoriteProducts payload names the user under
// "UserId", the bad one under "UserID" with the same real token.
nlohmann::json with(nlohmann::json keys, const Session& s, const char* idKey = "UserID") {
    // With empty braces, as for GetIndexUser, keys starts as null, and this first assignment by
    // name turns it into an object.
    keys[idKey] = s.userId;
    keys["RavoToken"] = s.token;
    return keys;
}

// Builds a gift card password by looking up each cell in the card's grid and joining the values
// with hyphens in the order asked: cells holding p, q and r give p-q-r. The cells must exist in
// the fixture, since a const lookup of a missing key is undefined in this JSON library.
std::string gridAnswer(const nlohmann::json& card, std::initializer_list<const char*> cells) {
    std::string answer;
    for (const char* cell : cells)
        answer += (answer.empty() ? "" : "-") + card["grid"][cell].get<std::string>();
    return answer;
}

// The rows share one login and one server, so what a row changes is there for the rows after it.
// ChangePassWord and CheckCodeAndChangePwd therefore both set ravo123, the password that the Login
// row at the end uses.
TEST_F(ActionsTest, EveryActionAnswersItsSuccessAndFailureForms) {
    const Session s = client().login();
    // login() returns an empty Session when refused; stopping here avoids a failure in each row
    // that needs the token.
    ASSERT_FALSE(s.token.empty());
    // The user id is real and only the token is false, so a refusal cannot come from an unknown
    // user.
    const Session bad{s.userId, "NOT-A-TOKEN"};
    // GetTemaiCutNum and SubmitTemaiOrder need a real departure of product 9001; the bad
    // GetTemaiCutNum payload sends 2015-01-01 in its place.
    const std::string saleDate = firstDeparture("9001");
    ASSERT_FALSE(saleDate.empty());
    // auto copies the array, which matters because the parsed document is a temporary that is gone
    // after this statement.
    const auto cards = fixtureFile("users.json")["giftCards"];
    // The cells must agree with the GiftCardCode "A1-B2-C3" in the ValidateGiftCard row, whose bad
    // payload keeps that code but sends "xx-yy-zz" as the password.
    const std::string card1 = gridAnswer(cards[0], {"A1", "B2", "C3"});
    // G5 is asked twice, as in the code "G5-G5-D4" of the PayOrderByGiftCard row, so a repeated
    // cell is covered. Both payloads there carry this password and differ only in the amount,
    // 99.00 against 5000.00.
    const std::string card2 = gridAnswer(cards[1], {"G5", "G5", "D4"});
    // Replaces one common key only: PhoneType goes out as "40" instead of "41" and the other
    // common keys are still sent. As a bad payload it also lacks the keys that the row's good
    // payload adds.
    const nlohmann::json noCommon = {{"PhoneType", "40"}};
    nlohmann::json search = productSearchKeys();
    search["TravelClassID"] = "238";
    // Copied after TravelClassID is set, so the two searches differ in Count alone.
    nlohmann::json searchBad = search;
    searchBad["Count"] = 15;
    // JSON cannot carry raw bytes, so the picture travels as Base64 text. CommentOrder sends it
    // inside a list of files, ChangeUserInfo as a field of its own.
    const std::string jpeg = crypto::base64Encode(*gfx::Image::blank(8, 8)->jpegData(0.5));
    const nlohmann::json tourist = {{"UserName", "张悦"},     {"UserPaper", "0"},
                                    {"UserPaperID", "E1"},    {"UserPhone", "13800138000"},
                                    {"UserNational", "中国"}, {"UserBirthTime", "2025-12-31"},
                                    {"PersonType", "0"}};

    // The order of the rows counts: order 700001 is read before CancelOrder names it, and product
    // 10002 is added to the favourites before the delete rows run. Braces follow the JSON
    // library's rules: a list of pairs that begin with a string becomes an object, while a single
    // value such as {"250*250"} becomes an array of one. GetExplanationOfCost spells out
    // json::object() because empty braces would give null, which the client's update() rejects
    // with an exception.
    const std::vector<ActionCase> cases = {
        {"/Api/MobileProduct520/GetDestinationClass",
         Gen::New,
         {{"Width", "320"},
          {"NavLinkID", "0"},
          {"RavoTravelClassID", "238"},
          {"SavDate", "1900-01-01 00:00"}},
         noCommon},
        {"/Api/MobileProduct450/GetSearchRecommendKeyWords", Gen::Old, {{"TravelClassID", "0"}}, noCommon},
        {"/Api/MobileProduct530/GetCheapProductListAddHotSearch",
         Gen::New,
         {{"StartIndex", 1}, {"Count", 10}},
         noCommon},
        {"/Api/MobileOrder450/GetV5OrderListByUserID", Gen::Old,
         with({{"OrderType", "0"},
               {"ReqImageSize", {"250*250"}},
               {"Count", 20},
               {"StartIndex", 1},
               {"ListCondition", 100}},
              s),
         with({{"ReqImageSize", {"250*250"}}, {"ListCondition", 100}}, bad)},
        {"/Api/MobileOrder450/GetOrderDetailByID", Gen::Old, with({{"OrderID", "700001"}}, s),
         with({{"OrderID", "700001"}}, bad)},
        {"/Api/MobileOrder450/CommentOrder", Gen::Old,
         with({{"OrderID", "700004"},
               {"UsrComment", "很好，行程安排紧凑合理，酒店干净舒适，导游热情。"},
               {"UsrSatisfactionLevelStar", 5},
               {"TrafficScore", 4},
               {"LodgingScore", 5},
               {"CustomerServiceScore", 5},
               {"GuideScore", 5},
               {"PictureFileList", {{{"PictureName", "jpg"}, {"PictureStream", jpeg}}}}},
              s),
         with({{"OrderID", "700004"}, {"UsrComment", "很好"}}, s)},
        {"/Api/MobileOrder450/GetCommentInfo", Gen::Old,
         with({{"OrderID", "700005"}, {"PictureHeight", "150"}, {"PictureWidth", "150"}}, s),
         with({{"OrderID", "700005"}}, bad)},
        {"/Api/MobileCommon450/Comment",
         Gen::Old,
         {{"UserEmail", ""},
          {"UserPhone", ""},
          {"UserComment", "希望增加更多邮轮"},
          {"UserId", s.userId},
          {"ClientSource", "0"}},
         {{"UserEmail", ""}, {"UserPhone", ""}}},
        {"/Api/MobileProduct450/GetAllReadRavoShareWinning",
         Gen::Old,
         {{"UserID", s.userId}, {"PageIndex", 1}, {"PageSize", 20}},
         {{"PageIndex", 1}}},
        {"/Api/MobileProduct450/MemberMassgeShow", Gen::Old, {{"UserID", s.userId}}, {{"UserID", "99999"}}},
        {"/Api/MobileUser450/ChangePassWord", Gen::Old,
         with({{"OldPassWord", "ravo123"}, {"NewPassWord", "ravo123"}}, s),
         with({{"OldPassWord", "ravo123"}, {"NewPassWord", "ravo123"}}, bad)},
        {"/Api/MobileUser500/ChangeUserInfo", Gen::Old,
         with({{"Sex", 1}, {"RealName", "张悦"}, {"PictureName", "jpg"}, {"PictureStream", jpeg}}, s),
         with({{"Sex", 1}}, bad)},
        {"/Api/MobileUser500/GetDiYongQuanList", Gen::Old,
         with({{"typeID", 3}, {"StartIndex", 1}, {"Count", 20}}, s), with({{"typeID", 3}}, bad)},
        {"/Api/MobileUser450/GetFavoriteProducts", Gen::Old,
         with({{"ReqImageSize", {"144*144"}}, {"StartIndex", 1}, {"Count", 20}, {"OrderBy", 1}}, s, "UserId"),
         with({{"ReqImageSize", {"144*144"}}, {"StartIndex", 1}}, s, "UserID")},
        {"/Api/MobileUser530/GetUserScanByUserID", Gen::New,
         with({{"ImageHeigth", "320"},
               {"ImageWidth", "568"},
               {"OrderBy", 0},
               {"Count", 10},
               {"StartIndex", 1}},
              s),
         with({{"OrderBy", 0}}, bad)},
        {"/Api/MobileUser450/DeleteScanRecords", Gen::Old, with({}, s), with({}, bad)},
        {"/Api/MobileUser530/TouristUpdate", Gen::New, with({{"Type", 0}}, s), with({{"Type", "0"}}, s)},
        {"/Api/MobileProduct530/UserCardChangePassWord",
         Gen::New,
         {{"PassWord", "123456"}, {"NewPassWord", "123456"}, {"TemplateID", "3"}},
         {{"PassWord", "123456"}}},
        {"/Api/MobileProduct530/GetUserRavoCode",
         Gen::New,
         {{"UserID", s.userId}, {"TemplateID", "3"}},
         {{"UserID", "99999"}}},
        {"/Api/MobileProduct530/GetUserSaveCardInfo",
         Gen::New,
         {{"PassWrod", "123456"}, {"cardNo", "6222000011112222"}, {"TemplateID", "3"}},
         {{"PassWord", "123456"}, {"cardNo", "6222000011112222"}}},
        {"/Api/MobileProduct530/ChangeUserSaveCard",
         Gen::New,
         {{"PassWord", "123456"}, {"cardNo", "6222000011112222"}, {"NewPassWord", "123456"}},
         {{"PassWord", "000000"}, {"cardNo", "6222000011112222"}, {"NewPassWord", "123456"}}},
        {"/Api/MobileProduct530/GetUserScore",
         Gen::New,
         {{"UserID", s.userId}, {"TemplateID", "3"}},
         {{"UserID", "99999"}}},
        {"/Api/MobileUser450/UnionLogin",
         Gen::Old,
         {{"UserCode", "qq_10086_usid"}, {"UnionLoginType", "4"}},
         {{"UnionLoginType", "4"}}},
        {"/Api/MobileUser500/GetIndexUser", Gen::Old, with({}, s), with({}, bad)},
        {"/Api/MobileUser450/RegUser",
         Gen::Old,
         {{"Phone", "13700000001"}, {"Password", "abc12345"}, {"OxStoreID", "INV1"}},
         {{"Password", "abc12345"}}},
        {"/Api/MobileUser511/SendMobileCheckCode",
         Gen::MsgCode,
         {{"Mobile", "13800138000"}},
         {{"Mobile", "13000000000"}}},
        {"/Api/MobileUser511/SendEmailForFindPassword",
         Gen::MsgCode,
         {{"EmailAddress", "demo@ravo.example"}},
         {{"EmailAddress", "nobody@ravo.example"}}},
        {"/Api/MobileUser511/CheckCodeAndChangePwd",
         Gen::MsgCode,
         {{"CheckCode", devserver::DevServer::kCheckCode}, {"NewPwd", "ravo123"}, {"Mobile", "13800138000"}},
         {{"CheckCode", "000000"}, {"NewPwd", "ravo123"}, {"Mobile", "13800138000"}}},
        {"/Api/MobileProduct530/SearchInvite", Gen::New, {{"InviteID", "8001"}}, {{"InviteID", "4321"}}},
        {"/Api/MobileProduct520/SearchProductByCondition", Gen::New, search, searchBad},
        {"/Api/MobileProduct520/GetExtendSearchList",
         Gen::New,
         {{"TravelClassType", "0"}, {"SearchContent", "三亚"}},
         {{"TravelClassType", "0"}}},
        {"/Api/MobileProduct501/GetProductDetailByID",
         Gen::Old,
         {{"ProductID", "10001"},
          {"RavoTravelClass", "跟团游"},
          {"ProductPicWidth", "640"},
          {"OtherPicWidth", "640"}},
         {{"ProductID", "123"}}},
        {"/Api/MobileUser450/AddFavoriteProduct", Gen::Old, with({{"ProductID", "10002"}}, s),
         with({{"ProductID", "10002"}}, bad)},
        {"/Api/MobileUser450/DeleteFavoriteProduct", Gen::Old, with({{"ProductID", "10002"}}, s),
         with({{"ProductID", "10002"}}, bad)},
        {"/Api/MobileUser450/DeleteAllFavoriteProduct", Gen::Old, with({{"ProductID", "0"}}, s),
         with({{"ProductID", "0"}}, bad)},
        {"/Api/MobileProduct501/GetTravelLines", Gen::Old, with({{"ProductID", "10001"}}, s),
         with({{"ProductID", "10001"}}, bad)},
        {"/Api/MobileProduct501/GetNeedToKnowOfBook",
         Gen::Old,
         {{"ProductID", "10001"}, {"Tclassid", "1"}},
         {{"Tclassid", "1"}}},
        {"/Api/MobileProduct501/GetExplanationOfCost",
         Gen::Old,
         {{"ProductID", "10001"}},
         nlohmann::json::object()},
        {"/Api/MobileProduct501/GetYouHuiInfo",
         Gen::Old,
         {{"tripid", "10001"}, {"Tclassid", "跟团游"}},
         {{"Tclassid", "跟团游"}}},
        {"/Api/MobileProduct501/GetTalkBackList",
         Gen::Old,
         {{"UserCommentImgHeight", "1136.000000"},
          {"UserCommentImgWidth", "640.000000"},
          {"ProductID", "10001"},
          {"StartIndex", 1},
          {"Count", 20}},
         {{"StartIndex", 1}, {"Count", 20}}},
        {"/Api/MobileProduct501/GetHotelInfo",
         Gen::Old,
         {{"tripid", "20001"}, {"godate", "2015-06-21"}, {"Width", 320}},
         {{"tripid", "1"}}},
        {"/Api/MobileProduct501/GetFlight",
         Gen::Old,
         {{"tripid", "20001"}, {"godate", "2015-06-21"}, {"presonnum", 1}, {"childnum", 0}},
         {{"presonnum", 1}}},
        {"/Api/MobileProduct501/GetNeedToKnowOfVisa",
         Gen::Old,
         {{"ProductID", "10001"}},
         {{"ProductID", "1"}}},
        {"/Api/MobileProduct530/GetProductDetailById",
         Gen::New,
         {{"ProductID", "10001"},
          {"RavoTravelClass", "跟团游"},
          {"ProductPicWidth", "1280"},
          {"OtherPicWidth", "1280"}},
         {{"ProductID", "1"}}},
        {"/Api/MobileProduct530/GetGenTuanTrip",
         Gen::New,
         {{"ProductID", "10001"}, {"ImageWH", "320*568"}},
         {{"ImageWH", "320*568"}}},
        {"/Api/MobileProduct530/GetFreeTrafficAndHotle",
         Gen::New,
         {{"ProductID", "20001"}, {"GoDate", "2015-06-18"}, {"Width", "480"}},
         {{"ProductID", "20001"}, {"GoDate", "18/06/2015"}}},
        {"/Api/MobileProduct530/GetNotice",
         Gen::New,
         {{"ProductId", "10001"}, {"ProductType", "跟团游"}},
         {{"ProductID", "10001"}, {"ProductType", "跟团游"}}},
        {"/Api/MobileOrder450/ValidateGiftCard",
         Gen::Old,
         {{"GiftCardNO", "8800000001"}, {"GiftCardCode", "A1-B2-C3"}, {"GiftCardPassword", card1}},
         {{"GiftCardNO", "8800000001"}, {"GiftCardCode", "A1-B2-C3"}, {"GiftCardPassword", "xx-yy-zz"}}},
        {"/Api/MobileOrder450/PayOrderByGiftCard",
         Gen::Old,
         {{"OrderID", "700002"},
          {"OrderSonID", "0"},
          {"GiftCardNO", "8800000002"},
          {"GiftCardCode", "G5-G5-D4"},
          {"GiftCardPassword", card2},
          {"PayAmt", "99.00"}},
         {{"OrderID", "700002"},
          {"OrderSonID", "0"},
          {"GiftCardNO", "8800000002"},
          {"GiftCardCode", "G5-G5-D4"},
          {"GiftCardPassword", card2},
          {"PayAmt", "5000.00"}}},
        {"/Api/MobileProduct530/GetTemaiProductDetail",
         Gen::New,
         with({{"ProductID", "9001"}, {"ImageWidth", "320"}, {"ImageHeight", "504"}}, s),
         {{"ProductID", "10001"}}},
        {"/Api/MobileProduct530/GetTemaiCutNum", Gen::New,
         with({{"GoDate", saleDate}, {"ProductID", "9001"}}, s),
         with({{"GoDate", "2015-01-01"}, {"ProductID", "9001"}}, s)},
        {"/Api/MobileProduct530/SubmitTemaiOrder", Gen::New,
         with({{"GoDate", saleDate},
               {"ProductID", "9001"},
               {"StartCity", "0"},
               {"BuyNum", "2"},
               {"Tourist", {tourist}},
               {"ConnectName", "张悦"},
               {"ConnectMobile", "13800138000"}},
              s),
         with({{"GoDate", saleDate}, {"ProductID", "9001"}, {"BuyNum", "2"}, {"Tourist", {tourist}}}, bad)},
        {"/GetPayConfig",
         Gen::Pay,
         {{"IsOrvex", "false"}, {"PayType", "2"}},
         {{"IsOrvex", "false"}, {"PayType", "2"}, {"Token", "bm90IGEgdG9rZW4="}}},
        {"/GetAppPayData",
         Gen::Pay,
         {{"IsOrvex", "false"}, {"PayType", "3"}, {"OutOrderCode", "01700002"}},
         {{"IsOrvex", "false"}, {"PayType", "3"}, {"OutOrderCode", "01123"}}},
        {"/Api/MobileOrder450/CancelOrder", Gen::Old, with({{"OrderID", "700001"}, {"CancelReason", "A"}}, s),
         with({{"OrderID", "700001"}}, s)},
        {"/Api/MobileUser450/Login",
         Gen::Old,
         {{"UserName", "ravo_demo"},
          {"Password", crypto::desEncryptText("ravo123", server().keys().business)}},
         {{"UserName", "ravo_demo"},
          {"Password", crypto::desEncryptText("wrong", server().keys().business)}}},
    };
    for (const auto& c : cases) {
        std::string detail;
        // EXPECT rather than ASSERT lets later rows run after a failure, so one run names every
        // broken action. The macro evaluates the call before it streams the message, so detail is
        // already filled.
        EXPECT_TRUE(succeeds(c, c.good, detail)) << c.path << " good: " << detail;
        // Passes on any reply but success, even a 404 for an unknown path; the good payload just
        // before is what shows that the action exists. It also meets the state that payload left
        // behind.
        EXPECT_FALSE(succeeds(c, c.bad, detail)) << c.path << " bad: " << detail;
    }
}

}  // namespace
}  // namespace ravo::test
