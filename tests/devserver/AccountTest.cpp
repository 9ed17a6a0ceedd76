// State the account area changes: sign-in, registration and recovery, favourites, history,
// travellers, cancellation and comments.
#include "DevServerFixture.h"
#include "crypto/Base64.h"
#include "crypto/DesCbc.h"
#include "gfx/Image.h"

namespace ravo::test {
namespace {

// Every test starts with the session s of the default login. Tests pass its user id and token
// along through signedIn, or leave them out where a refusal is expected.
class AccountTest : public DevServerFixture {
protected:
    // An empty token means that the login failed. The fatal assertion then keeps the test body
    // from running with an unusable session.
    void SetUp() override {
        DevServerFixture::SetUp();
        s = client().login();
        ASSERT_FALSE(s.token.empty());
    }
    // Takes the keys by value and adds the session to that copy, replacing a user id already
    // present under idKey. Given {} it starts from a null value, which becomes an object with the
    // first assignment. The key's name is a parameter because the favourites list calls it UserId.
    nlohmann::json signedIn(nlohmann::json keys, const char* idKey = "UserID") const {
        keys[idKey] = s.userId;
        keys["RavoToken"] = s.token;
        return keys;
    }
    Session s;
};

TEST_F(AccountTest, RegistrationRecoveryAndPasswordChangeDecideTheNextLogin) {
    EXPECT_TRUE(client()
                    .old("/Api/MobileUser450/RegUser", {{"Phone", "13711112222"}, {"Password", "first123"}})
                    .ok());
    EXPECT_FALSE(client()
                     .old("/Api/MobileUser450/RegUser", {{"Phone", "13711112222"}, {"Password", "again123"}})
                     .ok());
    // Logging in with the first password also shows that the refused second registration did not
    // overwrite it.
    const Session fresh = client().login("13711112222", "first123");
    ASSERT_FALSE(fresh.token.empty());
    EXPECT_NE(fresh.userId, s.userId);

    // Recovery needs no session: the phone number and the check code identify the account.
    const auto reset = client().old("/Api/MobileUser511/CheckCodeAndChangePwd",
                                    {{"CheckCode", devserver::DevServer::kCheckCode},
                                     {"NewPwd", "second123"},
                                     {"Mobile", "13711112222"}});
    EXPECT_EQ(reset.r["MsgCode"], "1000");
    // A refused login shows as an empty token, so the old password has stopped working by now.
    EXPECT_TRUE(client().login("13711112222", "first123").token.empty());
    const Session again = client().login("13711112222", "second123");
    ASSERT_FALSE(again.token.empty());

    // Unlike recovery, the change needs both a valid session and the current password, hence the
    // new login just before it.
    const auto changed = client().old("/Api/MobileUser450/ChangePassWord", {{"UserID", again.userId},
                                                                            {"RavoToken", again.token},
                                                                            {"OldPassWord", "second123"},
                                                                            {"NewPassWord", "third123"}});
    EXPECT_TRUE(changed.ok());
    EXPECT_FALSE(client().login("13711112222", "third123").token.empty());
    // Sessions stay apart: one user's token does not open another's records.
    EXPECT_FALSE(
        client()
            .old("/Api/MobileUser500/GetIndexUser", {{"UserID", s.userId}, {"RavoToken", again.token}})
            .ok());
}

TEST_F(AccountTest, UserRecordCarriesEverythingTheSessionNeeds) {
    const auto user = client().old("/Api/MobileUser500/GetIndexUser", signedIn({}));
    ASSERT_TRUE(user.ok());
    // These keys are expected inside UserInfo, while those of the second loop stand at the top of
    // the reply. Only their presence is checked, not their values.
    for (const char* key :
         {"Bday", "CanCommentCount", "HeadImg", "IsBindUserCard", "RealName", "Score", "Sex", "UserFrom",
          "UserLevel", "UserLevelNum", "UserName", "RavoAccount", "RavoMoney", "Mobile"}) {
        EXPECT_TRUE(user.r["UserInfo"].contains(key)) << key;
    }
    for (const char* key : {"UserCard", "TemplateID", "NoEvaluate", "NoPay"})
        EXPECT_TRUE(user.r.contains(key)) << key;
    // The counts arrive as texts, so they are compared with "9" and "3" and not with numbers.
    EXPECT_EQ(user.r["NoPay"], "9");
    EXPECT_EQ(user.r["NoEvaluate"], "3");
    // The profile photo lives on the image host.
    const std::string head = user.r["UserInfo"]["HeadImg"];
    // Fetching the photo from the image role shows that the link leads to a stored image and is
    // not just a text.
    EXPECT_EQ(client().send(devserver::Role::Images, "GET", targetOf(head)).status, 200);
}

TEST_F(AccountTest, FavouritesFollowAddAndDelete) {
    // Asks for the product detail on every call, so the flag reflects the server's state at that
    // moment. The lambda returns a copy, which outlives the temporary reply.
    auto flag = [&] {
        return client()
            .fresh("/Api/MobileProduct530/GetProductDetailById",
                   {{"ProductID", "10030"}, {"UserID", s.userId}})
            .d["IsFavoriteProductP"];
    };
    // Collects the ids in the order the server lists them, which lets the test check that a new
    // favourite comes first.
    auto ids = [&] {
        std::vector<std::string> out;
        const auto list = client().old(
            "/Api/MobileUser450/GetFavoriteProducts",
            signedIn({{"ReqImageSize", {"144*144"}}, {"StartIndex", 1}, {"Count", 20}}, "UserId"));
        for (const auto& row : list.r["ProductList"]) out.push_back(row["ProductID"]);
        return out;
    };
    EXPECT_EQ(flag(), "0");
    EXPECT_TRUE(
        client().old("/Api/MobileUser450/AddFavoriteProduct", signedIn({{"ProductID", "10030"}})).ok());
    // The detail page and the favourites list are separate actions, so both are checked to agree
    // after the same change.
    EXPECT_EQ(flag(), "1");
    EXPECT_EQ(ids().front(), "10030");
    EXPECT_TRUE(
        client().old("/Api/MobileUser450/DeleteFavoriteProduct", signedIn({{"ProductID", "10030"}})).ok());
    EXPECT_EQ(flag(), "0");
    // A special-sale favourite carries class "41" and its image groups.
    const auto list =
        client().old("/Api/MobileUser450/GetFavoriteProducts",
                     signedIn({{"ReqImageSize", {"144*144"}}, {"StartIndex", 1}, {"Count", 20}}, "UserId"));
    // The entry is looked up by id because its position in the list is not fixed here. The
    // assertion on end() has to come before the iterator is used.
    const auto sale = std::find_if(list.r["ProductList"].begin(), list.r["ProductList"].end(),
                                   [](const nlohmann::json& row) { return row["ProductID"] == "9001"; });
    ASSERT_NE(sale, list.r["ProductList"].end());
    EXPECT_EQ((*sale)["RavoTravelClassID"], "41");
    EXPECT_FALSE((*sale)["ImageUrls"][0]["ImageUrl"].empty());
    EXPECT_TRUE(
        client().old("/Api/MobileUser450/DeleteAllFavoriteProduct", signedIn({{"ProductID", "0"}})).ok());
    // The account had favourites before this test added one, such as 9001, so an empty list shows
    // that the deletion took them all.
    EXPECT_TRUE(ids().empty());
}

TEST_F(AccountTest, ViewedProductsLeadTheHistoryUntilCleared) {
    auto history = [&] {
        return client().fresh("/Api/MobileUser530/GetUserScanByUserID",
                              signedIn({{"OrderBy", 0}, {"Count", 10}, {"StartIndex", 1}}));
    };
    // The reply is not used: asking for a product's detail with a user id is what records the
    // view.
    client().fresh("/Api/MobileProduct530/GetProductDetailById",
                   {{"ProductID", "20005"}, {"UserID", s.userId}});
    const auto rows = history().d["ProductList"];
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0]["ID"], "20005");
    // The history gives the class as a readable name, whereas the favourites list gives a code
    // such as "41".
    EXPECT_EQ(rows[0]["RavoTravelClassID"], "自由行");
    EXPECT_TRUE(client().old("/Api/MobileUser450/DeleteScanRecords", signedIn({})).ok());
    EXPECT_TRUE(history().d["ProductList"].empty());
}

