// Every action of RVBusinessNetwork against the fixture servers over real HTTP: the path, the
// generation, the exact keys of the body (beside the common parameters), and the success values
// built from the fixture's reply.

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "api/DesEncrypt.h"
#include "api/RVBusinessNetwork.h"
#include "api/RVClient.h"
#include "api/RVNetWorkUils.h"
#include "crypto/Base64.h"
#include "crypto/DesCbc.h"
#include "foundation/DateTexts.h"
#include "foundation/Settings.h"
#include "gfx/Image.h"
#include "model/PreferentailM.h"
#include "model/ProductCost.h"
#include "model/ProductDetail.h"
#include "model/RVDestinationClass.h"
#include "model/RVDiYongQuan.h"
#include "model/RVEntityRecordModel.h"
#include "model/RVFTProduct.h"
#include "model/RVFTProductDetail.h"
#include "model/RVFlight.h"
#include "model/RVHotPoint5_3.h"
#include "model/RVHotWithCheapProduct5_3.h"
#include "model/RVHotelList.h"
#include "model/RVHotelModel.h"
#include "model/RVMyMessage.h"
#include "model/RVOrderDetail.h"
#include "model/RVOrderList.h"
#include "model/RVOtherProduct.h"
#include "model/RVPreDestination.h"
#include "model/RVProductDetailList.h"
#include "model/RVProductList.h"
#include "model/RVProductSimpleTrip.h"
#include "model/RVRavocoinYearModel.h"
#include "model/RVScoreYearModel.h"
#include "model/RVTemaiProductDetail5_3.h"
#include "model/RVTouristList5_3.h"
#include "model/RVTraffic5_3.h"
#include "model/RVUsableRavoCoin.h"
#include "model/TravelLine.h"
#include "model/UserReviewM.h"
#include "support/app/AppTest.h"
#include "sys/Bundle.h"
#include "sys/Clock.h"
#include "sys/DateFormatter.h"

namespace ravo {
namespace {

using nlohmann::json;
using Net = RVBusinessNetwork;
// Zero cannot mean "left out", because 0 is a real index that must be sent. In the
// GetCheapProductListAddHotSearch row the call passes 0 and kNone, and the expected body gains
// StartIndex 0 and nothing for the second argument.
constexpr std::uint64_t kNone = UINT64_MAX;  // -1: the key is left out

// What one action call came to.
struct Outcome {
    // Empty until one of the two blocks has run. The test waits for a value of either kind, so a
    // failure ends the wait as promptly as a success.
    std::optional<bool> succeeded;
    // MC and MS are filled by the failure block alone. They stay optional so that the test's
    // message can tell a missing text, printed as <absent>, from an empty one.
    std::optional<std::string> MC;
    std::optional<std::string> MS;
    // Checks on the success values are collected here while the callback runs and reported by the
    // test body after the wait, so one reply can show several mismatches at once.
    std::vector<std::string> mismatches;

