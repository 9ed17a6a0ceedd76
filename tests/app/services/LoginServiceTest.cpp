// The login service: one shared instance, the password only in cipher text, the user record
// asked for with the session that the login just stored, and the invitation check in the new
// generation right after old-generation requests.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "api/RVClient.h"
#include "api/RVLoginService.h"
#include "app/services/ServiceTestSupport.h"
#include "crypto/DesCbc.h"
#include "foundation/Settings.h"
#include "support/app/AppTest.h"

namespace ravo {
namespace {

using nlohmann::json;
using test::Outcome;

class LoginServiceTest : public test::AppTest {
protected:
    // Returns once either block of the outcome has run, so a failed call ends the wait as well as
    // a successful one. ASSERT_TRUE leaves this helper alone when the wait fails, not the test
    // that called it.
    void finish(Outcome& outcome) {
        ASSERT_TRUE(runUntil([&] { return outcome.finished(); }));
    }
};

TEST_F(LoginServiceTest, SharedInstanceIsOneObjectApartFromOwnInstances) {
    const auto shared = RVLoginService::shareInstance();
    EXPECT_EQ(RVLoginService::shareInstance(), shared);
    // Pointers are compared by address, so this holds even if both services have equal contents.
    EXPECT_NE(std::make_shared<RVLoginService>(), shared);
}

// UsersInfoWithSuccessBlock gets no user or token from the test. It has to take both from the
// shared client, which is why the login must finish before the record is requested.
TEST_F(LoginServiceTest, LoginThenUserRecordWithTheStoredSession) {
    auto service = std::make_shared<RVLoginService>();
    Outcome login;
    service->loginWithLoginName(kDemoUser, kDemoPassword, login.done(), login.failure());
    finish(login);
    ASSERT_TRUE(*login.succeeded) << login.MS.value_or("");
    const auto client = RVClient::shareInstance();
    EXPECT_EQ(client->UserID, kDemoUserID);

    Outcome record;
    service->UsersInfoWithSuccessBlock(record.done(), record.failure());
    finish(record);
    EXPECT_TRUE(*record.succeeded) << record.MS.value_or("");

    const auto sent = server().requestsTo("/Api/MobileUser450/Login").at(0);
    const json loginKeys = json::parse(sent.params);
    EXPECT_EQ(loginKeys["UserName"], kDemoUser);
    // The expected text is computed with the business key in the current settings, so a changed
    // key needs no edit here, but a service that uses another key fails.
    EXPECT_EQ(loginKeys["Password"],
              crypto::desEncryptText(kDemoPassword, Settings::current().desKeyBusiness));
    // Searches the whole request body and not just the Password key, so the clear text is found
    // under another key too.
    EXPECT_EQ(sent.body.find(kDemoPassword), std::string::npos) << "the clear password was sent";

    const json recordKeys = json::parse(server().requestsTo("/Api/MobileUser500/GetIndexUser").at(0).params);
    EXPECT_EQ(recordKeys["UserID"], kDemoUserID);
    EXPECT_EQ(recordKeys["RavoToken"], client->RavoToken.value_or("<none>"));
}

TEST_F(LoginServiceTest, SamePasswordGivesTheSameCipherText) {
    auto service = RVLoginService::shareInstance();
    Outcome first;
    Outcome second;
    // Both logins start before either is awaited. Whether they succeed doesn't matter: finish
    // accepts a failure, and the test compares only what was sent.
    service->loginWithLoginName("someone", "secret", first.done(), first.failure());
    service->loginWithLoginName("someone", "secret", second.done(), second.failure());
    finish(first);
    finish(second);
    const auto sent = server().requestsTo("/Api/MobileUser450/Login");
    // Must stop the test on a wrong count, because the next line indexes both entries.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(json::parse(sent[0].params)["Password"], json::parse(sent[1].params)["Password"]);
}

TEST_F(LoginServiceTest, InvitationCheckTravelsNewAfterOldRequests) {
    auto service = std::make_shared<RVLoginService>();
    Outcome mobile;
    Outcome invitation;
    Outcome email;
    service->getPassWithMobile("13800000000", mobile.done(), mobile.failure());
    service->scoreforUser("88", invitation.done(), invitation.failure());
    service->PassWithEmailAddress("a@b.cn", email.done(), email.failure());
    // Only the last call is awaited, as the test looks at what was sent and not at the results.
    // The count of three below confirms that the earlier two went out as well.
    finish(email);
    const auto sent = server().requests();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].generation, "old");
    // With an old-generation request on each side, this shows that the generation is chosen for
    // each request and does not carry over from the one before or into the one after.
    EXPECT_EQ(sent[1].generation, "new");
    EXPECT_EQ(sent[2].generation, "old");
}

}  // namespace
}  // namespace ravo