TEST_F(AccountTest, TravellersAreAddedUpdatedAndDeleted) {
    // One action serves all four operations, chosen by Type: 0 lists, 1 adds, 2 updates and 3
    // deletes.
    const std::string tourists = "/Api/MobileUser530/TouristUpdate";
    auto list = [&] { return client().fresh(tourists, signedIn({{"Type", 0}})).d; };
    // The account already has travellers, so the test compares with this count and not with a
    // fixed number.
    const std::size_t before = list().size();
    EXPECT_EQ(client()
                  .fresh(tourists, signedIn({{"Type", 1},
                                             {"UserName", "LI/SI"},
                                             {"UserPaper", "0"},
                                             {"UserPaperID", "E7654321"},
                                             {"UserSex", "1"},
                                             {"PersonType", "0"},
                                             {"UserNational", "中国"},
                                             {"IsChina", "0"},
                                             {"UserPaperUseTime", "2026-01-01"},
                                             {"UserBirthTime", "1990-05-01"},
                                             {"iD", "0"}}))
                  .mc(),
              "1000");
    auto travellers = list();
    ASSERT_EQ(travellers.size(), before + 1);
    // A new traveller is appended, so the last entry is the one just added.
    const nlohmann::json added = travellers.back();
    EXPECT_EQ(added["UserName"], "LI/SI");
    EXPECT_EQ(added["IsChina"], "0");
    // The birthday is kept as sent, apart from the document's validity.
    EXPECT_EQ(added["UserBirthTime"], "1990-05-01");
    // The server chooses the id: the request to add sent "0" as iD, and the reply names the real
    // one under Id. Updating and deleting both need it.
    const std::string id = added["Id"];
    client().fresh(
        tourists,
        signedIn({{"Type", 2}, {"UserName", "LI/SIER"}, {"UserSex", "1"}, {"PersonType", "0"}, {"iD", id}}));
    // The updated traveller is still the last entry, so the update changed it in place.
    EXPECT_EQ(list().back()["UserName"], "LI/SIER");
    client().fresh(tourists, signedIn({{"Type", 3}, {"UserSex", "0"}, {"PersonType", "3"}, {"iD", id}}));
    EXPECT_EQ(list().size(), before);
}

