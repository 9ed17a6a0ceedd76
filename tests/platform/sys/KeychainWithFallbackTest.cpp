// A Secret Service that answers but cannot store: what it refuses is kept in files, and found. One
// that is locked: what is written meanwhile waits in memory until the user answers the unlock.
#include <filesystem>
#include <initializer_list>
#include <utility>

#include "support/FakeKeyring.h"
#include "support/PlatformTest.h"
#include "sys/FileManager.h"
#include "sys/KeychainFiles.h"
#include "sys/KeychainFilesOnly.h"
#include "sys/KeychainWithFallback.h"
#include "sys/KeyedArchiver.h"
#include "sys/NotificationCenter.h"

namespace {

using ravo::test::KeyringState;
using sys::KeychainQuery;
using sys::KeychainStatus;
namespace fs = std::filesystem;

class KeychainWithFallbackTest : public ravo::test::PlatformTest {
protected:
    std::shared_ptr<sys::KeychainWithFallback> storeOn(KeyringState& state) {
        return std::make_shared<sys::KeychainWithFallback>(std::make_unique<ravo::test::FakeKeyring>(state),
                                                           std::make_unique<sys::KeychainFiles>());
    }
    // How many log lines hold `text`; none may hold an item.
    std::size_t linesSaying(const std::string& text) {
        std::size_t count = 0;
        for (const auto& line : logs().lines()) {
            count += line.text.find(text) != std::string::npos;
            for (const char* item : {"secret-1", "secret-2", "device-1"})
                EXPECT_EQ(line.text.find(item), std::string::npos) << line.text;
        }
        return count;
    }

    KeyringState keyring;
    std::shared_ptr<sys::KeychainWithFallback> store = storeOn(keyring);
    bool& refuses = keyring.refuses;
    KeychainQuery password{"com.example.login", "com.example.login"};
    KeychainQuery device{"com.example.deviceid", "com.example.deviceid"};
};

TEST_F(KeychainWithFallbackTest, WhatTheFirstRefusesIsKeptInFilesAndSaidOnce) {
    EXPECT_EQ(store->add(password, "secret-1"), KeychainStatus::Success);
    EXPECT_EQ(store->add(device, "device-1"), KeychainStatus::Success);
    EXPECT_EQ(store->copyData(password), "secret-1");
    EXPECT_EQ(store->copyData(device), "device-1");
    EXPECT_EQ(store->add(password, "secret-2"), KeychainStatus::DuplicateItem);
    std::size_t told = 0;
    for (const auto& line : logs().lines()) {
        told += line.text.find("refused to store") != std::string::npos;
        EXPECT_EQ(line.text.find("secret-1"), std::string::npos) << line.text;
    }
    EXPECT_EQ(told, 1u);
    // A new process finds them in the files.
    auto later = storeOn(keyring);
    EXPECT_EQ(later->copyData(password), "secret-1");
    EXPECT_TRUE(sys::KeychainFiles().copyData(password));
}

// Files are a stopgap: once the first stores again, what was kept there moves back on its next read.
TEST_F(KeychainWithFallbackTest, ItemsKeptInFilesMoveBackOnceTheFirstStores) {
    ASSERT_EQ(store->add(password, "secret-1"), KeychainStatus::Success);
    ASSERT_EQ(store->add(device, "device-1"), KeychainStatus::Success);
    refuses = false;
    auto later = storeOn(keyring);
    EXPECT_EQ(later->copyData(password), "secret-1");
    EXPECT_EQ(later->copyData(device), "device-1");
    sys::KeychainFiles files;
    EXPECT_FALSE(files.copyData(password));
    EXPECT_FALSE(files.copyData(device));
    EXPECT_EQ(later->copyData(password), "secret-1");
    EXPECT_EQ(later->copyData(device), "device-1");
}

// Files that cannot be written (a file stands where the folder goes) lose the item and say so
// once, without the item.
TEST_F(KeychainWithFallbackTest, FilesThatCannotBeWrittenLoseTheItemAndSaySoOnce) {
    ASSERT_TRUE(sys::FileManager::createDirectory(home()));
    ASSERT_TRUE(sys::FileManager::writeAtomically(home() / "Keychain", "in the way"));
    sys::KeychainFiles files;
    EXPECT_EQ(files.add(password, "secret-1"), KeychainStatus::WriteFailed);
    EXPECT_EQ(files.add(device, "device-1"), KeychainStatus::WriteFailed);
    EXPECT_FALSE(files.copyData(password));
    std::size_t told = 0;
    for (const auto& line : logs().lines()) {
        told += line.text.find("cannot be written") != std::string::npos;
        EXPECT_EQ(line.text.find("secret-1"), std::string::npos) << line.text;
    }
    EXPECT_EQ(told, 1u);
}

TEST_F(KeychainWithFallbackTest, OnceTheFirstStoresAgainAReplacedItemMovesThere) {
    ASSERT_EQ(store->add(password, "old"), KeychainStatus::Success);
    refuses = false;
    // Replacing: remove, then add.
    EXPECT_EQ(store->remove(password), KeychainStatus::Success);
    EXPECT_FALSE(store->copyData(password));
    EXPECT_EQ(store->add(password, "new"), KeychainStatus::Success);
    EXPECT_EQ(store->copyData(password), "new");
    EXPECT_FALSE(sys::KeychainFiles().copyData(password));
    EXPECT_EQ(store->remove(password), KeychainStatus::Success);
    EXPECT_EQ(store->remove(password), KeychainStatus::ItemNotFound);
}

class LockedKeyringTest : public KeychainWithFallbackTest {
protected:
    void SetUp() override {
        KeychainWithFallbackTest::SetUp();
        refuses = false;
    }
    // Nothing is in the files.
    static bool filesEmpty(std::initializer_list<KeychainQuery> queries) {
        sys::KeychainFiles files;
        for (const auto& query : queries)
            if (files.copyData(query)) return false;
        return true;
    }
    // The keyring's items have no copy in the files (kept there by another app home, say).
    void forgetFilesCopies() { fs::remove_all(home() / "Keychain"); }

