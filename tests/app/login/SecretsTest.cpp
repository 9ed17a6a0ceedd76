// What the login roads leave in the request log and in the store files.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LoginTest.h"
#include "account/RVLoginVC.h"
#include "account/RVLogonVC.h"
#include "api/DesEncrypt.h"
#include "api/RVClient.h"
#include "api/RVLoginModel.h"
#include "api/mmDAO.h"
#include "foundation/Settings.h"
#include "kit/Button.h"
#include "kit/NavigationController.h"
#include "kit/TextField.h"
#include "parts/RVBaseOfLoginTextField.h"
#include "sdk/SocialLogin.h"
#include "startup/RVAppDelegateService.h"
#include "support/UiDriver.h"

namespace ravo::test {
namespace {

// These values are searched for as plain substrings, so they must be texts that would not turn up
// in a log line by chance.
constexpr const char* kMobile = "13700000009";
constexpr const char* kPassword = "Zq9!reg-pass";
constexpr const char* kUsid = "usid-7f3a9c";

// Collects the tokens of each login on the way, so that one search at the end can cover all of
// them.
class SecretsTest : public LoginTest {
protected:
    static void type(const std::weak_ptr<kit::TextField>& weakField, const std::string& text) {
        auto field = weakField.lock();
        ASSERT_TRUE(field);
        field->setText("");
        ASSERT_TRUE(ui::tap(field));
        ASSERT_TRUE(ui::type(text));
    }

    void noteToken() {
        // The token is copied, because the shared client it belongs to is reset between logins. A
        // client without a token adds nothing, which the count of four at the end would reveal.
        if (const auto& token = RVClient::shareInstance()->RavoToken) tokens.push_back(*token);
    }

    static std::string storeBytes() {
        const auto store = mmDAO::applicationDocumentsDirectory() / "RavoDB.sqlite";
        std::string all;
        // SQLite can keep recent rows in the write-ahead log before they reach the main file, so
        // its side files are read as well. One that does not exist adds no bytes.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::ifstream file(store.string() + suffix, std::ios::binary);
            std::stringstream bytes;
            bytes << file.rdbuf();
            all += bytes.str();
        }
        return all;
    }

    std::vector<std::string> tokens;
};

// Runs registration, account login, social login and two automatic logins in one go, then searches
// the whole log and the store files for what they used. The searches come last because later
// logins write to both places again.
TEST_F(SecretsTest, NoPasswordCipherTokenOrSocialIdReachesTheLogOrTheStoreFiles) {
    // Registration.
    auto login = openGate(nullptr);
    ASSERT_TRUE(login);
    ASSERT_TRUE(ui::tapText("注册"));
    settleAll();
    auto logon = std::dynamic_pointer_cast<RVLogonVC>(topScreen());
    ASSERT_TRUE(logon);
    type(logon->txtUserName, kMobile);
    type(logon->txtPasswd, kPassword);
    type(logon->txtPasswdAgain, kPassword);
    ASSERT_TRUE(ui::tap(logon->btnLogon.lock()));
    ASSERT_TRUE(runUntil([&] { return topScreen() == login; }));
    settleAll();
    dismissAlerts();
    EXPECT_EQ(storeBytes().find(kPassword), std::string::npos);

    // Account login with what was registered.
    type(std::shared_ptr<kit::TextField>(login->LoginName.lock()), kMobile);
    type(login->loginPassWord, kPassword);
    ASSERT_TRUE(ui::tap(login->btnLogon.lock()));
    // User information appears on the client once the login has been answered, so the token is
    // read after this wait.
    ASSERT_TRUE(runUntil([&] { return RVClient::shareInstance()->userInfo.has_value(); }));
    settleAll();
    noteToken();

    // Social login.
    sdk::SocialLogin::control().data =
        std::vector<sdk::SocialResponse::Entry>{{"sina", {{"usid", kUsid}, {"accessToken", "at-1"}}}};
    auto social = openGate(nullptr);
    ASSERT_TRUE(social);
    ASSERT_TRUE(ui::tapText("新浪微博"));
    // A successful social login closes the gate, which makes the missing presentation the sign
    // that it is done.
    ASSERT_TRUE(runUntil([&] { return navigation->presentedViewController() == nullptr; }));
    settleAll();
    noteToken();

    // The automatic login replays the stored social login, then an account one.
    ASSERT_TRUE(runUntil([&] { return storedLogins()[0].userCode() == kUsid; }));
    EXPECT_EQ(storeBytes().find(kUsid), std::string::npos);
    // The first round replays the social login just stored; the second first records an account
    // login over it and replays that.
    for (const bool account : {false, true}) {
        if (account) RVLoginModel::recordAccountLogin(kMobile, kPassword);
        // The automatic login works from the stored row, so its social flag has to show the
        // expected kind, 1 or 0, before the replay begins.
        ASSERT_TRUE(runUntil([&] { return storedLogins()[0].isUninLogin() == (account ? "0" : "1"); }));
        // A new client has no user information; with the old one the wait below would end before
        // the automatic login had done anything.
        RVClient::resetSharedInstance();
        auto service = std::make_shared<RVAppDelegateService>();
        service->autoLogin();
        ASSERT_TRUE(runUntil([&] { return RVClient::shareInstance()->userInfo.has_value(); }));
        settleAll();
        noteToken();
    }
    // Two on each path: one login made by hand and one replayed by autoLogin.
    EXPECT_EQ(server().requestsTo("/Api/MobileUser450/UnionLogin").size(), 2u);
    EXPECT_EQ(server().requestsTo("/Api/MobileUser450/Login").size(), 2u);

    std::vector<std::string> secrets = {kPassword, kUsid};
    // The encrypted password is worked out with the business key from the settings, so its cipher
    // text is searched for like the plain one. A failed encryption gives an empty text, which the
    // check in the loop stops.
    secrets.push_back(
        DesEncrypt::TripleDES(kPassword, DesOperation::Encrypt, Settings::current().desKeyBusiness).value_or(""));
    // One token each from the account login, the social login and the two automatic ones.
    ASSERT_EQ(tokens.size(), 4u);
    secrets.insert(secrets.end(), tokens.begin(), tokens.end());
    const auto lines = logs().lines();
    ASSERT_FALSE(lines.empty());
    for (const auto& secret : secrets) {
        // An empty text is found at the start of any line, so it would make the search below
        // meaningless.
        ASSERT_FALSE(secret.empty());
        for (const auto& line : lines) EXPECT_EQ(line.text.find(secret), std::string::npos) << secret << " in " << line.text;
    }
    EXPECT_EQ(storeBytes().find(kPassword), std::string::npos);
    EXPECT_EQ(storeBytes().find(kUsid), std::string::npos);
}

}  // namespace
}  // namespace ravo::test