TEST_F(AccountTest, TravellersBelongToTheSession) {
    const std::string tourists = "/Api/MobileUser530/TouristUpdate";
    // Another user's id under this session's token, or no token at all, is refused.
    auto foreign = signedIn({{"Type", 0}});
    // Replaced after signedIn has filled it in, so the token stays that of the session while the
    // id belongs to somebody else.
    foreign["UserID"] = "10087";
    EXPECT_NE(client().fresh(tourists, foreign).mc(), "1000");
    EXPECT_NE(client().fresh(tourists, {{"Type", 0}, {"UserID", s.userId}}).mc(), "1000");
    // Tries to delete an existing traveller without a token. The count of 14 on the next line
    // confirms that nothing was removed.
    EXPECT_NE(client().fresh(tourists, {{"Type", 3}, {"iD", "501"}, {"UserID", s.userId}}).mc(), "1000");
    EXPECT_EQ(client().fresh(tourists, signedIn({{"Type", 0}})).d.size(), 14u);
}

TEST_F(AccountTest, CancellationAndCommentsChangeOrders) {
    // Only orders waiting for payment can be cancelled.
    EXPECT_FALSE(
        client()
            .old("/Api/MobileOrder450/CancelOrder", signedIn({{"OrderID", "700003"}, {"CancelReason", "B"}}))
            .ok());
    EXPECT_TRUE(
        client()
            .old("/Api/MobileOrder450/CancelOrder", signedIn({{"OrderID", "700001"}, {"CancelReason", "B"}}))
            .ok());
    // Reads the order again, so the cancellation is seen in the stored status and not only in the
    // reply.
    EXPECT_EQ(client()
                  .old("/Api/MobileOrder450/GetOrderDetailByID", signedIn({{"OrderID", "700001"}}))
                  .r["OrderStatus"],
              "已取消");

    // The photo must be a real JPEG, since the server refuses data that is not a picture. The raw
    // bytes are kept for comparison with what the image host serves.
    const std::string jpeg = *gfx::Image::blank(8, 8)->jpegData(0.5);
    const std::string photo = crypto::base64Encode(jpeg);
    // These 25 characters lie between the 20 and 200 that a comment may have.
    const std::string text = "酒店很棒，海景房视野开阔，早餐丰富，导游非常专业。";
    const auto commented = client().old(
        "/Api/MobileOrder450/CommentOrder",
        signedIn({{"OrderID", "700004"},
                  {"UsrComment", text},
                  {"UsrSatisfactionLevelStar", 4},
                  {"TrafficScore", 5},
                  {"LodgingScore", 5},
                  {"CustomerServiceScore", 5},
                  {"GuideScore", 4},
                  {"PictureFileList",
                   {{{"PictureName", "jpg"}, {"PictureStream", photo}, {"PictureRemark", "海景"}}}}}));
    ASSERT_TRUE(commented.ok());
    // A second comment is refused; the first shows in the comment page and the product's reviews.
    EXPECT_FALSE(client()
                     .old("/Api/MobileOrder450/CommentOrder",
                          signedIn({{"OrderID", "700004"}, {"PictureFileList", nlohmann::json::array()}}))
                     .ok());
    const auto info = client().old("/Api/MobileOrder450/GetCommentInfo", signedIn({{"OrderID", "700004"}}));
    EXPECT_EQ(info.r["UsrComment"], text);
    EXPECT_EQ(info.r["CommentImageList"][0]["ImageRemark"], "海景");
    const std::string photoUrl = info.r["CommentImageList"][0]["ImageUrl"];
    const auto served = client().send(devserver::Role::Images, "GET", targetOf(photoUrl));
    // The image host must return exactly the uploaded bytes, so decoding and storing may not alter
    // or encode them anew.
    EXPECT_EQ(served.body, jpeg);
    EXPECT_EQ(served.header("Content-Type"), "image/jpeg");
    const auto reviews = client().old("/Api/MobileProduct501/GetTalkBackList",
                                      {{"ProductID", "20001"}, {"StartIndex", 1}, {"Count", 20}});
    // The newest entry comes first in the product's list, and its photo has the same address as on
    // the comment page.
    EXPECT_EQ(reviews.r["TalkBacks"][0]["TalkBackContent"], text);
    EXPECT_EQ(reviews.r["TalkBacks"][0]["CommentImages"][0]["Url"], photoUrl);
}