    int announced = 0;
    sys::ObserverToken token = sys::NotificationCenter::defaultCenter().addObserver(
        nullptr, sys::kKeychainUnlockedNotification, [this](const sys::Notification&) { ++announced; });
};

// A locked keyring is not asked for items (each call would put up its prompt): the user is asked
// once to unlock it; writes wait in memory, never in files, and go into the keyring once unlocked.
TEST_F(LockedKeyringTest, WritesWaitInMemoryAndAreStoredAndAnnouncedOnceUnlocked) {
    ASSERT_EQ(store->add(password, "secret-0"), KeychainStatus::Success);
    keyring.locked = true;
    EXPECT_FALSE(store->copyData(password));  // locked away
    // Saved as the app saves a login: removal, then add.
    store->remove(password);
    EXPECT_EQ(store->add(password, "secret-1"), KeychainStatus::Success);
    EXPECT_EQ(store->add(password, "secret-2"), KeychainStatus::DuplicateItem);
    EXPECT_EQ(store->add(device, "device-1"), KeychainStatus::Success);
    EXPECT_EQ(store->copyData(password), "secret-1");
    EXPECT_EQ(store->copyData(device), "device-1");
    EXPECT_TRUE(filesEmpty({device, password}));
    EXPECT_EQ(keyring.unlockRequests, 1);
    EXPECT_EQ(keyring.callsWhileLocked, 0);
    runUntilIdle();
    EXPECT_EQ(announced, 0);

    keyring.locked = false;
    ASSERT_TRUE(keyring.unlockAnswer);
    keyring.unlockAnswer(true);
    EXPECT_EQ(announced, 0);  // on the main run loop, not inside the answer
    runUntilIdle();
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(store->copyData(password), "secret-1");
    EXPECT_EQ(store->copyData(device), "device-1");
    EXPECT_TRUE(filesEmpty({device, password}));
    // The keyring holds them: another process reads them there.
    EXPECT_EQ(store->add(password, "secret-2"), KeychainStatus::DuplicateItem);
    EXPECT_EQ(linesSaying("Keychain"), 0u);
}

// A stand-in written while the keyring cannot be read gives way to the item the keyring holds once
// it can: unlocked in this process, or open at a later launch after a dismissed unlock. Where the
// keyring holds none, the stand-in becomes the item. Either way the files keep a copy of the item,
// which a launch without the keyring reads.
TEST_F(LockedKeyringTest, AStandInGivesWayToTheItemTheKeyringHolds) {
    const auto noFiles = [this] {
        return !fs::exists(home() / "Keychain") || fs::is_empty(home() / "Keychain");
    };
    ASSERT_EQ(store->add(device, "device-0"), KeychainStatus::Success);
    for (const bool dismissed : {false, true}) {
        keyring.locked = true;
        forgetFilesCopies();
        auto launch = storeOn(keyring);
        EXPECT_FALSE(launch->copyData(device));
        launch->remove(device);
        EXPECT_EQ(launch->addStandIn(device, "device-1"), KeychainStatus::Success);
        EXPECT_EQ(launch->addStandIn(password, "secret-1"), KeychainStatus::Success);
        EXPECT_EQ(launch->copyData(device), "device-1");
        keyring.locked = dismissed;
        keyring.unlockAnswer(!dismissed);
        runUntilIdle();
        EXPECT_EQ(noFiles(), !dismissed) << dismissed;
        if (dismissed) {
            EXPECT_EQ(launch->copyData(device), "device-1");
            keyring.locked = false;
            launch = storeOn(keyring);  // the next launch, with the keyring open
        }
        EXPECT_EQ(launch->copyData(device), "device-0") << dismissed;
        EXPECT_EQ(launch->copyData(password), "secret-1") << dismissed;
        EXPECT_EQ(keyring.items.size(), 2u);
        EXPECT_EQ(sys::KeychainFilesOnly().copyData(device), "device-0") << dismissed;
        EXPECT_EQ(sys::KeychainFilesOnly().copyData(password), "secret-1") << dismissed;
        ASSERT_EQ(launch->remove(password), KeychainStatus::Success);
    }
}

// A keyring that gives no answer (to anything, as a hung one; or to a lookup) is neither open nor
// without the item. It is asked once, then not until it answers the request to be waited for, so
// a launch's reads and writes are not held each time; meanwhile the device id's reader's stand-in
// waits in memory and a login goes to the files (the launch may end first), and once it answers,
// the item it holds stays and the login moves in. A launch that found it silent when asking whether
// one is there (that question was its wait) does not ask it at all; one that found it locked asks
// it nothing until it is unlocked, and a login that waited for the unlock goes to the files then.
TEST_F(LockedKeyringTest, AKeyringThatGivesNoAnswerIsAskedOnceAndKeepsItsItem) {
    ASSERT_EQ(store->add(device, "device-0"), KeychainStatus::Success);
    struct Case {
        const char* trace;
        bool silent;
        bool foundSilent;
        bool locked;  // at first, then unlocked without answering a lookup
        int waits;
    };
    for (const Case c : {Case{"silent", true, false, false, 1}, Case{"found silent", true, true, false, 0},
                         Case{"lookups failing", false, false, false, 1},
                         Case{"locked, then lookups failing", false, false, true, 0}}) {
        const std::string trace = c.trace;
        keyring.silent = c.silent;
        keyring.locked = c.locked;
        keyring.lookupsFail = !c.silent && !c.locked;
        keyring.unansweredCalls = 0;
        forgetFilesCopies();
        auto launch = storeOn(keyring);
        if (c.foundSilent) launch->firstGaveNoAnswer();
        for (int request = 0; request < 3; ++request) {
            if (launch->copyData(device)) continue;
            launch->remove(device);
            EXPECT_EQ(launch->addStandIn(device, "device-1"), KeychainStatus::Success);
        }
        EXPECT_EQ(launch->copyData(device), "device-1") << trace;
        EXPECT_EQ(launch->add(password, "secret-1"), KeychainStatus::Success);
        if (c.locked) {
            keyring.locked = false;
            keyring.lookupsFail = true;
            keyring.answerUnlock(true);
            EXPECT_EQ(launch->copyData(device), "device-1") << trace;
        }
        EXPECT_EQ(keyring.unansweredCalls, c.waits) << trace;
        EXPECT_EQ(keyring.items.size(), 1u) << trace;
        EXPECT_TRUE(filesEmpty({device})) << trace;
        EXPECT_EQ(sys::KeychainFiles().copyData(password), "secret-1") << trace;

        keyring.silent = keyring.lookupsFail = false;
        ASSERT_TRUE(keyring.unlockAnswer);
        std::exchange(keyring.unlockAnswer, nullptr)(true);
        EXPECT_EQ(launch->copyData(device), "device-0") << trace;
        EXPECT_EQ(launch->copyData(password), "secret-1") << trace;
        EXPECT_TRUE(filesEmpty({device, password})) << trace;
        ASSERT_EQ(launch->remove(password), KeychainStatus::Success);
    }
}

// The keyring's unlock answered between the device id's blind read and the stand-in written after
// it: the id the keyring holds stays, whether or not the keyring answers the add's lookup then.
TEST_F(LockedKeyringTest, AnUnlockBetweenTheReadAndTheStandInKeepsTheKeyringsItem) {
    ASSERT_EQ(store->add(device, sys::KeyedArchiver::archiveText("device-0")), KeychainStatus::Success);
    const auto held = keyring.items;
    for (const bool lookupsFail : {false, true}) {
        keyring.locked = true;
        forgetFilesCopies();
        sys::Keychain::setStore(storeOn(keyring));  // a launch
        EXPECT_FALSE(sys::Keychain::loadText(device)) << lookupsFail;
        keyring.locked = false;
        keyring.answerUnlock(true);
        keyring.lookupsFail = lookupsFail;
        sys::Keychain::saveStandInText(device, "device-1");
        EXPECT_EQ(sys::Keychain::loadText(device), lookupsFail ? "device-1" : "device-0") << lookupsFail;
        if (lookupsFail) {
            keyring.lookupsFail = false;
            keyring.answerUnlock(true);
        }
        EXPECT_EQ(sys::Keychain::loadText(device), "device-0") << lookupsFail;
        EXPECT_EQ(keyring.items, held) << lookupsFail;
        EXPECT_TRUE(filesEmpty({device})) << lookupsFail;
    }
}

// A dismissed unlock is a keyring that refuses: what waits goes to files, and so does every write
// while it stays locked, without asking again; once it stores again the items move back.
TEST_F(LockedKeyringTest, ADismissedUnlockSendsWritesToFilesAndSaysSoOnce) {
    keyring.locked = true;
    ASSERT_EQ(store->add(password, "secret-1"), KeychainStatus::Success);
    EXPECT_TRUE(filesEmpty({password}));
    keyring.unlockAnswer(false);
    runUntilIdle();
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(sys::KeychainFiles().copyData(password), "secret-1");
    EXPECT_EQ(store->add(device, "device-1"), KeychainStatus::Success);
    EXPECT_EQ(sys::KeychainFiles().copyData(device), "device-1");
    EXPECT_EQ(store->copyData(password), "secret-1");
    EXPECT_EQ(keyring.unlockRequests, 1);
    EXPECT_EQ(keyring.callsWhileLocked, 0);
    EXPECT_EQ(linesSaying("unlock was dismissed"), 1u);

    keyring.locked = false;  // unlocked by other means
    EXPECT_EQ(store->copyData(password), "secret-1");
    EXPECT_EQ(store->copyData(device), "device-1");
    EXPECT_TRUE(filesEmpty({device, password}));
}

// A keyring that gives no answer to the unlock either (a hung one, once the bus gives up on it) has
// not been dismissed: what waits goes to files all the same, unsaid, but the keyring is not asked
// again on the caller's thread, only in the background and later each time; once it answers, the
// items move back.
TEST_F(LockedKeyringTest, AnUnlockWithoutAnAnswerIsAskedAgainOnlyInTheBackground) {
    keyring.silent = true;
    EXPECT_EQ(store->add(password, "secret-1"), KeychainStatus::Success);
    EXPECT_EQ(keyring.unansweredCalls, 1);
    keyring.answerUnlock(std::nullopt);
    EXPECT_EQ(sys::KeychainFiles().copyData(password), "secret-1");
    for (int request = 0; request < 3; ++request) {
        EXPECT_EQ(store->copyData(password), "secret-1");
        EXPECT_EQ(store->copyData(device), std::nullopt);
    }
    EXPECT_EQ(keyring.unansweredCalls, 1);
    const auto firstRetry = keyring.unlockAfter;
    EXPECT_GT(firstRetry, std::chrono::seconds(0));
    keyring.answerUnlock(std::nullopt);
    EXPECT_GT(keyring.unlockAfter, firstRetry);
    EXPECT_EQ(keyring.unansweredCalls, 1);
    EXPECT_EQ(linesSaying("unlock was dismissed"), 0u);

    keyring.silent = false;
    keyring.answerUnlock(true);
    EXPECT_EQ(store->copyData(password), "secret-1");
    EXPECT_TRUE(filesEmpty({password}));
    EXPECT_EQ(keyring.items.size(), 1u);
}

TEST_F(LockedKeyringTest, AnAnswerAfterTheStoreIsGoneIsIgnored) {
    keyring.locked = true;
    ASSERT_EQ(store->add(password, "secret-1"), KeychainStatus::Success);
    auto answer = keyring.unlockAnswer;
    store.reset();
    answer(true);
    runUntilIdle();
    EXPECT_EQ(announced, 0);
    EXPECT_TRUE(filesEmpty({password}));
}

}  // namespace
