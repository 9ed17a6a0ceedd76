// Every request operation of the service objects against the fixture servers: the generation it
// travels in, the session values it inserts (read from the session at the moment of the call),
// the service state it adds and the arguments it passes on unchanged. The session holds sentinel
// values, so a value taken from anywhere else would show.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "api/RVClient.h"
#include "api/RVHomeService.h"
#include "api/RVLoginService.h"
#include "api/RVMyHomeService.h"
#include "api/RVProductDetailService.h"
#include "api/RVProductService.h"
#include "app/services/ServiceTestSupport.h"
#include "model/RVDestinationClass.h"
#include "model/RVDiYongQuan.h"
#include "model/RVEntityRecordModel.h"
#include "model/RVFTProduct.h"
#include "model/RVFlight.h"
#include "model/RVHotelModel.h"
#include "model/RVMyMessage.h"
#include "model/RVNoticeModel.h"
#include "model/RVOtherProduct.h"
#include "model/RVProductDetailList.h"
#include "model/RVProductList.h"
#include "model/RVProductSimpleTrip.h"
#include "model/RVRavocoinYearModel.h"
#include "model/RVScoreYearModel.h"
#include "model/RVUsableRavoCoin.h"
#include "support/app/AppTest.h"

namespace ravo {
namespace {

using nlohmann::json;
using test::Outcome;

// The test body writes these two values into the shared client before each call. They differ from
// the ids the rows pass as arguments, such as "77", so the value that arrives under "UserID" tells
// whether a wrapper read the session or used its caller's argument.
constexpr const char* kUser = "u-now";
constexpr const char* kToken = "t-now";

// Built afresh inside the test body for each case. Rows change public state on these objects
// (`productId`, `product`, `network.isOldInterface`), and rows such as ProductTripsWithoutId rely
// on that state being unset, so sharing instances between cases would make results depend on test
// order.
struct Services {
    std::shared_ptr<RVHomeService> home = std::make_shared<RVHomeService>();
    std::shared_ptr<RVLoginService> login = std::make_shared<RVLoginService>();
    std::shared_ptr<RVMyHomeService> myHome = std::make_shared<RVMyHomeService>();
    std::shared_ptr<RVProductService> product = std::make_shared<RVProductService>();
    std::shared_ptr<RVProductDetailService> detail = std::make_shared<RVProductDetailService>();
};

// Rows are brace-initialised by position, so the field order here is part of every table below.
// `name` and `path` are both strings, and swapping them would still compile.
struct WrapperCase {
    // Becomes the last part of the gtest name, so it may hold only letters, digits and underscores
    // and must be unique within its instantiation.
    std::string name;
    std::string path;
    // Compared as text with the generation the fixture server recorded for the request. It is
    // about how the request travelled and does not follow from the path: MobileUser530 and
    // MobileUser450 paths are expected in different generations.
    std::string generation;  // "old", "new" or "pay"
    // Keys that must arrive with exactly these values.
    json keys;
    // Keys that must not arrive.
    std::vector<std::string> absent;
    // Sets any service state the case needs, then starts exactly one request and passes it both
    // blocks of the outcome. Without a block the wait in the test body could not end, and a second
    // request to the same path would fail the count there.
    std::function<void(Services&, Outcome&)> send;
};

// gtest finds this by argument-dependent lookup when it prints a parameter. Without it a failing
// case would be shown as a dump of the struct's bytes instead of its name.
void PrintTo(const WrapperCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter through WithParamInterface because AppTest already brings the gtest Test
// base. TestWithParam would bring in a second one.
class WrapperTableTest : public test::AppTest, public ::testing::WithParamInterface<WrapperCase> {};

// One body serves all four tables. It signs the session in, lets the row make its call, waits for
// the answer and then judges only what the server received. The contents of the answer are not
// examined here.
TEST_P(WrapperTableTest, SendsInItsGenerationWithTheSessionValues) {
    const WrapperCase& c = GetParam();
    const auto client = RVClient::shareInstance();
    // The session is filled even for rows that expect no session values. A missing "UserID" there
    // means that the wrapper did not add it, not that there was nothing to add.
    client->UserID = kUser;
    client->RavoToken = kToken;
    Services services;
    Outcome outcome;
    c.send(services, outcome);
    // Either block ends the wait, so a request answered with a failure still has its parameters
    // checked. The assertion stops the case here, because without a finished request the checks
    // below would only report follow-on errors.
    ASSERT_TRUE(runUntil([&] { return outcome.finished(); })) << "neither block ran";

    const auto received = server().requestsTo(c.path);
    // An assertion rather than an expectation, since the next lines index the first element. Zero
    // means that the wrapper used another path, and two or more that it sent the request twice.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].generation, c.generation);
    // Text that is not JSON makes the parser throw, which gtest reports as a failure of this case.
    const json params = json::parse(received[0].params);
    // A subset check: parameters the row does not list are allowed and go unreported. Lookup is by
    // key, so the order in which parameters were sent is not tested either.
    for (const auto& [key, value] : c.keys.items()) {
        // The presence test must come first, because reading a missing key of a const json object
        // with the index operator is undefined. The comparison keeps JSON types apart: the text
        // "15" does not equal the number 15, so a row has to state the type as well as the value.
        EXPECT_EQ(params.contains(key) ? params[key] : json("<missing>"), value) << key;
    }
    // Presence alone fails here, so a key sent with an empty or null value counts as sent.
    for (const auto& key : c.absent) EXPECT_FALSE(params.contains(key)) << key << " was sent";
}

// Name generator for the instantiations at the end. With it a case reads as
// HomeAndLogin/WrapperTableTest.SendsInItsGenerationWithTheSessionValues/LoginUnion instead of
// ending in an index, so it can be picked with a filter.
std::string name(const ::testing::TestParamInfo<WrapperCase>& info) {
    return info.param.name;
}

// Matched by exact spelling. Some operations send the user under "UserId" instead, as
// AccountFeedback and AccountFavourites expect, and this list does not cover that key.
const std::vector<std::string> kNoSession{"UserID", "RavoToken"};

// Signing in, registering and searching need no session, so LoginUserInfo is the one row here that
// expects the user id and token. The calls sit in lambdas because gtest builds the tables while it
// registers the tests, before any fixture or server of a test exists.
std::vector<WrapperCase> homeAndLoginCases() {
    return {
        {"HomeProductList",
         "/Api/MobileProduct520/SearchProductByCondition",
         "new",
         {{"SearchContent", "三亚"},
          {"OrderBy", "2"},
          {"StartCity", "0"},
          {"Count", "15"},
          {"ReqImageSize", {"340*308"}}},
         kNoSession,
         [](Services& s, Outcome& o) {
             // The count 15 and order 2 go in as numbers but must arrive as the texts "15" and
             // "2", unlike the account lists, whose "Count" stays a number. The image size list
             // arrives as a one-element array.
             s.home->productListWithSubjectCondition("", 15, "", "0", "三亚", 2, 0, "", 0, 0, 0, 0, 1,
                                                     {"340*308"}, "0", o.done(), o.failure());
         }},
        {"HomeSearchCity",
         "/Api/MobileProduct520/GetExtendSearchList",
         "new",
         {{"TravelClassType", "1"}, {"SearchContent", "三亚"}},
         kNoSession,
         [](Services& s, Outcome& o) {
             // Both arguments are strings, so swapping them would compile. The differing values
             // show that the class type comes first and the search text second.
             s.home->searchCityWithTravelClassType("1", "三亚", o.done(), o.failure());
         }},
        {"HomeDestination",
         "/Api/MobileProduct520/GetDestinationClass",
         "new",
         {{"Width", "320"},
          {"NavLinkID", "0"},
          {"RavoTravelClassID", "238"},
          {"SavDate", "1900-01-01 00:00"}},
         kNoSession,
         [](Services& s, Outcome& o) {
             // The date is an opaque text to the wrapper and must arrive with the same format,
             // including the time part.
             s.home->DestinationWithWidth("320", "0", "238", "1900-01-01 00:00", o.done(), o.failure());
         }},
        {"LoginUnion",
         "/Api/MobileUser450/UnionLogin",
         "old",
         {{"UserCode", "qq-1"}, {"UnionLoginType", "4"}},
         kNoSession,
         [](Services& s, Outcome& o) {
             s.login->unionLoginWithUserCode("qq-1", "4", o.done(), o.failure());
         }},
        {"LoginRegister",
         "/Api/MobileUser450/RegUser",
         "old",
         {{"UserName", "新用户"}, {"Phone", "13800000000"}, {"Password", "pw123456"}, {"OxStoreID", "S1"}},
         kNoSession,
         [](Services& s, Outcome& o) {
             // The empty fourth argument has no key in this row. What is checked is that "S1",
             // which follows it, still lands under "OxStoreID".
             s.login->UserzhuceWithUserName("新用户", "13800000000", "pw123456", "", "S1", o.done(),
                                            o.failure());
         }},
        {"LoginUserInfo",
         "/Api/MobileUser500/GetIndexUser",
         "old",
         {{"UserID", kUser}, {"RavoToken", kToken}},
         {},
         [](Services& s, Outcome& o) { s.login->UsersInfoWithSuccessBlock(o.done(), o.failure()); }},
        {"LoginPassByMobile",
         "/Api/MobileUser511/SendMobileCheckCode",
         "old",
         {{"Mobile", "13800000000"}},
         kNoSession,
         [](Services& s, Outcome& o) { s.login->getPassWithMobile("13800000000", o.done(), o.failure()); }},
        {"LoginPassByEmail",
         "/Api/MobileUser511/SendEmailForFindPassword",
         "old",
         {{"EmailAddress", "a@b.cn"}},
         kNoSession,
         [](Services& s, Outcome& o) { s.login->PassWithEmailAddress("a@b.cn", o.done(), o.failure()); }},
        {"LoginChangeByCheckCode",
         "/Api/MobileUser511/CheckCodeAndChangePwd",
         "old",
         {{"CheckCode", "2468"}, {"NewPwd", "new123"}, {"Mobile", "13800000000"}},
         kNoSession,
         [](Services& s, Outcome& o) {
             // Three strings in a row: check code, new password, mobile number. Each has its own
             // value, so exchanging two of them in the wrapper fails at least two key checks.
             s.login->getChangePassWordWithCheckCode("2468", "new123", "13800000000", o.done(),
                                                     o.failure());
         }},
        {"LoginInvitation",
         "/Api/MobileProduct530/SearchInvite",
         "new",
         {{"InviteID", "88"}},
         kNoSession,
         [](Services& s, Outcome& o) { s.login->scoreforUser("88", o.done(), o.failure()); }},
    };
}

// Three kinds of row occur here: user id with token, user id with "RavoToken" listed as absent,
// and neither for the card operations. A row with an empty absent list that names no session key,
// such as AccountComment, makes no statement about the session. AccountVouchers and
// AccountVoucherRows share a path but expect the type 3 under "Type" and "typeID" respectively.
std::vector<WrapperCase> accountCases() {
    // Used both as argument and as expected value, so the nested list must arrive as JSON
    // structure and not as a string holding JSON. The lambda captures it by copy because this
    // local is gone by the time the test runs.
    const json picture = json::array({{{"PictureName", "jpg"}, {"PictureStream", "cGhvdG8="}}});
    return {
        {"AccountOrderList",
         "/Api/MobileOrder450/GetV5OrderListByUserID",
         "old",
         {{"UserID", kUser},
          {"RavoToken", kToken},
          {"StartIndex", 1},
          {"Count", 20},
          {"ListCondition", 100},
          {"ReqImageSize", {"250*250"}}},
         {},
         [](Services& s, Outcome& o) {
             // The single size text "250*250" must arrive wrapped in an array, as the braces in
             // the expected value say. The three numbers stay numbers.
             s.myHome->OrderListWithStartIndex(1, 20, 100, "250*250", "", o.done(), o.failure());
         }},
        {"AccountFeedback",
         "/Api/MobileCommon450/Comment",
         "old",
         {{"UserId", kUser}, {"UserEmail", "a@b.cn"}, {"UserComment", "很好用"}, {"UserPhone", "139"}},
         {},
         [](Services& s, Outcome& o) {
             // The user id here comes from the session although the method takes no such argument,
             // and its key is spelled "UserId".
             s.myHome->FeedBookUserEmail("a@b.cn", "很好用", "139", o.done(), o.failure());
         }},
        {"AccountMessages",
         "/Api/MobileProduct450/GetAllReadRavoShareWinning",
         "old",
         {{"UserID", kUser}, {"PageIndex", 2}, {"PageSize", 20}},
         {"RavoToken"},
         [](Services& s, Outcome& o) { s.myHome->MyMessageWithPageIndex(2, 20, o.done(), o.failure()); }},
        {"AccountMessageRead",
         "/Api/MobileProduct450/MemberMassgeShow",
         "old",
         {{"UserID", kUser}},
         {"RavoToken"},
         [](Services& s, Outcome& o) { s.myHome->MessageReadWithSuccessBlock(o.done(), o.failure()); }},
        {"AccountVouchers",
         "/Api/MobileUser500/GetDiYongQuanList",
         "old",
         {{"UserID", kUser}, {"RavoToken", kToken}, {"StartIndex", 1}, {"Count", 20}, {"Type", 3}},
         {},
         [](Services& s, Outcome& o) { s.myHome->dyqWithpageIndex(1, 20, 3, o.done(), o.failure()); }},
        {"AccountFavourites",
         "/Api/MobileUser450/GetFavoriteProducts",
         "old",
         {{"UserId", kUser},
          {"RavoToken", kToken},
          {"StartIndex", 1},
          {"OrderBy", 1},
          {"ReqImageSize", {"144*144"}}},
         {},
         [](Services& s, Outcome& o) {
             // Again the size text becomes a one-element array, and the session id travels as
             // "UserId" while the token keeps its usual key.
             s.myHome->GuanzhuListWithpageIndex(1, 20, 1, "144*144", o.done(), o.failure());
         }},
        {"AccountChangePassword",
         "/Api/MobileUser450/ChangePassWord",
         "old",
         {{"OldPassWord", "old1"}, {"NewPassWord", "new2"}},
         {},
         [](Services& s, Outcome& o) {
             s.myHome->getChangePassWordWithOldPassWord("old1", "new2", o.done(), o.failure());
         }},
        {"AccountOrderDetail",
         "/Api/MobileOrder450/GetOrderDetailByID",
         "old",
         {{"OrderID", "700001"}, {"UserID", kUser}, {"RavoToken", kToken}},
         {},
         [](Services& s, Outcome& o) {
             s.myHome->getOrderDetailWithOrderID("700001", o.done(), o.failure());
         }},
        {"AccountVoucherRows",
         "/Api/MobileUser500/GetDiYongQuanList",
         "old",
         {{"typeID", 3}, {"StartIndex", 1}, {"Count", 20}},
         {},
         [](Services& s, Outcome& o) { s.myHome->dyqListWithStartIndex(1, 20, 3, o.done(), o.failure()); }},
        {"AccountComment",
         "/Api/MobileOrder450/CommentOrder",
         "old",
         {{"OrderID", "700004"}, {"UsrComment", "很好"}, {"GuideScore", 3}, {"PictureFileList", picture}},
         {},
         [picture](Services& s, Outcome& o) {
             // Of the five score texts only the last is "3", so it alone identifies the guide's
             // score. It must arrive as the number 3, which means the wrapper converts the text on
             // the way.
             s.myHome->plWithUsrComment("很好", "5", "4", "4", "5", "3", picture, "700004", o.done(),
                                        o.failure());
         }},
        {"AccountCommentInfo",
         "/Api/MobileOrder450/GetCommentInfo",
         "old",
         {{"OrderID", "700005"}, {"PictureHeight", "150"}, {"PictureWidth", "160"}},
         {},
         [](Services& s, Outcome& o) {
             // Height comes before width. The values 150 and 160 differ so that an exchange would
             // show, and both stay texts.
             s.myHome->hqplWithOrderID("700005", "150", "160", o.done(), o.failure());
         }},
        {"AccountProfile",
         "/Api/MobileUser500/ChangeUserInfo",
         "old",
         {{"PictureName", "jpg"}, {"Bday", "1990-01-01"}, {"RealName", "张三"}},
         {},
         [](Services& s, Outcome& o) {
             // The row checks the first, third and fourth arguments. The picture data in second
             // place and the empty last argument are not listed among its keys.
             s.myHome->updataUserInfoWithPictureName("jpg", "cGhvdG8=", "1990-01-01", "张三", "", o.done(),
                                                     o.failure());
         }},
        // The session values go between the service's own arguments.
        {"AccountCancelOrder",
         "/Api/MobileOrder450/CancelOrder",
         "old",
         {{"OrderID", "700001"}, {"UserID", kUser}, {"CancelReason", "行程有变"}, {"RavoToken", kToken}},
         {},
         [](Services& s, Outcome& o) {
             s.myHome->PostCancelOrderID("700001", "行程有变", o.done(), o.failure());
         }},
        {"AccountHistory",
         "/Api/MobileUser530/GetUserScanByUserID",
         "new",
         {{"Count", 10},
          {"ImageHeigth", "320"},
          {"ImageWidth", "568"},
          {"StartIndex", 1},
          {"UserID", kUser},
          {"RavoToken", kToken}},
         {},
         [](Services& s, Outcome& o) {
             // The first size is the height: "320" goes to "ImageHeigth" and "568" to
             // "ImageWidth". The key is matched in exactly that spelling, so correcting it in the
             // table alone would make the case fail.
             s.myHome->UserScanByCount(10, "320", "568", 1, o.done(), o.failure());
         }},
        {"AccountDeleteHistory",
         "/Api/MobileUser450/DeleteScanRecords",
         "old",
         {{"ProductID", "10001"}, {"UserID", kUser}, {"RavoToken", kToken}},
         {},
         [](Services& s, Outcome& o) {
             // Despite the method's name this goes to the scan records path. Removing a favourite
             // is covered by ProductUnfavourite and DetailUnfavourite, which use
             // DeleteFavoriteProduct.
             s.myHome->DeleteFavoriteWithProductID("10001", o.done(), o.failure());
         }},
        {"AccountDeleteAllFavourites",
         "/Api/MobileUser450/DeleteAllFavoriteProduct",
         "old",
         {{"UserID", kUser}, {"RavoToken", kToken}},
         {},
         [](Services& s, Outcome& o) { s.myHome->cancelguanzhuAllSuccessBlock(o.done(), o.failure()); }},
        // The session's user id goes between the sex and the person type, its token with it.
        {"AccountTraveller",
         "/Api/MobileUser530/TouristUpdate",
         "new",
         {{"Type", 1},
          {"UserName", "李四"},
          {"UserSex", "1"},
          {"UserID", kUser},
          {"PersonType", "0"},
          {"UserPaperUseTime", "2030-01-01"},
          {"UserNational", "中国"},
          {"IsChina", "1"},
          {"RavoToken", kToken}},
         {"UserBirthTime"},
         [](Services& s, Outcome& o) {
             // The words for sex and person type are translated: "男" must arrive as "1" and "成人"
             // as "0". The one empty argument stands for a value left out, and "UserBirthTime"
             // must then be missing altogether rather than sent as an empty text.
             s.myHome->toTouristWithType(1, "李四", "13900000000", "0", "110101199001011234", "男", "成人",
                                         "2030-01-01", "中国", "", "1", "0", o.done(), o.failure());
         }},
        {"AccountCardPassword",
         "/Api/MobileProduct530/UserCardChangePassWord",
         "new",
         {{"PassWord", "111111"}, {"NewPassWord", "222222"}},
         kNoSession,
         [](Services& s, Outcome& o) {
             s.myHome->updateUserCardChangePassWord("111111", "222222", o.done(), o.failure());
         }},
        {"AccountCoins",
         "/Api/MobileProduct530/GetUserRavoCode",
         "new",
         {{"UserID", kUser}},
         {"RavoToken"},
         [](Services& s, Outcome& o) { s.myHome->getUserRavoCodeWithSuccessBlock(o.done(), o.failure()); }},
        {"AccountCardInfo",
         "/Api/MobileProduct530/GetUserSaveCardInfo",
         "new",
         {{"PassWrod", "111111"}, {"cardNo", "C1"}},
         kNoSession,
         [](Services& s, Outcome& o) {
             // This operation's password key is "PassWrod", while the neighbouring card operations
             // use "PassWord". The keys are compared exactly, so the two spellings must not be
             // unified here.
             s.myHome->getUserSaveCardInfo("111111", "C1", o.done(), o.failure());
         }},
        {"AccountCardChange",
         "/Api/MobileProduct530/ChangeUserSaveCard",
         "new",
         {{"PassWord", "111111"}, {"cardNo", "C1"}, {"NewPassWord", "222222"}},
         kNoSession,
         [](Services& s, Outcome& o) {
             // The card number sits between the old and the new password, so a call modelled on
             // the card password method above would put the new password in the wrong place.
             s.myHome->ChangeUserSaveCard("111111", "C1", "222222", o.done(), o.failure());
         }},
        {"AccountScore",
         "/Api/MobileProduct530/GetUserScore",
         "new",
         {{"UserID", kUser}},
         {"RavoToken"},
         [](Services& s, Outcome& o) { s.myHome->SearchInviteWithSuccessBlock(o.done(), o.failure()); }},
    };
}

// Some of these operations take the product as an argument and others read it from fields of the
// service. The rows of the second kind set the fields just before the call, which is the order a
// caller has to keep.
std::vector<WrapperCase> productCases() {
    return {
        // The user id is the caller's, not the session's.
        {"ProductDetailNew",
         "/Api/MobileProduct530/GetProductDetailById",
         "new",
         {{"ProductID", "10001"},
          {"RavoTravelClass", "跟团游"},
          {"ProductPicWidth", "1280"},
          {"OtherPicWidth", "1280"},
          {"UserID", "77"}},
         {"RavoToken"},
         [](Services& s, Outcome& o) {
             // The session holds "u-now" at this moment, so "77" on the wire can only come from
             // the argument.
             s.product->ProductWithProductID("10001", "跟团游", "1280", "1280", "77", o.done(), o.failure());
         }},
        {"ProductTrips",
         "/Api/MobileProduct530/GetGenTuanTrip",
         "new",
         {{"ProductID", "10002"}, {"ImageWH", "640*400"}},
         kNoSession,
         [](Services& s, Outcome& o) {
             // The method has no product argument. The id reaches the request through this field
             // alone, which must be set before the call.
             s.product->productId = "10002";
             s.product->ProductDateGenTuanTrip("640*400", o.done(), o.failure());
         }},
        {"ProductTripsWithoutId",
         "/Api/MobileProduct530/GetGenTuanTrip",
         "new",
         {{"ImageWH", "640*400"}},
         {"ProductID"},
         [](Services& s, Outcome& o) {
             // With the field never set the request is still sent, and the "ProductID" key is left
             // out rather than sent empty.
             s.product->ProductDateGenTuanTrip("640*400", o.done(), o.failure());
         }},
        {"ProductFreeTrip",
         "/Api/MobileProduct530/GetFreeTrafficAndHotle",
         "new",
         {{"ProductID", "20001"}, {"Width", "320"}},
         kNoSession,
         [](Services& s, Outcome& o) { s.product->ProductZiYouTrip("20001", "320", o.done(), o.failure()); }},
        // Marked new explicitly: a mark left over from elsewhere does not apply.
        {"ProductNotice",
         "/Api/MobileProduct530/GetNotice",
         "new",
         {{"ProductId", "10001"}, {"ProductType", "跟团游"}},
         kNoSession,
         [](Services& s, Outcome& o) {
             // Puts the service in the opposite state on purpose. The row expects "new", so it
             // passes only if the wrapper resets the mark itself before sending.
             s.product->network.isOldInterface = true;
             s.product->GetNoticeWithProductID("10001", "跟团游", o.done(), o.failure());
         }},
        {"ProductReviews",
         "/Api/MobileProduct501/GetTalkBackList",
         "old",
         {{"UserID", kUser},
          {"RavoToken", kToken},
          {"StartIndex", 1},
          {"ProductID", "10001"},
          {"Count", 10},
          {"UserCommentImgHeight", "150"},
          {"UserCommentImgWidth", "160"}},
         {},
         [](Services& s, Outcome& o) {
             // Start index and count stay numbers while the image sizes stay texts, height first.
             // The session id and token are added although the method does not take them.
             s.product->TalkBackListWithStartIndex(1, "10001", 10, "150", "160", o.done(), o.failure());
         }},
        {"ProductFavourite",
         "/Api/MobileUser450/AddFavoriteProduct",
         "old",
         {{"ProductID", "10001"}, {"UserID", kUser}, {"RavoToken", kToken}},
         {},
         [](Services& s, Outcome& o) { s.product->guanzhuWithProductID("10001", o.done(), o.failure()); }},
        {"ProductUnfavourite",
         "/Api/MobileUser450/DeleteFavoriteProduct",
         "old",
         {{"ProductID", "10001"}, {"UserID", kUser}, {"RavoToken", kToken}},
         {},
         [](Services& s, Outcome& o) {
             s.product->CancelGuanzhuWithProductID("10001", o.done(), o.failure());
         }},
        // The service's own product and class, whatever the argument says.
        {"ProductDiscounts",
         "/Api/MobileProduct501/GetYouHuiInfo",
         "old",
         {{"tripid", "10001"}, {"Tclassid", "跟团游"}},
         {},
         [](Services& s, Outcome& o) {
             // The field and the argument name different classes so that the source shows:
             // "Tclassid" must be "跟团游" from the field, and "自由行" from the argument would fail.
             s.product->productId = "10001";
             s.product->ravoProductClassId = "跟团游";
             s.product->PreferentialWithravoProductClassId("自由行", o.done(), o.failure());
         }},
        {"ProductDiscountsWithoutClass",
         "/Api/MobileProduct501/GetYouHuiInfo",
         "old",
         {{"tripid", "10001"}},
         {"Tclassid"},
         [](Services& s, Outcome& o) {
             // The class field stays unset while the argument carries a class. "Tclassid" must be
             // missing, so the argument is not used as a fallback either.
             s.product->productId = "10001";
             s.product->PreferentialWithravoProductClassId("跟团游", o.done(), o.failure());
         }},
    };
}

// Fills just the id, class id and class name, which the rows using `product` depend on. All other
// fields keep their defaults.
ProductDetail olderProduct(const std::string& id, const std::string& classId, const std::string& className) {
    ProductDetail product;
    product.ProductID = id;
    product.RavoTravelClassID = classId;
    product.RavoTravelClass = className;
    return product;
}

// This service holds two sources for a product, the `productId` field and the `product` object,
// and the rows fix which one each operation reads. The table also covers the payment operations,
// the only ones expected in the "pay" generation.
std::vector<WrapperCase> detailCases() {
    return {
        {"DetailOlderProduct",
         "/Api/MobileProduct501/GetProductDetailByID",
         "old",
         {{"ProductID", "20001"},
          {"RavoTravelClass", "自由行"},
          {"ProductPicWidth", "640"},
          {"UserID", "77"}},
         {"RavoToken"},
         [](Services& s, Outcome& o) {
             // As in ProductDetailNew the id "77" is the caller's, but this operation travels in
             // the old generation.
             s.detail->ProductWithProductID("20001", "自由行", "640", "640", "77", o.done(), o.failure());
         }},
        {"DetailFavourite",
         "/Api/MobileUser450/AddFavoriteProduct",
         "old",
         {{"ProductID", "20001"}, {"UserID", kUser}, {"RavoToken", kToken}},
         {},
         [](Services& s, Outcome& o) { s.detail->guanzhuWithProductID("20001", o.done(), o.failure()); }},
        {"DetailUnfavourite",
         "/Api/MobileUser450/DeleteFavoriteProduct",
         "old",
         {{"ProductID", "20001"}, {"UserID", kUser}, {"RavoToken", kToken}},
         {},
         [](Services& s, Outcome& o) {
             s.detail->CancelGuanzhuWithProductID("20001", o.done(), o.failure());
         }},
        {"DetailDepartures",
         "/Api/MobileProduct501/GetTravelLines",
         "old",
         {{"ProductID", "10001"}, {"UserID", kUser}, {"RavoToken", kToken}},
         {},
         [](Services& s, Outcome& o) {
             s.detail->productId = "10001";
             s.detail->TravelLinesWithSuccessBlock(o.done(), o.failure());
         }},
        {"DetailDeparturesWithoutId",
         "/Api/MobileProduct501/GetTravelLines",
         "old",
         {{"UserID", kUser}},
         {"ProductID"},
         [](Services& s, Outcome& o) { s.detail->TravelLinesWithSuccessBlock(o.done(), o.failure()); }},
        {"DetailBookingNotesGroupTour",
         "/Api/MobileProduct501/GetNeedToKnowOfBook",
         "old",
         {{"ProductID", "10001"}, {"Tclassid", "1"}},
         kNoSession,
         [](Services& s, Outcome& o) {
             // The class is translated for this operation: a product with class id "12" and name
             // "跟团游" must give "Tclassid" the value "1", not either of the texts stored in it.
             s.detail->productId = "10001";
             s.detail->product = olderProduct("10001", "12", "跟团游");
             s.detail->costWithSuccessBlock(o.done(), o.failure());
         }},
        {"DetailBookingNotesWithoutProduct",
         "/Api/MobileProduct501/GetNeedToKnowOfBook",
         "old",
         {{"ProductID", "10001"}, {"Tclassid", "0"}},
         kNoSession,
         [](Services& s, Outcome& o) {
             // With no product held the request still goes out, and "Tclassid" is "0" instead of
             // being left out as in ProductDiscountsWithoutClass.
             s.detail->productId = "10001";
             s.detail->costWithSuccessBlock(o.done(), o.failure());
         }},
        {"DetailCosts",
         "/Api/MobileProduct501/GetExplanationOfCost",
         "old",
         {{"ProductID", "20001"}},
         kNoSession,
         [](Services& s, Outcome& o) {
             s.detail->productId = "20001";
             s.detail->ExplanationOfCostWithBlock(o.done(), o.failure());
         }},
        // The older product's id and class id, not `productId`.
        {"DetailDiscounts",
         "/Api/MobileProduct501/GetYouHuiInfo",
         "old",
         {{"tripid", "20001"}, {"Tclassid", "13"}},
         kNoSession,
         [](Services& s, Outcome& o) {
             // The two ids differ so that the source shows. The class id "13" is sent as it
             // stands, without the translation that the booking notes apply.
             s.detail->productId = "10001";
             s.detail->product = olderProduct("20001", "13", "自由行");
             s.detail->PreferentialWithSuccessBlock(o.done(), o.failure());
         }},
        {"DetailReviews",
         "/Api/MobileProduct501/GetTalkBackList",
         "old",
         {{"UserID", kUser}, {"RavoToken", kToken}, {"StartIndex", 2}, {"ProductID", "20001"}, {"Count", 10}},
         {},
         [](Services& s, Outcome& o) {
             s.detail->TalkBackListWithStartIndex(2, "20001", 10, "150", "150", o.done(), o.failure());
         }},
        {"DetailHotels",
         "/Api/MobileProduct501/GetHotelInfo",
         "old",
         {{"tripid", "20001"}, {"godate", "2015-07-01"}, {"Width", 320}},
         {"DateType"},
         [](Services& s, Outcome& o) {
             // The width stays a number. The last argument, 1, must not show up as "DateType".
             s.detail->getHotalWithTripId("20001", "2015-07-01", 320, 1, o.done(), o.failure());
         }},
        {"DetailFlights",
         "/Api/MobileProduct501/GetFlight",
         "old",
         {{"tripid", "20001"}, {"godate", "2015-07-01"}, {"presonnum", 2}, {"childnum", 1}},
         kNoSession,
         [](Services& s, Outcome& o) {
             // Both counts are numbers, 2 and 1, so an exchange of "presonnum" and "childnum"
             // would be noticed.
             s.detail->GetFlightWithTripId("20001", "2015-07-01", 2, 1, o.done(), o.failure());
         }},
        {"DetailVisa",
         "/Api/MobileProduct501/GetNeedToKnowOfVisa",
         "old",
         {{"ProductID", "20001"}},
         kNoSession,
         [](Services& s, Outcome& o) {
             s.detail->productId = "20001";
             s.detail->visDetailSuccessBlock(o.done(), o.failure());
         }},
        // The special sale: marked new explicitly, the session token added.
        {"SpecialSaleDetail",
         "/Api/MobileProduct530/GetTemaiProductDetail",
         "new",
         {{"ProductID", "9001"},
          {"ImageWidth", "320"},
          {"ImageHeight", "504"},
          {"UserID", kUser},
          {"RavoToken", kToken}},
         {},
         [](Services& s, Outcome& o) {
             s.detail->productId = "9001";
             // Set to the old mark beforehand so that the expected "new" proves the wrapper
             // chooses the generation itself. The product comes from the field, not from an
             // argument.
             s.detail->network.isOldInterface = true;
             s.detail->TemaiProductWithImageWidth("320", "504", o.done(), o.failure());
         }},
        {"SpecialSaleLimits",
         "/Api/MobileProduct530/GetTemaiCutNum",
         "new",
         {{"GoDate", "2015-07-01"}, {"ProductID", "9001"}, {"UserID", kUser}, {"RavoToken", kToken}},
         {},
         [](Services& s, Outcome& o) {
             // Here the product id is an argument, so `productId` is left unset, unlike in the row
             // above.
             s.detail->network.isOldInterface = true;
             s.detail->TemaiCutNumWithGoDate("2015-07-01", "9001", o.done(), o.failure());
         }},
        // The user id is the caller's; the token the session's.
        {"SpecialSaleOrder",
         "/Api/MobileProduct530/SubmitTemaiOrder",
         "new",
         {{"GoDate", "2015-07-01"},
          {"ProductID", "9001"},
          {"StartCity", "0"},
          {"BuyNum", "2"},
          {"Tourist", json::array()},
          {"ConnectName", "张悦"},
          {"ConnectMobile", "13800000000"},
          {"UserID", "77"},
          {"RavoToken", kToken}},
         {},
         [](Services& s, Outcome& o) {
             // The traveller list is written as json::array() because an empty list must arrive as
             // [] and would not compare equal to null or an empty object.
             s.detail->network.isOldInterface = true;
             s.detail->SubmitOrderWithGoDate("2015-07-01", "9001", "0", "2", json::array(), "张悦",
                                             "13800000000", "77", o.done(), o.failure());
         }},
        // The payment host takes no session values.
        {"PayConfig",
         "/GetPayConfig",
         "pay",
         {{"IsOrvex", "true"}, {"PayType", "2"}},
         kNoSession,
         [](Services& s, Outcome& o) { s.detail->payInfos("true", "2", "0", o.done(), o.failure()); }},
        {"PayUnionPay",
         "/GetAppPayData",
         "pay",
         {{"IsOrvex", "false"}, {"PayType", "3"}, {"OutOrderCode", "01ABC9"}},
         kNoSession,
         [](Services& s, Outcome& o) {
             // The flag and the pay type are texts, "false" and "3", not a JSON boolean and
             // number. The third argument, "0", has no key in this row.
             s.detail->payUnionpay("false", "3", "0", "01ABC9", o.done(), o.failure());
         }},
    };
}

// A table runs only if it is instantiated here, so a new case function needs its own line with a
// distinct prefix. Rows added to an existing table are picked up without further changes.
INSTANTIATE_TEST_SUITE_P(HomeAndLogin, WrapperTableTest, ::testing::ValuesIn(homeAndLoginCases()), name);
INSTANTIATE_TEST_SUITE_P(Account, WrapperTableTest, ::testing::ValuesIn(accountCases()), name);
INSTANTIATE_TEST_SUITE_P(Product, WrapperTableTest, ::testing::ValuesIn(productCases()), name);
INSTANTIATE_TEST_SUITE_P(ProductDetail, WrapperTableTest, ::testing::ValuesIn(detailCases()), name);

}  // namespace
}  // namespace ravo
