#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "StoreFixture.h"
#include "api/KeychainStorage.h"
#include "api/RVLoginModel.h"
#include "foundation/Settings.h"
#include "store/Database.h"

namespace ravo {
namespace {

struct Record {
    std::optional<std::string> loginName, password, isUninLogin, isAutoLogin, userID;
    bool operator==(const Record&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Record& r) {
    auto text = [](const std::optional<std::string>& v) {
        return v ? "\"" + *v + "\"" : std::string("none");
    };
    return os << "{" << text(r.loginName) << ", " << text(r.password) << ", " << text(r.isUninLogin) << ", "
              << text(r.isAutoLogin) << ", " << text(r.userID) << "}";
}

class LoginRecordTest : public test::StoreFixture {
protected:
    // The first stored login as it reads in the main context.
    static std::optional<Record> current() {
        const auto rows = RVLoginModel::filter(std::nullopt, {"loginName"}, 0, 1);
        if (rows.empty()) return std::nullopt;
        const auto& row = rows.front();
        return Record{row.loginName(), row.password(), row.isUninLogin(), row.isAutoLogin(), row.userID()};
    }
    // The writers report to nobody: wait until the record reads as expected.
    std::optional<Record> waitFor(const Record& expected) {
        runUntil([&] { return current() == expected; });
        return current();
    }
    // Waits until the writer has put the last save on disk.
    void settle() {
        runUntilIdle();
        relaunch();
    }
    std::string filesText() {
        std::string all;
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::ifstream in(storeFile().string() + suffix, std::ios::binary);
            all.append(std::istreambuf_iterator<char>(in), {});
        }
        return all;
    }
};

TEST_F(LoginRecordTest, EachEventWritesItsFields) {
    RVClient::shareInstance()->UserID = "10086";
    const std::vector<std::pair<std::function<void()>, Record>> steps = {
        {[] { RVLoginModel::recordAccountLogin("ravo_demo", "ravo123"); },
         {"ravo_demo", "ravo123", "0", "1", "10086"}},
        // A sign-out keeps the account name and forgets the password.
        {[] { RVLoginModel::recordSignOut(); }, {"ravo_demo", "", "0", "0", "10086"}},
        {[] { RVLoginModel::recordPasswordChange("ravo456"); }, {"ravo_demo", "ravo456", "0", "1", "10086"}},
        {[] { RVLoginModel::recordPasswordReset("13800138000", "ravo789"); },
         {"13800138000", "ravo789", "0", "1", "10086"}},
        {[] { RVLoginModel::recordRegistration("13912345678", "secret1"); },
         {"13912345678", "secret1", "0", "1", "10086"}},
        {[] {
             RVClient::shareInstance()->UserID = "10087";
             RVLoginModel::recordSocialLogin("wx_10087_usid");
         },
         // The user id is the keychain item's credential; the row names nobody.
         {"", "wx_10087_usid", "1", "1", "10087"}},
    };
    for (const auto& [write, expected] : steps) {
        write();
        EXPECT_EQ(waitFor(expected), expected);
    }
    EXPECT_EQ(RVLoginModel::filter(std::nullopt, {}, 0, 0).size(), 1u);
}

// A sign-out asked right after a login (its reply and the user's tap in one turn) stands, on disk too.
TEST_F(LoginRecordTest, BackToBackEventsLandInTheOrderTheyCame) {
    RVClient::shareInstance()->UserID = "10086";
    for (int round = 0; round < 10; ++round) {
        RVLoginModel::recordSocialLogin("wx_10086_usid");
        RVLoginModel::recordSignOut();
        RVLoginModel::recordAccountLogin("ravo_demo", "ravo123");
        RVLoginModel::recordSignOut();
        settle();
        ASSERT_EQ(current(), (Record{"ravo_demo", "", "0", "0", "10086"})) << "round " << round;
    }
}

// The password lives in the keychain: the store file holds "" in its place, and a new launch
// reads it back from the keychain.
TEST_F(LoginRecordTest, PasswordNeverReachesTheStoreFile) {
    RVClient::shareInstance()->UserID = "10086";
    RVLoginModel::recordAccountLogin("ravo_demo", "Pw-7391");
    waitFor({"ravo_demo", "Pw-7391", "0", "1", "10086"});
    settle();
    EXPECT_EQ(filesText().find("Pw-7391"), std::string::npos);
    EXPECT_NE(filesText().find("ravo_demo"), std::string::npos);
    EXPECT_EQ(current()->password, "Pw-7391");
}

TEST_F(LoginRecordTest, PasswordLeftInTheFileByAnOlderVersionMovesToTheKeychain) {
    RVClient::shareInstance()->UserID = "10086";
    RVLoginModel::recordAccountLogin("ravo_demo", "");
    waitFor({"ravo_demo", "", "0", "1", "10086"});
    settle();
    mmDAO::resetInstance();
    {
        auto db = store::Database::open(storeFile());
        ASSERT_TRUE(db);
        ASSERT_FALSE(db->exec("UPDATE RVLoginModel SET password = 'Old-4242'"));
    }
    relaunch();
    EXPECT_EQ(current()->password, "Old-4242");
    settle();
    EXPECT_EQ(filesText().find("Old-4242"), std::string::npos);
    EXPECT_EQ(KeychainStorage::load(Settings::current().loginKeychainService), "Old-4242");
    EXPECT_EQ(current()->password, "Old-4242");
}

// A social login's user id is replayed alone by the automatic login: a credential, kept in the
// keychain like a password. A row of an older version that holds it as its name hands it over.
TEST_F(LoginRecordTest, TheSocialUserIdNeverReachesTheStoreFile) {
    RVClient::shareInstance()->UserID = "10087";
    RVLoginModel::recordSocialLogin("qq_usid_5150");
    waitFor({"", "qq_usid_5150", "1", "1", "10087"});
    settle();
    EXPECT_EQ(filesText().find("qq_usid_5150"), std::string::npos);
    EXPECT_EQ(RVLoginModel::filter(std::nullopt, {}, 0, 0).front().userCode(), "qq_usid_5150");

    mmDAO::resetInstance();
    {
        auto db = store::Database::open(storeFile());
        ASSERT_TRUE(db);
        ASSERT_FALSE(db->exec("UPDATE RVLoginModel SET loginName = 'sina_usid_old'"));
    }
    relaunch();
    EXPECT_EQ(RVLoginModel::filter(std::nullopt, {}, 0, 0).front().userCode(), "sina_usid_old");
    settle();
    EXPECT_EQ(filesText().find("sina_usid_old"), std::string::npos);
    EXPECT_EQ(KeychainStorage::load(Settings::current().loginKeychainService), "sina_usid_old");
    // An account row is no social login, whatever its name.
    RVLoginModel::recordAccountLogin("ravo_demo", "Pw-1");
    waitFor({"ravo_demo", "Pw-1", "0", "1", "10087"});
    EXPECT_FALSE(RVLoginModel::filter(std::nullopt, {}, 0, 0).front().userCode());
}

}  // namespace
}  // namespace ravo