// Each field goes in the JSON type its wire gives it (the scores and Sex as numbers, the paging of
// the order list too; the gift card's amount, ids and the sale's places as texts; lists as lists),
// in every action: another type is refused, whatever its value.
TEST_F(AccountTest, FieldsOfAnotherJsonTypeAreRefused) {
    // Thirty characters satisfy the length rule, so a refusal below can only come from a field's
    // type.
    const std::string text(30, 'a');
    // Each row has a single field of the wrong JSON type, with a value that would make sense in
    // the right one. The expected message names that field, which shows that the refusal has the
    // intended cause.
    const struct {
        const char* path;
        nlohmann::json params;
        const char* message;
    } old[] = {
        {"/Api/MobileOrder450/CommentOrder",
         signedIn({{"OrderID", "700014"}, {"UsrComment", text}, {"UsrSatisfactionLevelStar", "4"}}),
         "UsrSatisfactionLevelStar应为数字"},
        {"/Api/MobileOrder450/CommentOrder",
         signedIn({{"OrderID", "700014"},
                   {"UsrComment", text},
                   {"UsrSatisfactionLevelStar", 4},
                   {"GuideScore", "5"}}),
         "GuideScore应为数字"},
        {"/Api/MobileUser500/ChangeUserInfo", signedIn({{"Sex", "1"}}), "Sex应为数字"},
        {"/Api/MobileOrder450/GetV5OrderListByUserID",
         signedIn({{"ReqImageSize", {"144*144"}}, {"StartIndex", "1"}, {"Count", 20}}), "StartIndex应为数字"},
        {"/Api/MobileOrder450/PayOrderByGiftCard",
         {{"OrderID", "700002"}, {"OrderSonID", "0"}, {"GiftCardNO", "8800000001"}, {"PayAmt", 1.0}},
         "PayAmt应为文本"},
        {"/Api/MobileProduct501/GetTravelLines", {{"ProductID", 10001}}, "ProductID应为文本"},
        {"/Api/MobileOrder450/GetOrderDetailByID", signedIn({{"OrderID", 700002}}), "OrderID应为文本"},
        {"/Api/MobileProduct501/GetTalkBackList",
         {{"ProductID", "20001"}, {"StartIndex", "1"}},
         "StartIndex应为数字"},
        {"/Api/MobileUser450/Login", {{"UserName", "ravo_demo"}, {"PhoneType", 41}}, "PhoneType应为文本"},
    };
    for (const auto& c : old) {
        SCOPED_TRACE(c.message);
        const auto reply = client().old(c.path, c.params);
        EXPECT_FALSE(reply.ok());
        // These actions put the message in ErrorMessage.Message; the sale order further down
        // returns it as MS beside its code.
        EXPECT_EQ(reply.r["ErrorMessage"]["Message"], c.message);
    }
    // BuyNum is sent as the number 2 where the wire uses text, the reverse of the scores above.
    const auto sale = client().fresh("/Api/MobileProduct530/SubmitTemaiOrder",
                                     signedIn({{"ProductID", "9001"}, {"BuyNum", 2}, {"ConnectName", "张悦"}}));
    EXPECT_NE(sale.mc(), "1000");
    EXPECT_EQ(sale.r.value("MS", ""), "BuyNum应为文本");
    // A numeric product id or a traveller list of another kind places no order.
    for (const auto& [params, message] :
         {std::pair{signedIn({{"ProductID", 9001}, {"BuyNum", "2"}}), "ProductID应为文本"},
          std::pair{signedIn({{"ProductID", "9001"}, {"BuyNum", "2"}, {"Tourist", "张悦"}}),
                    "Tourist应为列表"}}) {
        // The first pair sends the product id as a number, the second a text in place of the
        // traveller list. The quantity is now correct, so it cannot cause the refusal.
        const auto refused = client().fresh("/Api/MobileProduct530/SubmitTemaiOrder", params);
        EXPECT_NE(refused.mc(), "1000");
        EXPECT_EQ(refused.r.value("MS", ""), message);
    }
    // Nothing was kept of the refused comments.
    EXPECT_EQ(client().old("/Api/MobileOrder450/GetOrderDetailByID", signedIn({{"OrderID", "700014"}})).r["CanComment"],
              "Y");
}