    void expect(bool condition, const std::string& what) {
        if (!condition) mismatches.push_back(what);
    }
    // Each success block has to end with this call. A block that checked its values but left it
    // out would keep the test waiting until it fails with "no reply".
    void done() { succeeded = true; }
    // The returned block holds a pointer to this Outcome, so the Outcome must neither move nor be
    // destroyed while the call is under way. It records the two texts without judging them; the
    // test body turns the false into a test failure.
    Net::FailedBlock failure() {
        return [this](const std::optional<std::string>& mc, const std::optional<std::string>& ms) {
            succeeded = false;
            MC = mc;
            MS = ms;
        };
    }
};

// Declared ahead because the two types need each other: a row's functions take the fixture by
// reference, and the fixture takes ActionCase as its parameter type.
class ActionTableTest;

// One row of the table: which request an action must make and how to make it. The rows are built
// before any test runs, so whatever depends on the session, the clock or the server has to be
// worked out inside keys and send, not stored as a plain value in the row.
struct ActionCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // and underscores. An action with two rows therefore gets two names, such as
    // GetDestinationClass and GetDestinationClassWithNoKeys.
    std::string name;
    // Picks this row's request out of those the server recorded, and also tells the hosts apart: a
    // path that does not start with /Api/ is expected at the payment host.
    std::string path;
    bool old = false;       // the sender marks the client for the old generation
    bool signedIn = false;  // the demo user signs in first
    // The action's keys as they must arrive (the common parameters are checked apart).
    std::function<json(ActionTableTest&)> keys;
    // Starts the call and returns without waiting. It has to pass on both a success block that
    // ends in done() and the Outcome's failure(), or some replies would go unnoticed.
    std::function<void(ActionTableTest&, Net&, Outcome&)> send;
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter. Without
// it a failing row would be shown as the raw bytes of the struct.
void PrintTo(const ActionCase& c, std::ostream* os) {
    *os << c.name;
}

// Reads the session at the moment of the call, which is why rows call it inside their lambdas:
// when the table is built nobody has signed in yet. With no session the result is an empty text.
std::string token() {
    return RVClient::shareInstance()->RavoToken.value_or("");
}
// Follows the same rule as token(): call it while the test runs, after the sign-in, or it yields
// an empty text.
std::string user() {
    return RVClient::shareInstance()->UserID.value_or("");
}
// One traveller with the name and document number an order needs.
nlohmann::json saleTourists() {
    // The nesting of the braces matters. The outer pair lists the array's elements, and the next
    // holds the key-value pairs of a single object; with one level fewer the result would be an
    // array of two two-element arrays instead of one traveller.
    return nlohmann::json::array({{{"UserName", "张悦"}, {"UserPaperID", "110101198806180024"}}});
}
// Lets a check read a reply value without throwing. A missing value, a null or a number all become
// an empty text, so callers compare with a text that is not empty, or test for emptiness; a number
// 300 would not pass as "300".
std::string text(const JsonValue& value) {
    return value && value->is_string() ? value->get<std::string>() : "";
}

// The payment host takes a stamp of its own time: the app's stamp of the test clock's now.
std::string timestamp() {
    // The payment rows call this once to send and again to build the expected keys, and it goes
    // into the token both times. The two calls must give the same text, so the clock may not reach
    // another stamp between them.
    return dateFormatToNSStringCategory();
}

// The pay token the payment host checks (computed here from its definition, independently).
std::string payToken(const std::string& payType, const std::string& isOrvex,
                     const std::string& outOrderCode) {
    // The device values come from the same common parameters that go into the request body, so the
    // token and the body describe one device.
    const json common = RVNetWorkUils::getParamsList();
    // The parts are joined with no separators, so their order and the fixed digits between them
    // are part of the definition. For the GetAppPayData row the text ends in "3false01700001"; for
    // GetPayConfig, which has no order code, it ends in "2true". A key missing from the common
    // parameters is written as "(null)", not skipped.
    std::string plain = timestamp() + "0" + common.value("PhoneID", "(null)") +
                        common.value("PhoneIdfa", "(null)") + "1" + sys::Bundle::shortVersionString() + "2" +
                        payType + isOrvex + outOrderCode;
    // The whole text is put in lower case before it is encrypted, so letters in the device values
    // or in the arguments lose their case while digits stay as they are. The inner cast is needed
    // because tolower is undefined for a negative char.
    for (char& c : plain) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The key is read from the current settings at each call, so the token follows whatever
    // settings the test runs with.
    return crypto::desEncryptText(plain, Settings::current().desKeyPay);
}

// Runs one row of the table per test. The row's send function starts the action and fills an
// Outcome, the test waits for it, and then the request recorded by the server is compared with the
// common parameters plus the row's own keys. Rows get the fixture itself so that they can ask the
// server for data of their own, as the special-sale rows do with firstDeparture.
class ActionTableTest : public test::AppTest, public ::testing::WithParamInterface<ActionCase> {
public:
    // The first departure date of a product, as its calendar gives it.
    std::string firstDeparture(const std::string& productId) {
        // A separate network object, because the calendar is asked in the old generation while the
        // rows that need a date test a new-generation action. Setting the flag on the object under
        // test would send that action to the wrong generation.
        Net network;
        std::string date;
        bool finished = false;
        // GetTravelLines belongs to the old generation, as its own row in the table shows.
        network.isOldInterface = true;
        network.TravelLinesWithProductId(
            productId, "", "",
            [&](const TravelLine& line) {
                // A calendar without departures leaves the date empty but still finishes the wait.
                if (!line.TravelLines.empty()) date = line.TravelLines.front().TravelLineDate;
                finished = true;
            },
            [&](const auto&, const auto&) { finished = true; });
        // The failure block finishes the wait too. The caller sees an empty text alike for a
        // failed call, an empty calendar and a wait that ran out, so the special-sale rows would
        // then send an empty date.
        runUntil([&] { return finished; });
        return date;
    }
};

// The steps depend on their order: sign in, forget the requests made so far, note the common
// parameters, send, wait, and only then look at what the server received. The reply is checked
// first and the request afterwards, so a row can report faults in both.
TEST_P(ActionTableTest, SendsItsKeysAndMapsTheReply) {
    const ActionCase& c = GetParam();
    // Done before the request log is cleared, and fatal on failure, since a row that needs a user
    // would otherwise send empty user and token values.
    if (c.signedIn) {
        ASSERT_TRUE(signIn());
    }
    // Must follow the sign-in. A request made while signing in to the path under test, which is
    // possible for a row such as Login's neighbours in the user service, would otherwise add to
    // the count of exactly one.
    server().clearRequests();
    // Taken after the sign-in and before the call, so the expectation rests on the client's state
    // when the request is built and not on anything the reply changes, such as the session that a
    // login stores.
    const json common = RVNetWorkUils::getParamsList();
    Net network;
    Outcome outcome;
    // The flag is only ever switched on. For the other rows it stays as constructed, so they also
    // check that a fresh network object uses the new generation.
    if (c.old) network.isOldInterface = true;
    // The Outcome is a local of this test and the blocks write into it, so everything below waits
    // on it instead of on a return value.
    c.send(*this, network, outcome);
    // Fatal, because the next check reads the optional's value, which is undefined when no reply
    // has set it.
    ASSERT_TRUE(runUntil([&] { return outcome.succeeded.has_value(); })) << "no reply";
    // Not fatal: after a failure reply the request itself is still compared below, which often
    // shows the wrong key that caused the refusal.
    EXPECT_TRUE(*outcome.succeeded) << "failed with " << outcome.MC.value_or("<absent>") << " / "
                                    << outcome.MS.value_or("<absent>");
    // Reported here, in the test body, with the texts that the success block recorded.
    for (const auto& mismatch : outcome.mismatches) ADD_FAILURE() << "success value: " << mismatch;

    // Exactly one request is demanded, so an action that sends twice fails here, and so does one
    // that uses another path. It is fatal because the first entry is read next. Requests to other
    // paths do not count, which leaves firstDeparture free to ask for a calendar during the same
    // test.
    const auto received = server().requestsTo(c.path);
    ASSERT_EQ(received.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // path begins with /Api/. "/GetPayConfig" gives npos, which is not 0, so it is a payment path;
    // "/Api/MobileUser450/Login" gives 0, so it is not.
    const bool payHost = c.path.rfind("/Api/", 0) != 0;
    // The payment host is decided first, so for its rows the old flag has no say in the expected
    // generation.
    EXPECT_EQ(received[0].generation, payHost ? "pay" : c.old ? "old" : "new");
    json expected = common;
    // Worked out after the reply has come. For rows that use user() and token() the session must
    // therefore still be the one the request was sent with; an action whose reply replaced the
    // token would fail the comparison below.
    const json keys = c.keys(*this);
    // A row's key replaces a common parameter of the same name, so a row can state a value that
    // differs from the shared one.
    for (const auto& [key, value] : keys.items()) expected[key] = value;
    // Whole objects are compared, so a key too many fails as surely as a missing one, and types
    // count: 20 and "20" are different. The order of the keys does not matter.
    EXPECT_EQ(json::parse(received[0].params), expected);
}

// Called once for the argument and once for the expected body, so the comparison relies on the
// same blank image encoding to the same JPEG bytes each time.
json picture() {
    // If no JPEG can be made, the stream below becomes the encoding of an empty text instead of
    // the helper throwing.
    const auto jpeg = gfx::Image::blank(8, 8)->jpegData(0.5);
    return json::array(
        {{{"PictureName", "jpg"}, {"PictureStream", crypto::base64Encode(jpeg.value_or(""))}}});
}

// Each row gives its fields in the order name, path, old, signedIn, keys, send. The two flags are
// easy to swap: old selects the interface generation, signedIn makes the test sign in first. A new
// action needs only a row here, and its keys must be written with the exact spelling, case and
// type in which they arrive.
std::vector<ActionCase> actionCases() {
    // For a call that must add nothing to the common parameters.
    auto none = [](ActionTableTest&) { return json::object(); };
    return {
        // Destinations and keywords.
        {"GetDestinationClass", "/Api/MobileProduct520/GetDestinationClass", false, false,
         [](auto&) {
             // All four values arrive as texts, the class id and the width included.
             return json{{"Width", "320"},
                         {"NavLinkID", "0"},
                         {"RavoTravelClassID", "238"},
                         {"SavDate", "1900-01-01 00:00"}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.getDestinationWithWidth(
                 "320", "0", "238", "1900-01-01 00:00",
                 [&o](const auto& groups) {
                     // The emptiness checks come first in each condition, because indexing an
                     // empty vector is undefined and would end the run instead of recording a
                     // mismatch.
                     o.expect(!groups.empty() && !groups[0].DestinationDTO.empty(),
                              "groups with their destinations");
                     o.expect(!groups.empty() && groups[0].DestinationDTO[0].ID == "100",
                              "first destination id 100");
                     o.done();
                 },
                 o.failure());
         }},
        {"GetDestinationClassWithNoKeys", "/Api/MobileProduct520/GetDestinationClass", false, false, none,
         [](auto&, Net& n, Outcome& o) {
             // Four empty arguments must leave out all four keys. Sending them as empty texts
             // would fail, since the expected body is then just the common parameters.
             n.getDestinationWithWidth(
                 "", "", "", "", [&o](const auto& groups) { o.done(); }, o.failure());
         }},
        {"GetSearchRecommendKeyWords", "/Api/MobileProduct450/GetSearchRecommendKeyWords", true, false,
         [](auto&) {
             return json{{"TravelClassID", "1"}};
         },
         [](auto&, Net& n, Outcome& o) {
             // The id is passed and expected as the text "1", not as a number.
             n.getSearchHotWithTravelClassID(
                 "1",
                 [&o](const auto& words) {
                     o.expect(!words.empty() && text(words[0]) == "三亚", "first keyword 三亚");
                     o.done();
                 },
                 o.failure());
         }},
        {"GetCheapProductListAddHotSearch", "/Api/MobileProduct530/GetCheapProductListAddHotSearch", false,
         false,
         [](auto&) {
             // The index is sent although it is 0, and as a number; the second argument, kNone,
             // adds no key.
             return json{{"StartIndex", 0}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.getSearchHotWithStartIndex(
                 0, kNone,
                 [&o](const auto& keywords, const auto& products) {
                     // The block gets two lists, and their order is part of what is checked: the
                     // keywords come first, the products second.
                     o.expect(!keywords.empty() && keywords[0].keyWord.has_value(), "hot keywords first");
                     o.expect(!products.empty() && products[0].name.has_value(),
                              "special-price products second");
                     o.done();
                 },
                 o.failure());
         }},

        // Orders, comments, feedback, messages.
        {"GetV5OrderListByUserID", "/Api/MobileOrder450/GetV5OrderListByUserID", true, true,
         [](auto&) {
             // The size is passed as the single text "250*250" but arrives as a list holding that
             // one text, which is what the inner braces build. The empty fifth argument of the
             // call has no key here, so it must be left out.
             return json{{"UserID", user()}, {"RavoToken", token()}, {"ReqImageSize", {"250*250"}},
                         {"Count", 20},      {"StartIndex", 1},      {"ListCondition", 100}};
         },
         [](auto&, Net& n, Outcome& o) {
             // The three numbers are, in order, the start index, the count and the list condition,
             // and they arrive as numbers.
             n.getOrderListWithStartIndex(
                 1, 20, 100, "250*250", "", user(), token(),
                 [&o](const auto& rows) {
                     o.expect(!rows.empty() && rows[0].OrderID.has_value(), "order rows");
                     o.done();
                 },
                 o.failure());
         }},
        {"GetOrderDetailByID", "/Api/MobileOrder450/GetOrderDetailByID", true, true,
         [](auto&) {
             return json{{"OrderID", "700001"}, {"UserID", user()}, {"RavoToken", token()}};
         },
         [](auto&, Net& n, Outcome& o) {
             // Its own user arguments are not sent: the session's are.
             n.OrderDetailWithOrderID(
                 "700001", "1", "other",
                 [&o](const RVOrderDetail& detail) {
                     // Compares the id in the reply with the one asked for, so an order belonging
                     // to a different request would be noticed.
                     o.expect(detail.OrderID == "700001", "the order");
                     o.done();
                 },
                 o.failure());
         }},
        {"CancelOrder", "/Api/MobileOrder450/CancelOrder", true, true,
         [](auto&) {
             return json{
                 {"OrderID", "700001"}, {"UserID", user()}, {"CancelReason", "A"}, {"RavoToken", token()}};
         },
         [](auto&, Net& n, Outcome& o) {
             // The session's values are passed in by the caller here, unlike
             // OrderDetailWithOrderID, which ignores its user arguments.
             n.PostCancelOrderID(
                 "700001", user(), "A", token(), [&o] { o.done(); }, o.failure());
         }},
        {"CommentOrder", "/Api/MobileOrder450/CommentOrder", true, true,
         [](auto&) {
             // "-1" leaves its score out; an empty score text is sent as 0.
             return json{{"UserID", user()},
                         {"RavoToken", token()},
                         {"UsrComment", "很好，行程紧凑合理，酒店干净舒适，导游热情周到。"},
                         {"UsrSatisfactionLevelStar", 5},
                         {"TrafficScore", 4},
                         {"LodgingScore", 0},
                         {"GuideScore", 3},
                         {"OrderID", "700004"},
                         {"PictureFileList", picture()}};
         },
         [](auto&, Net& n, Outcome& o) {
             // The scores go in as texts and come out as numbers, so "5" must arrive as 5. The
             // empty one arrives as LodgingScore 0 while "-1" has no key at all: an empty text and
             // "-1" are not interchangeable.
             n.plWithUsrComment(
                 "很好，行程紧凑合理，酒店干净舒适，导游热情周到。", "5", "4", "", "-1", "3", picture(),
                 "700004",
                 [&o](const auto& message) {
                     o.expect(message.has_value(), "the reply's message");
                     o.done();
                 },
                 o.failure());
         }},
        {"GetCommentInfo", "/Api/MobileOrder450/GetCommentInfo", true, true,
         [](auto&) {
             // The call passes only the order id and the two sizes; the user and the token have to
             // come from the session. The sizes stay texts.
             return json{{"UserID", user()},
                         {"RavoToken", token()},
                         {"OrderID", "700005"},
                         {"PictureHeight", "150"},
                         {"PictureWidth", "150"}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.hqplWithOrderID(
                 "700005", "150", "150",
                 [&o](const json& reply) {
                     // The block receives the reply unmapped, so the check looks for two of its
                     // keys instead of model fields.
                     o.expect(reply.contains("UsrComment") && reply.contains("ErrorMessage"),
                              "the whole reply");
                     o.done();
                 },
                 o.failure());
         }},
        {"Comment", "/Api/MobileCommon450/Comment", true, false,
         [](auto&) {
             // Nobody is signed in for this row: the user id is the argument "10086". The empty
             // e-mail and phone are sent as empty texts, unlike actions that drop empty arguments,
             // and ClientSource is added by the action itself. The key is spelled UserId here.
             return json{{"UserEmail", ""},
                         {"UserPhone", ""},
                         {"UserComment", "很好用"},
                         {"UserId", "10086"},
                         {"ClientSource", "0"}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.postFeedBookWithUserId(
                 "10086", "", "很好用", "", [&o] { o.done(); }, o.failure());
         }},
        {"GetAllReadRavoShareWinning", "/Api/MobileProduct450/GetAllReadRavoShareWinning", true, true,
         [](auto&) {
             // Only the user id identifies the reader in this request; a RavoToken key would make
             // the comparison fail although the row is signed in.
             return json{{"UserID", user()}, {"PageIndex", 1}, {"PageSize", 20}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.getMyMessageWithUserID(
                 user(), 1, 20,
                 [&o](const auto& messages) {
                     // The size is tested before the first element is read, so a short page is
                     // recorded as a mismatch instead of being indexed out of range.
                     o.expect(messages.size() == 20 && text(messages[0].NoticeBoardTitle) == "邮轮特价推荐",
                              "a page of messages");
                     o.done();
                 },
                 o.failure());
         }},
        {"MemberMassgeShow", "/Api/MobileProduct450/MemberMassgeShow", true, true,
         [](auto&) {
             return json{{"UserID", user()}};
         },
         [](auto&, Net& n, Outcome& o) {
             // Success carries no value, so the row proves the request and that the success block
             // ran, nothing about a reply's content.
             n.UpdateMessageReadWithUserId(
                 user(), [&o] { o.done(); }, o.failure());
         }},

        // Password, profile, vouchers, favourites, history, travellers.
        {"ChangePassWord", "/Api/MobileUser450/ChangePassWord", true, true,
         [](auto&) {
             // The call takes just the two passwords. User and token are filled in from the
             // session, which must outlast the reply because these keys are worked out after it.
             return json{{"OldPassWord", "ravo123"},
                         {"UserID", user()},
                         {"RavoToken", token()},
                         {"NewPassWord", "ravo456"}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.ChangePassWordWithOldPassWord(
                 "ravo123", "ravo456", [&o] { o.done(); }, o.failure());
         }},
        {"ChangeUserInfo", "/Api/MobileUser500/ChangeUserInfo", true, true,
         [](auto&) {
             // Sex arrives as the number 0 although no argument of the call is 0; its last
             // argument is an empty text. User and token are again not passed but come from the
             // session.
             return json{{"Sex", 0},
                         {"UserID", user()},
                         {"RavoToken", token()},
                         {"PictureName", "jpg"},
                         {"PictureStream", crypto::base64Encode("photo")},
                         {"Bday", "1990-01-01"},
                         {"RealName", "张三"}};
         },
         [](auto&, Net& n, Outcome& o) {
             // The stream is the encoding of the text "photo", not of an image. The row checks
             // only that the encoded text is carried through unchanged.
             n.updataUserInfoWithPictureName(
                 "jpg", crypto::base64Encode("photo"), "1990-01-01", "张三", "",
                 [&o](const json& reply) {
                     o.expect(reply.value("RealName", "") == "张三", "the whole reply");
                     o.done();
                 },
                 o.failure());
         }},
        {"GetDiYongQuanListAsModels", "/Api/MobileUser500/GetDiYongQuanList", true, true,
         [](auto&) {
             // This row and the next share a path but differ in one key: the call that yields
             // models sends the kind as Type, the one that yields plain dictionaries sends it as
             // typeID. Merging the two calls would break one of the rows.
             return json{
                 {"UserID", user()}, {"RavoToken", token()}, {"StartIndex", 1}, {"Count", 20}, {"Type", 3}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.getdyqWithUserId(
                 user(), token(), 1, 20, 3,
                 [&o](const std::vector<RVDiYongQuan>& rows) {
                     o.expect(rows.size() == 20 && text(rows[0].QuanCode) == "DY2015001", "a page of vouchers");
                     o.done();
                 },
                 o.failure());
         }},
        {"GetDiYongQuanListAsDictionaries", "/Api/MobileUser500/GetDiYongQuanList", true, true,
         [](auto&) {
             // Here the kind goes under typeID, and the user and token are taken from the session
             // instead of from arguments as in the row above.
             return json{
                 {"UserID", user()}, {"RavoToken", token()}, {"typeID", 3}, {"StartIndex", 1}, {"Count", 20}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.dyqListWithStartIndex(
                 1, 20, 3,
                 [&o](const std::vector<JsonValue>& rows) {
                     // The second row is read by its raw key, which shows that the entries reach
                     // the block as received and not as RVDiYongQuan objects.
                     o.expect(rows.size() == 20 && (*rows[1])["QuanRecode"] == "已使用", "plain dictionaries");
                     o.done();
                 },
                 o.failure());
         }},
        {"GetFavoriteProducts", "/Api/MobileUser450/GetFavoriteProducts", true, true,
         [](auto&) {
             // The key is UserId, with a small d, where most neighbouring rows have UserID. Keys
             // are compared by exact spelling, so making them uniform would fail. The one image
             // size again becomes a list.
             return json{{"UserId", user()}, {"RavoToken", token()}, {"ReqImageSize", {"144*144"}},
                         {"StartIndex", 1},  {"Count", 20},          {"OrderBy", 1}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.getGuanzhuListWithUserID(
                 user(), token(), 1, 20, 1, "144*144",
                 [&o](const auto& rows) {
                     o.expect(rows.size() == 20 && rows[0].ProductID == "10001", "a page of favourites");
                     o.done();
                 },
                 o.failure());
         }},
        {"DeleteAllFavoriteProduct", "/Api/MobileUser450/DeleteAllFavoriteProduct", true, true,
         [](auto&) {
             // The call has no product argument; the action itself adds ProductID "0".
             return json{{"UserID", user()}, {"RavoToken", token()}, {"ProductID", "0"}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.cancelguanzhuAllUserID(
                 user(), token(), [&o] { o.done(); }, o.failure());
         }},
        {"GetUserScanByUserID", "/Api/MobileUser530/GetUserScanByUserID", false, true,
         [](auto&) {
             // The key is ImageHeigth, in that spelling, and it takes the first of the two sizes:
             // "320" goes there and "568" goes to ImageWidth. OrderBy 0 is not an argument but is
             // added by the action.
             return json{{"ImageHeigth", "320"}, {"ImageWidth", "568"}, {"RavoToken", token()},
                         {"UserID", user()},     {"OrderBy", 0},        {"Count", 10},
                         {"StartIndex", 1}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.getUserScanByCount(
                 10, "320", "568", 1, user(), token(),
                 [&o](const auto& rows) {
                     // Ten rows match the count that was asked for, and the first id pins the
                     // order of the page.
                     o.expect(rows.size() == 10 && rows[0].ID == "10003", "a first page of ten viewed products");
                     o.done();
                 },
                 o.failure());
         }},
        {"DeleteScanRecords", "/Api/MobileUser450/DeleteScanRecords", true, true,
         [](auto&) {
             return json{{"RavoToken", token()}, {"UserID", user()}};
         },
         [](auto&, Net& n, Outcome& o) {
             // Despite its name, this method clears the viewing history: the request goes to
             // DeleteScanRecords. The empty product id adds no key.
             n.DeleteFavoriteWithProductID(
                 "", user(), token(), [&o] { o.done(); }, o.failure());
         }},
        {"TouristUpdateList", "/Api/MobileUser530/TouristUpdate", false, true,
         [](auto&) {
             // Type 0 asks for the list of travellers. The empty arguments are left out except for
             // the sex, for which an empty text still arrives as "0". The token is not passed, so
             // it must come from the session.
             return json{{"Type", 0}, {"UserSex", "0"}, {"UserID", user()}, {"RavoToken", token()}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.toDoTouristWithType(
                 0, "", "", "", "", "", user(), "", "", "", "", "", "",
                 [&o](const auto& travellers) {
                     o.expect(travellers.size() == 14 && travellers[0].IsChina == "1", "the demo travellers");
                     o.done();
                 },
                 o.failure());
         }},
        {"TouristUpdateAdd", "/Api/MobileUser530/TouristUpdate", false, true,
         [](auto&) {
             // Type 1 saves a traveller. Two texts are turned into codes on the way: "男" arrives
             // as UserSex "1" and "成人" as PersonType "0". The last two arguments become IsChina
             // and iD, and the empty one before them is left out.
             return json{{"Type", 1},
                         {"IsChina", "0"},
                         {"UserNational", "中国"},
                         {"UserPaperUseTime", "2025-01-01"},
                         {"PersonType", "0"},
                         {"UserSex", "1"},
                         {"UserName", "王五"},
                         {"UserPhone", "13000000000"},
                         {"UserPaperID", "E1"},
                         {"UserPaper", "0"},
                         {"UserID", user()},
                         {"RavoToken", token()},
                         {"iD", "0"}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.toDoTouristWithType(
                 1, "王五", "13000000000", "0", "E1", "男", user(), "成人", "2025-01-01", "中国", "", "0",
                 "0",
                 [&o](const auto& travellers) {
                     // A save succeeds with an empty list. A caller must not take that as "no
                     // travellers left"; the list comes from a Type 0 call.
                     o.expect(travellers.empty(), "no travellers after a save");
                     o.done();
                 },
                 o.failure());
         }},

        // Cards, coins and score.
        {"UserCardChangePassWord", "/Api/MobileProduct530/UserCardChangePassWord", false, true,
         [](auto&) {
             // The call passes only the two passwords. TemplateID is added by the action, with the
             // value the GetIndexUser row also finds in the client after its reply.
             return json{{"PassWord", "123456"}, {"NewPassWord", "654321"}, {"TemplateID", "3"}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.postUpdateUserCardChangePassWord(
                 "123456", "654321",
                 [&o](const auto& message) {
                     o.expect(message == "密码修改成功", "the reply's message");
                     o.done();
                 },
                 o.failure());
         }},
        {"GetUserRavoCode", "/Api/MobileProduct530/GetUserRavoCode", false, true,
         [](auto&) {
             // Only the user id is an argument; TemplateID is again supplied by the action.
             return json{{"UserID", user()}, {"TemplateID", "3"}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.getUserRavoCode(
                 user(),
                 [&o](const auto& usable, const auto& years, const JsonValue& total) {
                     // The block gets three values in a fixed order: usable coins, log years and
                     // the total. The total stays an unmapped value, so it is checked as the text
                     // "300", and the same figure sent as a number would be recorded as a
                     // mismatch.
                     o.expect(usable.size() == 1 && text(usable[0].ravoCode) == "RC0001", "usable coins");
                     o.expect(years.size() == 1, "log years");
                     o.expect(text(total) == "300", "total as received");
                     o.done();
                 },
                 o.failure());
         }},
        {"GetUserSaveCardInfo", "/Api/MobileProduct530/GetUserSaveCardInfo", false, true,
         [](auto&) {
             // The password goes under PassWrod here, in that spelling, while ChangeUserSaveCard
             // below uses PassWord. Both are compared exactly, so neither can be changed to match
             // the other.
             return json{{"PassWrod", "123456"}, {"cardNo", "6222000011112222"}, {"TemplateID", "3"}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.getUserSaveCardInfo(
                 "123456", "6222000011112222",
                 [&o](const auto& records, const JsonValue& balance, const JsonValue& msg) {
                     o.expect(records.size() == 2 && text(records[0].opType) == "充值", "records");
                     // Balance and message are passed on as received. The balance must keep its
                     // two decimals, "880.00".
                     o.expect(text(balance) == "880.00" && text(msg) == "储值卡正常", "balance, message");
                     o.done();
                 },
                 o.failure());
         }},
        {"ChangeUserSaveCard", "/Api/MobileProduct530/ChangeUserSaveCard", false, false,
         [](auto&) {
             // Runs without a session, and accordingly expects neither a user nor a TemplateID,
             // unlike the card action that changes the password by template.
             return json{{"PassWord", "123456"}, {"cardNo", "6222000011112222"}, {"NewPassWord", "654321"}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.ChangeUserSaveCard(
                 "123456", "6222000011112222", "654321",
                 [&o](const auto& message) {
                     o.expect(message == "密码修改成功", "the reply's message");
                     o.done();
                 },
                 o.failure());
         }},
        {"GetUserScore", "/Api/MobileProduct530/GetUserScore", false, true,
         [](auto&) {
             return json{{"UserID", user()}, {"TemplateID", "3"}};
         },
         [](auto&, Net& n, Outcome& o) {
             // The names are crossed: the method SearchInvite asks for the score, and
             // GetUserScore, further down, checks an invitation. Go by the path when calling
             // either.
             n.SearchInvite(
                 user(),
                 [&o](const auto& years, const JsonValue& total) {
                     o.expect(years.size() == 1 && text(years[0].year) == "2015", "score years");
                     // The total is compared as a text, as the coins' total is.
                     o.expect(text(total) == "1280", "total as received");
                     o.done();
                 },
                 o.failure());
         }},

        // Login, registration, recovery.
        // "ChiVY4dj3DY=" is "ravo123" under the default business key.
        {"Login", "/Api/MobileUser450/Login", true, false,
         [](auto&) {
             // The password is passed in already encrypted and must arrive unchanged. An action
             // that encrypted it again would send a different text and fail here.
             return json{{"UserName", "ravo_demo"}, {"Password", "ChiVY4dj3DY="}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.loginWithLoginName(
                 "ravo_demo", "ChiVY4dj3DY=",
                 [&o] {
                     // The success block gets no argument: by the time it runs, the user and the
                     // token must already be stored in the shared client. The client keeps the
                     // password in the encrypted form that was sent.
                     const auto client = RVClient::shareInstance();
                     o.expect(client->UserID == "10086" && client->RavoToken && !client->RavoToken->empty(),
                              "session");
                     o.expect(client->password == "ChiVY4dj3DY=", "the password as sent");
                     o.done();
                 },
                 o.failure());
         }},
        {"UnionLogin", "/Api/MobileUser450/UnionLogin", true, false,
         [](auto&) {
             return json{{"UserCode", "qq_10086_usid"}, {"UnionLoginType", "4"}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.unionLoginWithUserCode(
                 "qq_10086_usid", "4",
                 [&o] {
                     const auto client = RVClient::shareInstance();
                     // A login through another service has no password to keep, so the client's
                     // must be absent, not merely empty.
                     o.expect(client->UserID == "10086" && !client->password, "session without a password");
                     o.done();
                 },
                 o.failure());
         }},
        {"GetIndexUser", "/Api/MobileUser500/GetIndexUser", true, true,
         [](auto&) {
             return json{{"UserID", user()}, {"RavoToken", token()}};
         },
         [](auto&, Net& n, Outcome& o) {
             // The sign-in may already have left a profile. Clearing it first makes sure that the
             // one checked below was put there by this call's reply.
             RVClient::shareInstance()->userInfo.reset();
             n.getUsersInfoWithUserId(
                 user(), token(),
                 [&o] {
                     const auto client = RVClient::shareInstance();
                     // The reply's figures are written to the client rather than handed to the
                     // block, so they are read back from there. The profile is tested for presence
                     // before its name is read.
                     o.expect(client->Mobile == "13800138000" && client->TemplateID == "3",
                              "session figures");
                     o.expect(client->UserCard == "6222000011112222", "user card");
                     o.expect(client->userInfo && client->userInfo->realName() == "张悦", "stored profile");
                     o.done();
                 },
                 o.failure());
         }},
        {"RegUser", "/Api/MobileUser450/RegUser", true, false,
         [](auto&) {
             // The empty first and fourth arguments leave no trace in the body. The last argument
             // arrives as OxStoreID.
             return json{{"Phone", "13912345678"}, {"Password", "secret1"}, {"OxStoreID", "INV01"}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.zhuceWithUserName(
                 "", "13912345678", "secret1", "", "INV01",
                 [&o] {
                     // The row starts without a session, so a user id here could only have been
                     // stored by the registration.
                     o.expect(!RVClient::shareInstance()->UserID, "registration signs nobody in");
                     o.done();
                 },
                 o.failure());
         }},
        {"SendMobileCheckCode", "/Api/MobileUser511/SendMobileCheckCode", true, false,
         [](auto&) {
             return json{{"Mobile", "13800138000"}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.getPassWithMobile(
                 "13800138000",
                 [&o](const auto& message) {
                     // The text contains the number from the request, which ties the message to
                     // this very call.
                     o.expect(message == "验证码已发送至13800138000", "the reply's MsgStr");
                     o.done();
                 },
                 o.failure());
         }},
        {"SendEmailForFindPassword", "/Api/MobileUser511/SendEmailForFindPassword", true, false,
         [](auto&) {
             return json{{"EmailAddress", "demo@ravo.example"}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.getPassWithEmailAddress(
                 "demo@ravo.example",
                 [&o](const std::string& message) {
                     // The message does not come out of the reply, so a change in the server's
                     // wording would not show here.
                     o.expect(message == "请求发送成功", "the fixed text");
                     o.done();
                 },
                 o.failure());
         }},
        {"CheckCodeAndChangePwd", "/Api/MobileUser511/CheckCodeAndChangePwd", true, false,
         [](auto&) {
             return json{{"CheckCode", "2468"}, {"NewPwd", "ravo789"}, {"Mobile", "13800138000"}};
         },
         [](auto&, Net& n, Outcome& o) {
             // The arguments are the code, the new password and the mobile number, all sent as
             // texts and without a session.
             n.getChangePassWordWithCheckCode(
                 "2468", "ravo789", "13800138000", [&o] { o.done(); }, o.failure());
         }},
        {"SearchInvite", "/Api/MobileProduct530/SearchInvite", false, false,
         [](auto&) {
             return json{{"InviteID", "8001"}};
         },
         [](auto&, Net& n, Outcome& o) {
             // This is the other half of the crossed names: GetUserScore sends an invitation id to
             // SearchInvite and reports success without a value.
             n.GetUserScore(
                 "8001", [&o] { o.done(); }, o.failure());
         }},

        // Product search and product pages.
        {"SearchProductByCondition", "/Api/MobileProduct520/SearchProductByCondition", false, false,
         [](auto&) {
             // The numbers of the call arrive as texts, 15 as "15" and so on. The empty subject,
             // keyword and date are sent as empty texts and not dropped, and the search content
             // keeps its single space. The last argument, "0", becomes StartCity.
             return json{{"StartCity", "0"},
                         {"SubjectCondition", ""},
                         {"Keyword", ""},
                         {"ProductTypeCondition", "0"},
                         {"SearchContent", " "},
                         {"GoDateCondition", ""},
                         {"ReqImageSize", {"340*308"}},
                         {"Count", "15"},
                         {"OrderBy", "1"},
                         {"PriceRangeID", "0"},
                         {"QueryType", "0"},
                         {"TravelClassID", "0"},
                         {"Days", "0"},
                         {"DayRangeID", "0"},
                         {"StartIndex", "1"}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.getproductListWithSubjectCondition(
                 "", 15, "", "0", " ", 1, 0, "", 0, 0, 0, 0, 1, {"340*308"}, "0",
                 [&o](const auto& rows) {
                     o.expect(rows.size() == 15 && rows[0].ID == "10001", "a page");
                     o.done();
                 },
                 o.failure());
         }},
        {"SearchProductByConditionKeepsStartCity", "/Api/MobileProduct520/SearchProductByCondition", false,
         false,
         [](auto&) {
             // Compared with the row above, the empty last argument leaves StartCity out
             // altogether, while the empty list of image sizes is still sent, as an empty list. Of
             // the optional values only the start city disappears when it is empty.
             return json{{"SubjectCondition", ""},  {"Keyword", ""},         {"ProductTypeCondition", "0"},
                         {"SearchContent", "三亚"}, {"GoDateCondition", ""}, {"ReqImageSize", json::array()},
                         {"Count", "10"},           {"OrderBy", "2"},        {"PriceRangeID", "0"},
                         {"QueryType", "2"},        {"TravelClassID", "0"},  {"Days", "0"},
                         {"DayRangeID", "0"},       {"StartIndex", "1"}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.getproductListWithSubjectCondition(
                 "", 10, "", "0", "三亚", 2, 0, "", 2, 0, 0, 0, 1, {}, "",
                 [&o](const auto& rows) {
                     // The query type is 2 here instead of 0, and the first id changes from 10001
                     // to 20001, so the row also shows that the search terms affect the result.
                     o.expect(!rows.empty() && rows[0].ID == "20001", "free tours");
                     o.done();
                 },
                 o.failure());
         }},
        {"GetExtendSearchList", "/Api/MobileProduct520/GetExtendSearchList", false, false,
         [](auto&) {
             // The empty search content is sent as an empty text. Leaving it out, as
             // getDestinationWithWidth does with its empty arguments, would fail.
             return json{{"TravelClassType", "238"}, {"SearchContent", ""}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.getSearchCityWithTravelClassType(
                 "238", "",
                 [&o](const auto& classes) {
                     o.expect(!classes.empty() && !classes[0].destinationDTO.empty(), "extension classes");
                     o.done();
                 },
                 o.failure());
         }},
        {"GetProductDetailByID", "/Api/MobileProduct501/GetProductDetailByID", true, true,
         [](auto&) {
             // The empty second argument adds no key. The newer detail call further down takes a
             // travel class in that place and sends it as RavoTravelClass.
             return json{{"ProductID", "10001"},
                         {"ProductPicWidth", "640"},
                         {"OtherPicWidth", "640"},
                         {"UserID", user()}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.getProductWithProductID(
                 "10001", "", "640", "640", user(),
                 [&o](const ProductDetail& detail) {
                     o.expect(detail.ProductID == "10001" && detail.ProductName == "歌诗达邮轮欧洲9晚10天",
                              "the product");
                     o.done();
                 },
                 o.failure());
         }},
        {"AddFavoriteProduct", "/Api/MobileUser450/AddFavoriteProduct", true, true,
         [](auto&) {
             return json{{"ProductID", "10002"}, {"UserID", user()}, {"RavoToken", token()}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.guanzhuWithProductID(
                 "10002", user(), token(), [&o] { o.done(); }, o.failure());
         }},
        {"DeleteFavoriteProduct", "/Api/MobileUser450/DeleteFavoriteProduct", true, true,
         [](auto&) {
             return json{{"ProductID", "10001"}, {"UserID", user()}, {"RavoToken", token()}};
         },
         [](auto&, Net& n, Outcome& o) {
             // Product 10001 is the first of the favourites that the GetFavoriteProducts row
             // receives, so this removes one the demo user has.
             n.cancelguanzhuWithProductID(
                 "10001", user(), token(), [&o] { o.done(); }, o.failure());
         }},
        {"GetTravelLines", "/Api/MobileProduct501/GetTravelLines", true, true,
         [](auto&) {
             return json{{"ProductID", "10001"}, {"UserID", user()}, {"RavoToken", token()}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.TravelLinesWithProductId(
                 "10001", user(), token(),
                 [&o](const TravelLine& line) {
                     // Only the form of the date is checked: ten characters, as in "2023-12-01".
                     // The special-sale rows pass such a date on as GoDate.
                     o.expect(!line.TravelLines.empty() && line.TravelLines[0].TravelLineDate.size() == 10,
                              "departures");
                     o.done();
                 },
                 o.failure());
         }},
        {"GetNeedToKnowOfBook", "/Api/MobileProduct501/GetNeedToKnowOfBook", true, false,
         [](auto&) {
             // Tclassid holds the text "1" here, whereas GetYouHuiInfo below sends a class name
             // under the same key.
             return json{{"ProductID", "10001"}, {"Tclassid", "1"}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.costWithProductID(
                 "10001", "1",
                 [&o](const auto& notes) {
                     o.expect(!notes.empty() && !notes[0].CostTitle.empty(), "booking notes");
                     o.done();
                 },
                 o.failure());
         }},
        {"GetExplanationOfCost", "/Api/MobileProduct501/GetExplanationOfCost", true, false,
         [](auto&) {
             return json{{"ProductID", "10001"}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.ExplanationOfCostWithProductID(
                 "10001",
                 [&o](const JsonValue& list) {
                     // The list reaches the block unmapped, so it is first tested for presence and
                     // for being an array before it is asked for its size.
                     o.expect(list && list->is_array() && !list->empty(), "the list as received");
                     o.done();
                 },
                 o.failure());
         }},
        {"GetYouHuiInfo", "/Api/MobileProduct501/GetYouHuiInfo", true, false,
         [](auto&) {
             // The product id travels as tripid, in small letters, and Tclassid carries the name
             // "跟团游". The action passes both on untouched.
             return json{{"tripid", "10001"}, {"Tclassid", "跟团游"}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.PreferentialWithtripid(
                 "10001", "跟团游",
                 [&o](const auto& rules) {
                     o.expect(!rules.empty() && !rules[0].preTagTop.empty(), "discount rules");
                     o.done();
                 },
                 o.failure());
         }},
        {"GetTalkBackList", "/Api/MobileProduct501/GetTalkBackList", true, true,
         [](auto&) {
             // The two sizes arrive as texts with six decimals, exactly as passed. The number 1136
             // or the text "1136" would fail, while StartIndex and Count must be numbers.
             return json{{"UserID", user()},
                         {"RavoToken", token()},
                         {"UserCommentImgHeight", "1136.000000"},
                         {"UserCommentImgWidth", "640.000000"},
                         {"ProductID", "10001"},
                         {"StartIndex", 1},
                         {"Count", 10}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.GetTalkBackListWithuserId(
                 user(), token(), 1, "10001", 10, "1136.000000", "640.000000",
                 [&o](const auto& reviews) {
                     o.expect(!reviews.empty() && !reviews[0].UserName.empty(), "reviews");
                     o.done();
                 },
                 o.failure());
         }},
        {"GetHotelInfo", "/Api/MobileProduct501/GetHotelInfo", true, false,
         [](auto&) {
             // Width is a number here but a text in GetFreeTrafficAndHotle, so the two cannot
             // share one way of writing it.
             return json{{"tripid", "20001"}, {"godate", "2023-12-01"}, {"Width", 320}};
         },
         [](auto&, Net& n, Outcome& o) {
             // DateType is never sent.
             n.getHotalWithTripId(
                 "20001", "2023-12-01", 320, 7,
                 [&o](const auto& hotels) {
                     o.expect(!hotels.empty() && hotels[0].Hname.has_value(), "hotels");
                     o.done();
                 },
                 o.failure());
         }},
        {"GetFlight", "/Api/MobileProduct501/GetFlight", true, false,
         [](auto&) {
             // The key is presonnum, in that spelling. A childnum of 0 is sent and not left out.
             return json{{"tripid", "20001"}, {"godate", "2023-12-01"}, {"presonnum", 1}, {"childnum", 0}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.GetFlightWithTripId(
                 "20001", "2023-12-01", 1, 0,
                 [&o](const auto& legs) {
                     o.expect(!legs.empty() && legs[0].TrafficNo.has_value(), "flight legs");
                     o.done();
                 },
                 o.failure());
         }},
        {"GetNeedToKnowOfVisa", "/Api/MobileProduct501/GetNeedToKnowOfVisa", true, false,
         [](auto&) {
             return json{{"ProductID", "10001"}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.visDetailProductID(
                 "10001",
                 [&o](const auto& notes) {
                     // The reply's single message is handed over as a list of one. Its wording is
                     // tested by one word it must contain, so the rest of the text may change.
                     o.expect(notes.size() == 1 && text(notes[0]).find("签证") != std::string::npos,
                              "the one Msg");
                     o.done();
                 },
                 o.failure());
         }},

        // Payment host.
        {"GetPayConfig", "/GetPayConfig", false, false,
         [](auto&) {
             // Token and time stamp are built anew here, after the reply, and must equal what the
             // call was given. The token's order code is empty, and no OutOrderCode key is
             // expected; the "0" passed as the last argument is not sent either.
             return json{{"IsOrvex", "true"},
                         {"PayType", "2"},
                         {"Token", payToken("2", "true", "")},
                         {"Timestamp", timestamp()}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.getPayInfos(
                 "true", "2", payToken("2", "true", ""), timestamp(), "0",
                 [&o] {
                     // The block gets nothing: the reply's settings are stored in the shared
                     // client's aliObj and wexinObj. Each object is tested for presence before its
                     // fields are read.
                     const auto client = RVClient::shareInstance();
                     o.expect(
                         client->aliObj && client->aliObj->PrivateKey && !client->aliObj->PrivateKey->empty(),
                         "Alipay");
                     o.expect(client->wexinObj && client->wexinObj->AppId.has_value(), "WeChat Pay");
                     o.done();
                 },
                 o.failure());
         }},
        {"GetAppPayData", "/GetAppPayData", false, false,
         [](auto&) {
             // Here the order code is sent and is also part of the token, so both have to be built
             // from the same "01700001". The empty argument before it adds no key.
             return json{{"IsOrvex", "false"},
                         {"PayType", "3"},
                         {"Token", payToken("3", "false", "01700001")},
                         {"Timestamp", timestamp()},
                         {"OutOrderCode", "01700001"}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.payUnionpay(
                 "false", "3", payToken("3", "false", "01700001"), timestamp(), "", "01700001",
                 [&o](const JsonValue& data) {
                     // The transaction number has no fixed value to compare with, so the row asks
                     // only for a text that is not empty. A number would be read as empty and
                     // recorded as a mismatch.
                     o.expect(!text(data).empty(), "the transaction number");
                     o.done();
                 },
                 o.failure());
         }},

        // Product detail of the new generation.
        {"GetProductDetailById", "/Api/MobileProduct530/GetProductDetailById", false, true,
         [](auto&) {
             // This is the same product as in the GetProductDetailByID row, through the new
             // generation: the path ends in ById, the class is sent along, and the block gets an
             // RVFTProductDetail.
             return json{{"ProductID", "10001"},
                         {"RavoTravelClass", "跟团游"},
                         {"ProductPicWidth", "1280"},
                         {"OtherPicWidth", "1280"},
                         {"UserID", user()}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.getProductWithProductID1(
                 "10001", "跟团游", "1280", "1280", user(),
                 [&o](const RVFTProductDetail& detail) {
                     o.expect(detail.ProductName == "歌诗达邮轮欧洲9晚10天", "the product");
                     o.done();
                 },
                 o.failure());
         }},
        {"GetGenTuanTrip", "/Api/MobileProduct530/GetGenTuanTrip", false, false,
         [](auto&) {
             return json{{"ProductID", "10001"}, {"ImageWH", "320*568"}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.getProductDateGenTuanTrip(
                 "10001", "320*568",
                 [&o](const auto& trips, const auto& days) {
                     // Trips and days come as two lists; the days are themselves grouped, so the
                     // first group must exist and hold something.
                     o.expect(!trips.empty() && !days.empty() && !days[0].empty(), "trips and their days");
                     o.done();
                 },
                 o.failure());
         }},
        {"GetFreeTrafficAndHotle", "/Api/MobileProduct530/GetFreeTrafficAndHotle", false, false,
         [](auto&) {
             // Today by the device's clock, whatever day the product departs.
             return json{{"ProductID", "20001"},
                         {"GoDate", sys::DateFormatter::format(sys::now(), "yyyy-MM-dd")},
                         {"Width", "480"}};
         },
         [](auto&, Net& n, Outcome& o) {
             // The call takes no date; the action adds GoDate by itself from the clock. The width
             // goes out as the text it is given.
             n.getProductZiYouTrip(
                 "20001", "480",
                 [&o](const auto& flights, const auto& hotels, const auto& other) {
                     // Flights arrive as a list of journeys, each with its own list of flights, so
                     // both levels are tested. The hotels come as a flat list and the third value
                     // may be absent in type, though not in this reply.
                     o.expect(!flights.empty() && !flights[0].empty(), "flights by journey");
                     o.expect(!hotels.empty(), "hotels");
                     o.expect(other.has_value(), "the extra item");
                     o.done();
                 },
                 o.failure());
         }},
        {"GetNotice", "/Api/MobileProduct530/GetNotice", false, false,
         [](auto&) {
             // The key is ProductId, with a small d, while most product rows use ProductID.
             return json{{"ProductId", "10001"}, {"ProductType", "跟团游"}};
         },
         [](auto&, Net& n, Outcome& o) {
             n.GetNoticeWithProductID(
                 "10001", "跟团游",
                 [&o](const JsonValue& list) {
                     o.expect(list && list->is_array() && !list->empty(), "the list as received");
                     o.done();
                 },
                 o.failure());
         }},

        // Special sale.
        {"GetTemaiProductDetail", "/Api/MobileProduct530/GetTemaiProductDetail", false, true,
         [](auto&) {
             return json{{"ProductID", "9001"},
                         {"ImageWidth", "320"},
                         {"ImageHeight", "504"},
                         {"UserID", user()},
                         {"RavoToken", token()}};
         },
         [](auto&, Net& n, Outcome& o) {
             // Width comes before height in the arguments, and both stay texts.
             n.getTemaiProductWithProductID(
                 "9001", "320", "504", user(), token(),
                 [&o](const auto& product) {
                     o.expect(product.RavoProductID == "9001", "the product");
                     o.done();
                 },
                 o.failure());
         }},
        {"GetTemaiCutNum", "/Api/MobileProduct530/GetTemaiCutNum", false, true,
         [](ActionTableTest& t) {
             // The date is asked of the server again here, after the action's reply, and must
             // match the one fetched for sending. That extra request goes to GetTravelLines, and
             // the list of received requests was copied before, so the count of one still holds.
             return json{{"GoDate", t.firstDeparture("9001")},
                         {"ProductID", "9001"},
                         {"UserID", user()},
                         {"RavoToken", token()}};
         },
         [](ActionTableTest& t, Net& n, Outcome& o) {
             // The argument is evaluated first, and firstDeparture waits for its own reply, so the
             // calendar request is over before the action starts.
             n.getTemaiCutNumWithGoDate(
                 t.firstDeparture("9001"), "9001", user(), token(),
                 [&o](const JsonValue& limits) {
                     o.expect(limits && (*limits)[0].contains("CutNum"), "the limits");
                     o.done();
                 },
                 o.failure());
         }},
        {"SubmitTemaiOrder", "/Api/MobileProduct530/SubmitTemaiOrder", false, true,
         [](ActionTableTest& t) {
             // The travellers arrive as a nested list of objects, not as a text holding JSON,
             // while the number to buy is a text. The start city "0" is sent as it is.
             return json{{"GoDate", t.firstDeparture("9001")},
                         {"ProductID", "9001"},
                         {"StartCity", "0"},
                         {"BuyNum", "2"},
                         {"ConnectName", "张悦"},
                         {"ConnectMobile", "13800138000"},
                         {"UserID", user()},
                         {"Tourist", saleTourists()},
                         {"RavoToken", token()}};
         },
         [](ActionTableTest& t, Net& n, Outcome& o) {
             n.submitTemaiOrderWithGoDate(
                 t.firstDeparture("9001"), "9001", "0", "2", saleTourists(), "张悦", "13800138000", user(),
                 token(),
                 [&o](const JsonValue& order) {
                     // The order's id is not known beforehand, so only the presence of its key is
                     // checked.
                     o.expect(order && order->contains("OrderId"), "the new order");
                     o.done();
                 },
                 o.failure());
         }},
    };
}

// Builds the table once, when GoogleTest registers its tests, which is before any fixture exists.
// The lambda names each test after its row, so one action can be run alone, for example as
// Actions/ActionTableTest.SendsItsKeysAndMapsTheReply/Login.
INSTANTIATE_TEST_SUITE_P(Actions, ActionTableTest, ::testing::ValuesIn(actionCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace ravo
