// Signing in against the fixture servers: the session, the stored profile and the stored login.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "account/SignOut.h"
#include "api/DesEncrypt.h"
#include "api/RVBusinessNetwork.h"
#include "api/RVClient.h"
#include "api/RVHttpResponse.h"
#include "api/RVLoginModel.h"
#include "api/RVUserInfo.h"
#include "foundation/Settings.h"
#include "support/app/AppTest.h"

namespace ravo {
namespace {

class LoginSessionTest : public test::AppTest {};

TEST_F(LoginSessionTest, LoginAndUserInfoFillTheSessionAndOneStoredProfile) {
    ASSERT_TRUE(signIn());
    const auto client = RVClient::shareInstance();
    EXPECT_EQ(client->UserID, kDemoUserID);
    EXPECT_TRUE(client->RavoToken && !client->RavoToken->empty());
    EXPECT_EQ(client->password, DesEncrypt::TripleDES(kDemoPassword, DesOperation::Encrypt,
                                                      Settings::current().desKeyBusiness));
    EXPECT_EQ(client->Mobile, "13800138000");
    EXPECT_EQ(client->UserCard, "6222000011112222");
    EXPECT_EQ(client->TemplateID, "3");
    EXPECT_TRUE(client->NoPay && client->NoEvaluate);
    ASSERT_TRUE(client->userInfo);
    EXPECT_EQ(client->userInfo->realName(), "张悦");
    EXPECT_EQ(client->userInfo->userLevel(), "金卡会员");

    // Another user signing in on the same device overwrites the one stored profile.
    ASSERT_TRUE(signIn("traveller_li", "li2015"));
    const auto rows = RVUserInfo::filter(std::nullopt, {}, 0, 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].userName(), "traveller_li");
}

// The stored login keeps its password in the keychain; after a restart the automatic login
// sends exactly the body of the first login.
TEST_F(LoginSessionTest, StoredLoginReplaysTheSameRequestAfterARestart) {
    ASSERT_TRUE(signIn());
    RVLoginModel::recordAccountLogin(kDemoUser, kDemoPassword);
    // The record is written after a background fetch: wait until a fetch sees it.
    ASSERT_TRUE(runUntil([&] {
        std::optional<std::optional<RVLoginModel>> seen;
        RVLoginModel::fetchFirst([&](std::optional<RVLoginModel> row) { seen = std::move(row); });
        runUntil([&] { return seen.has_value(); });
        return seen && *seen && (*seen)->isAutoLogin() == "1";
    }));
    restartApp();

    std::string storeBytes;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::ifstream in((home() / "Documents" / "RavoDB.sqlite").string() + suffix, std::ios::binary);
        storeBytes.append(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_EQ(storeBytes.find(kDemoPassword), std::string::npos);

    std::optional<RVLoginModel> stored;
    bool fetched = false;
    RVLoginModel::fetchFirst([&](std::optional<RVLoginModel> row) {
        stored = std::move(row);
        fetched = true;
    });
    ASSERT_TRUE(runUntil([&] { return fetched; }));
    ASSERT_TRUE(stored && stored->isAutoLogin() == "1");
    ASSERT_TRUE(signIn(*stored->loginName(), stored->password().value_or("")));

    const auto logins = server().requestsTo("/Api/MobileUser450/Login");
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(logins[0].params), nlohmann::json::parse(logins[1].params));
}

}  // namespace
// A reply that would write to the session or the store, come once the user it was sent for has
// signed out, writes nothing: only the failure block runs, with the dropped-reply code and no
// message.
TEST_F(LoginSessionTest, AReplyComeAfterItsUserSignedOutWritesNothing) {
    struct Outcome {
        bool succeeded = false;
        bool failed = false;
        std::optional<std::string> code;
        std::optional<std::string> message;
    };
    using Send = std::function<void(RVBusinessNetwork&, Outcome&)>;
    const auto failure = [](Outcome& o) {
        return [&o](const std::optional<std::string>& code, const std::optional<std::string>& message) {
            o.failed = true;
            o.code = code;
            o.message = message;
        };
    };
    const std::pair<const char*, Send> cases[] = {
        {"/Api/MobileUser500/GetIndexUser",
         [&](RVBusinessNetwork& n, Outcome& o) {
             const auto client = RVClient::shareInstance();
             n.getUsersInfoWithUserId(
                 kDemoUserID, client->RavoToken.value_or(""), [&o] { o.succeeded = true; }, failure(o));
         }},
        {"/Api/MobileUser500/ChangeUserInfo",
         [&](RVBusinessNetwork& n, Outcome& o) {
             n.updataUserInfoWithPictureName(
                 "jpg", "", "1990-01-01", "张三", "1", [&o](const nlohmann::json&) { o.succeeded = true; },
                 failure(o));
         }},
        // Last: the server does change the password.
        {"/Api/MobileUser450/ChangePassWord",
         [&](RVBusinessNetwork& n, Outcome& o) {
             n.ChangePassWordWithOldPassWord(
                 kDemoPassword, "ravo456", [&o] { o.succeeded = true; }, failure(o));
         }},
    };
    for (const auto& [action, send] : cases) {
        SCOPED_TRACE(action);
        ASSERT_TRUE(signIn());
        holdReply(action);
        RVBusinessNetwork network;
        network.isOldInterface = true;
        Outcome outcome;
        send(network, outcome);
        settleRequests();
        signOut();
        ASSERT_TRUE(releaseReply());
        ASSERT_TRUE(runUntil([&] { return outcome.failed || outcome.succeeded; }));
        settleRequests();
        EXPECT_FALSE(outcome.succeeded);
        EXPECT_EQ(outcome.code, kSignedOutReplyCode);
        EXPECT_EQ(outcome.message, std::nullopt);
        const auto client = RVClient::shareInstance();
        EXPECT_FALSE(client->isSignedIn());
        EXPECT_FALSE(client->userInfo);
        EXPECT_TRUE(RVUserInfo::filter(std::nullopt, {}, 0, 0).empty());
    }
}

}  // namespace ravo
