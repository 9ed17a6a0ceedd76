#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "support/PlatformTest.h"
#include "sys/AppDirectories.h"
#include "sys/FileManager.h"
#include "sys/Keychain.h"
#include "sys/KeyedArchiver.h"
#include "sys/SecretServiceStore.h"
#include "sys/UserDefaults.h"

namespace {

namespace fs = std::filesystem;
using ravo::test::PlatformTest;
using sys::Keychain;
using sys::KeychainStatus;
using LockState = sys::LockableKeychainStore::LockState;
using sys::LogStream;
using sys::UserDefaults;

class UserDefaultsTest : public PlatformTest {};

TEST_F(UserDefaultsTest, ValuesSurviveARestartOnTheSameHome) {
    {
        UserDefaults& defaults = UserDefaults::standard();
        EXPECT_TRUE(defaults.stringArrayForKey("searchCacheData").empty());
        EXPECT_FALSE(defaults.boolForKey("vurevEverLaunched"));
        defaults.setStringArray("searchCacheData", {"上海", "三亚", ""});
        defaults.setBool("vurevEverLaunched", true);
        defaults.setBool("vurevFirstLaunch", false);
        EXPECT_TRUE(defaults.synchronize());
    }
    UserDefaults::resetStandard();
    UserDefaults& again = UserDefaults::standard();
    EXPECT_EQ(again.stringArrayForKey("searchCacheData"), (std::vector<std::string>{"上海", "三亚", ""}));
    EXPECT_TRUE(again.boolForKey("vurevEverLaunched"));
    EXPECT_TRUE(again.hasKey("vurevFirstLaunch"));
    EXPECT_FALSE(again.boolForKey("vurevFirstLaunch"));
    again.removeObjectForKey("vurevEverLaunched");
    EXPECT_FALSE(UserDefaults(again.file()).hasKey("vurevEverLaunched"));
}

TEST_F(UserDefaultsTest, EachHomeHasItsOwnDefaults) {
    UserDefaults::standard().setBool("vurevEverLaunched", true);
    sys::AppDirectories::setHome(tempDir() / "other");
    EXPECT_FALSE(UserDefaults::standard().boolForKey("vurevEverLaunched"));
    sys::AppDirectories::setHome(home());
    EXPECT_TRUE(UserDefaults::standard().boolForKey("vurevEverLaunched"));
}

TEST_F(UserDefaultsTest, ValuesOfAnotherTypeReadAsEmpty) {
    fs::path file = tempDir() / "typed.json";
    sys::FileManager::writeAtomically(file, R"({"list": ["a", 1], "flag": "YES", "count": 2, "text": "x"})");
    UserDefaults defaults(file);
    EXPECT_TRUE(defaults.stringArrayForKey("list").empty());
    EXPECT_TRUE(defaults.stringArrayForKey("text").empty());
    EXPECT_FALSE(defaults.boolForKey("flag"));
    EXPECT_TRUE(defaults.boolForKey("count"));
}

TEST_F(UserDefaultsTest, CorruptFileReadsEmptyIsLoggedAndReplaced) {
    for (std::string content : {std::string("{\"searchCacheData\": [\"上"), std::string("[1,2]"),
                                std::string("\xff\xfe garbage", 10)}) {
        fs::path file = tempDir() / "corrupt.json";
        sys::FileManager::writeAtomically(file, content);
        logs().clear();
        UserDefaults defaults(file);
        EXPECT_TRUE(defaults.stringArrayForKey("searchCacheData").empty());
        EXPECT_TRUE(logs().contains(LogStream::System, "unreadable"));
        defaults.setStringArray("searchCacheData", {"北京"});
        EXPECT_EQ(UserDefaults(file).stringArrayForKey("searchCacheData"),
                  (std::vector<std::string>{"北京"}));
    }
}

class KeychainTest : public PlatformTest {
protected:
    sys::KeychainQuery query{"com.example.ravo.deviceid", "com.example.ravo.deviceid"};
};

// The item rules, in files and (where one answers on the session bus: the "keyring" CTest test
// starts a private bus and keyring) in the Secret Service.
class KeychainBackendTest : public KeychainTest, public testing::WithParamInterface<sys::KeychainBackend> {
protected:
    void SetUp() override {
        KeychainTest::SetUp();
        if (GetParam() == sys::KeychainBackend::SecretService &&
            sys::SecretServiceStore::presence() == sys::SecretServiceStore::Presence::None)
            GTEST_SKIP() << "no Secret Service answers on the session bus (the CTest test "
                            "sys_keychain_secret_service provides one)";
        Keychain::setBackend(GetParam());
        query.account += "." + std::to_string(::getpid());  // the keyring may outlive the test
        Keychain::remove(query);
    }
    void TearDown() override {
        Keychain::setBackend(sys::KeychainBackend::Files);
        KeychainTest::TearDown();
    }
};

TEST_P(KeychainBackendTest, AddCopyDeleteFollowTheItemRules) {
    EXPECT_EQ(Keychain::backend(), GetParam());
    EXPECT_FALSE(Keychain::copyData(query));
    EXPECT_EQ(Keychain::remove(query), KeychainStatus::ItemNotFound);
    EXPECT_EQ(Keychain::add(query, std::string("\0bytes\n", 7)), KeychainStatus::Success);
    EXPECT_EQ(Keychain::add(query, "other"), KeychainStatus::DuplicateItem);
    EXPECT_EQ(Keychain::copyData(query), std::string("\0bytes\n", 7));
    sys::KeychainQuery otherAccount{query.service, "someone"};
    EXPECT_FALSE(Keychain::copyData(otherAccount));
    Keychain::saveText(query, "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    EXPECT_EQ(Keychain::loadText(query), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    EXPECT_EQ(Keychain::remove(query), KeychainStatus::Success);
    EXPECT_FALSE(Keychain::copyData(query));
    EXPECT_EQ(Keychain::add({std::string(101, 's'), "a"}, "x"), KeychainStatus::BadParameter);
}

INSTANTIATE_TEST_SUITE_P(Stores, KeychainBackendTest,
                         testing::Values(sys::KeychainBackend::Files, sys::KeychainBackend::SecretService),
                         [](const auto& info) {
                             return info.param == sys::KeychainBackend::Files ? "Files" : "SecretService";
                         });

// With the session's keyring locked (the CTest tests sys_keychain_locked_keyring* lock one), the
// keychain asks for the unlock in the background. While nobody answers the prompt (on the virtual
// display) a saved login waits in memory, readable by this process, not in files; when the prompt
// is dismissed (it cannot be shown without a display) the login goes to files, said once.
class LockedKeyringKeychainTest : public KeychainTest {
protected:
    void SetUp() override {
        KeychainTest::SetUp();
        if (sys::SecretServiceStore::presence() == sys::SecretServiceStore::Presence::None)
            GTEST_SKIP() << "no Secret Service answers on the session bus (the CTest tests "
                            "sys_keychain_locked_keyring* provide a locked keyring)";
        const char* harness = std::getenv("RAVO_KEYRING_LOCK");
        const bool lockedByHarness = harness && std::string(harness) == "yes";
        // A busy bus may leave the question unanswered, which is waited for as a lock is.
        if (sys::SecretServiceStore().lockState() == LockState::Unlocked) {
            ASSERT_FALSE(lockedByHarness) << "the keyring with_keyring.sh locked reads as unlocked";
            GTEST_SKIP() << "the session's keyring is not locked";
        }
        Keychain::setBackend(sys::KeychainBackend::SecretService);
        ASSERT_EQ(Keychain::backend(), sys::KeychainBackend::SecretService);
    }
    bool inFiles() const {
        const fs::path folder = home() / "Keychain";
        return fs::exists(folder) && !fs::is_empty(folder);
    }
    static bool displayed() {
        const char* display = std::getenv("DISPLAY");
        return display && *display;
    }
};

TEST_F(LockedKeyringKeychainTest, WhileTheUnlockIsUnansweredTheLoginWaitsInMemory) {
    if (!displayed()) GTEST_SKIP() << "without a display the keyring's prompt is dismissed at once";
    Keychain::saveText(query, "Zq9!reg-pass");
    EXPECT_EQ(Keychain::loadText(query), "Zq9!reg-pass");
    EXPECT_FALSE(inFiles());
    EXPECT_NE(sys::SecretServiceStore().lockState(), LockState::Unlocked);
    EXPECT_FALSE(logs().contains(LogStream::System, "unlock was dismissed"));
}

TEST_F(LockedKeyringKeychainTest, ADismissedUnlockSendsTheLoginToFiles) {
    if (displayed()) GTEST_SKIP() << "with a display the keyring's prompt waits for an answer";
    Keychain::saveText(query, "Zq9!reg-pass");
    ASSERT_TRUE(runUntil([&] { return inFiles(); }));
    EXPECT_EQ(Keychain::loadText(query), "Zq9!reg-pass");
    std::size_t told = 0;
    for (const auto& line : logs().lines()) {
        told += line.text.find("unlock was dismissed") != std::string::npos;
        EXPECT_EQ(line.text.find("Zq9!reg-pass"), std::string::npos) << line.text;
    }
    EXPECT_EQ(told, 1u);
}

// With the session's keyring hung (the CTest test sys_keychain_hung_keyring stops one), what a
// launch asks of the keychain (the stored login, the device id at each request) waits for it a
// few seconds in all, not the bus's 25 s per question: a hung keyring is still a Secret Service,
// found so when asked whether one is there and, left unanswered, not asked again on the caller's
// thread (which would log that it gave no answer); the device id made meanwhile waits in memory.
// The bound is of real time because the keychain's wait is: one wait of 3 s, with room for a
// loaded machine.
TEST_F(KeychainTest, AHungKeyringHoldsALaunchAFewSecondsAtMost) {
    const char* harness = std::getenv("RAVO_KEYRING_HANG");
    if (!harness || std::string(harness) != "yes")
        GTEST_SKIP()
            << "the session's keyring is not hung (the CTest test sys_keychain_hung_keyring hangs one)";
    Keychain::setBackend(sys::KeychainBackend::Automatic);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Keychain::loadText({"com.example.ravo.login", "com.example.ravo.login"}));
    for (int request = 0; request < 5; ++request) {
        if (Keychain::loadText(query)) continue;
        Keychain::saveStandInText(query, "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    }
    EXPECT_EQ(Keychain::loadText(query), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
    EXPECT_FALSE(logs().contains(LogStream::System, "no answer within"));
    EXPECT_EQ(Keychain::backend(), sys::KeychainBackend::SecretService);
    EXPECT_TRUE(!fs::exists(home() / "Keychain") || fs::is_empty(home() / "Keychain"));
}

TEST_F(KeychainTest, SavedTextSurvivesARestartInAPrivateFile) {
    Keychain::saveText(query, "6F9619FF-8B86-D011-B42D-00C04FC964FF");
    Keychain::saveText(query, "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");  // save replaces
    EXPECT_EQ(Keychain::loadText(query), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    int files = 0;
    for (const auto& entry : fs::directory_iterator(home() / "Keychain")) {
        ++files;
        struct stat info {};
        ASSERT_EQ(::stat(entry.path().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << entry.path();
        // Names and value as they are: the mode is the only protection, and nothing pretends more.
        const std::string content = *sys::FileManager::readFile(entry.path());
        for (const std::string& part :
             {query.service, sys::KeyedArchiver::archiveText("E621E1F8-C36C-495A-93FC-0C247A3E6E5F")}) {
            EXPECT_NE(content.find(part), std::string::npos) << part;
        }
    }
    EXPECT_EQ(files, 1);
}

TEST_F(KeychainTest, UnreadableValueIsLoggedAndReadsNone) {
    ASSERT_EQ(Keychain::add(query, "not an archive"), KeychainStatus::Success);
    EXPECT_FALSE(Keychain::loadText(query));
    EXPECT_TRUE(logs().contains(LogStream::System, "Unarchive of com.example.ravo.deviceid failed: "));
    // A planted empty text is a value like any other.
    Keychain::saveText(query, "");
    EXPECT_EQ(Keychain::loadText(query), "");
}

TEST_F(KeychainTest, CorruptItemFileReadsAbsentAndIsReplaced) {
    Keychain::saveText(query, "id");
    fs::path file = fs::directory_iterator(home() / "Keychain")->path();
    sys::FileManager::writeAtomically(file, "ravo-keychain-item 2\nclass 4\ngenp\nservice 99\nzz\n");
    EXPECT_FALSE(Keychain::loadText(query));
    EXPECT_TRUE(logs().contains(LogStream::System, "damaged item"));
    EXPECT_EQ(Keychain::add(query, sys::KeyedArchiver::archiveText("new")), KeychainStatus::Success);
    EXPECT_EQ(Keychain::loadText(query), "new");
}

TEST_F(KeychainTest, FailedWritesLeaveTheOldStateAndSaveReportsNothing) {
    Keychain::saveText(query, "kept");
    Keychain::setFailWrites(true);
    Keychain::saveText(query, "lost");
    EXPECT_EQ(Keychain::add({"other", "other"}, "x"), KeychainStatus::WriteFailed);
    EXPECT_EQ(Keychain::loadText(query), "kept");
    Keychain::setFailWrites(false);
    Keychain::saveText(query, "new");
    EXPECT_EQ(Keychain::loadText(query), "new");
}

TEST(KeyedArchiverTest, RoundTripsAnyTextAndRejectsDamagedData) {
    for (std::string text : {std::string(), std::string("设备"), std::string("\0\xff", 2)}) {
        std::string reason;
        EXPECT_EQ(sys::KeyedArchiver::unarchiveText(sys::KeyedArchiver::archiveText(text), reason), text);
    }
    std::string archived = sys::KeyedArchiver::archiveText("abc");
    for (std::string bad :
         {std::string(), std::string("abc"), archived.substr(0, archived.size() - 1), archived + "x"}) {
        std::string reason;
        EXPECT_FALSE(sys::KeyedArchiver::unarchiveText(bad, reason));
        EXPECT_FALSE(reason.empty());
    }
}

}  // namespace