TEST_F(AccountTest, ACommentMustBeWhatTheFormAllows) {
    // A valid picture, used in the cases that test another limit, so that the picture itself is
    // not what gets refused.
    const std::string jpeg = crypto::base64Encode(*gfx::Image::blank(8, 8)->jpegData(0.5));
    const std::string text = "行程安排得当，酒店舒适干净，每天的景点都很有特色。";
    auto picture = [](const std::string& stream) {
        return nlohmann::json{{"PictureName", "jpg"}, {"PictureStream", stream}};
    };
    // One comment to submit, with its text and pictures, and the message its refusal must carry.
    struct Case {
        std::string text;
        nlohmann::json pictures;
        const char* message;
    };
    // Each limit is passed by the smallest step: 6 pictures against 5, 19 and 201 characters
    // against 20 and 200, and 2097153 bytes against 2097152. The oversized data is no picture
    // either, so the size has to be checked before the content. The first case has the opening and
    // closing marks of a JPEG with plain text between them, so looking for the marks alone is not
    // enough.
    const std::vector<Case> cases = {
        {text, {picture(crypto::base64Encode("\xff\xd8 not a picture \xff\xd9"))}, "图片数据错误"},
        {text, {picture("%%%")}, "图片数据错误"},
        {text,
         nlohmann::json::array(
             {picture(jpeg), picture(jpeg), picture(jpeg), picture(jpeg), picture(jpeg), picture(jpeg)}),
         "最多上传5张图片"},
        {text, {picture(crypto::base64Encode(std::string(2 * 1024 * 1024 + 1, 'x')))}, "图片不能超过2M"},
        {std::string(19, 'a'), {picture(jpeg)}, "点评内容不能少于20字"},
        {std::string(201, 'a'), {picture(jpeg)}, "点评内容不能超过200字"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The same order is used in every round, which works only because a refused comment leaves
        // the order open for another.
        const auto reply =
            client().old("/Api/MobileOrder450/CommentOrder", signedIn({{"OrderID", "700014"},
                                                                       {"UsrComment", c.text},
                                                                       {"UsrSatisfactionLevelStar", 4},
                                                                       {"PictureFileList", c.pictures}}));
        EXPECT_FALSE(reply.ok());
        EXPECT_EQ(reply.r["ErrorMessage"]["Message"], c.message);
    }
    // Nothing of the refused comments was kept: the order can still be commented.
    EXPECT_TRUE(client()
                    .old("/Api/MobileOrder450/CommentOrder", signedIn({{"OrderID", "700014"},
                                                                       {"UsrComment", text},
                                                                       {"UsrSatisfactionLevelStar", 4},
                                                                       {"PictureFileList", {picture(jpeg)}}}))
                    .ok());
}

TEST_F(AccountTest, ABodyBeyondEightMegabytesIsRefusedAndTheServerGoesOn) {
    // The body is 8388609 bytes, one more than 8 * 1024 * 1024. It consists of spaces and carries
    // no session, so the size alone has to decide.
    const auto refused = client().send(devserver::Role::Business, "POST", "/Api/MobileOrder450/CommentOrder",
                                       {{"Content-Type", "application/json; charset=UTF-8"}},
                                       std::string(8 * 1024 * 1024 + 1, ' '));
    EXPECT_EQ(refused.status, 413);
    // An ordinary request straight afterwards shows that the server still answers after refusing
    // the large one.
    EXPECT_TRUE(client()
                    .old("/Api/MobileOrder450/GetV5OrderListByUserID",
                         signedIn({{"ReqImageSize", {"250*250"}}, {"ListCondition", 100}}))
                    .ok());
}

TEST_F(AccountTest, TheStoredCommentNamesItsPhotosOnTheImageHost) {
    const auto info = client().old("/Api/MobileOrder450/GetCommentInfo", signedIn({{"OrderID", "700016"}}));
    ASSERT_TRUE(info.ok());
    const auto& photos = info.r["CommentImageList"];
    ASSERT_EQ(photos.size(), 2u);
    EXPECT_EQ(client()
                  .send(devserver::Role::Images, "GET", targetOf(photos[0]["ImageUrl"].get<std::string>()))
                  .status,
              200);
    // A photo without a remark has no such key at all, so a reader must test for it before using
    // it.
    EXPECT_FALSE(photos[1].contains("ImageRemark"));
    // Scores come back as texts although they are sent as numbers, and a score that was not given
    // is left out of the reply.
    EXPECT_EQ(info.r["TrafficScore"], "5");
    EXPECT_FALSE(info.r.contains("LodgingScore"));
}

}  // namespace
}  // namespace ravo::test
