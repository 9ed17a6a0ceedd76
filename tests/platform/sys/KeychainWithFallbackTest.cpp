// A Secret Service that answers but cannot store: what it refuses is kept in files, and found.
#include <map>

#include "support/PlatformTest.h"
#include "sys/FileManager.h"
#include "sys/KeychainFiles.h"
#include "sys/KeychainWithFallback.h"

namespace {

using sys::KeychainQuery;
using sys::KeychainStatus;

// A store in memory whose writes can be refused, as a keyring without a default collection does.
class RefusingStore : public sys::KeychainStore {
public:
    explicit RefusingStore(bool& refuses) : refuses_(refuses) {}
    KeychainStatus add(const KeychainQuery& query, const std::string& data) override {
        if (refuses_) return KeychainStatus::WriteFailed;
        return items_.emplace(key(query), data).second ? KeychainStatus::Success : KeychainStatus::DuplicateItem;
    }
    KeychainStatus remove(const KeychainQuery& query) override {
        if (refuses_) return KeychainStatus::WriteFailed;
        return items_.erase(key(query)) ? KeychainStatus::Success : KeychainStatus::ItemNotFound;
    }
    std::optional<std::string> copyData(const KeychainQuery& query) override {
        const auto found = items_.find(key(query));
        return found == items_.end() ? std::nullopt : std::optional<std::string>(found->second);
    }

private:
    static std::string key(const KeychainQuery& query) { return query.service + "\n" + query.account; }
    bool& refuses_;
    std::map<std::string, std::string> items_;
};

class KeychainWithFallbackTest : public ravo::test::PlatformTest {
protected:
    bool refuses = true;
    sys::KeychainWithFallback store{std::make_unique<RefusingStore>(refuses), std::make_unique<sys::KeychainFiles>()};
    KeychainQuery password{"com.example.login", "com.example.login"};
    KeychainQuery device{"com.example.deviceid", "com.example.deviceid"};
};

TEST_F(KeychainWithFallbackTest, WhatTheFirstRefusesIsKeptInFilesAndSaidOnce) {
    EXPECT_EQ(store.add(password, "secret-1"), KeychainStatus::Success);
    EXPECT_EQ(store.add(device, "device-1"), KeychainStatus::Success);
    EXPECT_EQ(store.copyData(password), "secret-1");
    EXPECT_EQ(store.copyData(device), "device-1");
    EXPECT_EQ(store.add(password, "secret-2"), KeychainStatus::DuplicateItem);
    std::size_t told = 0;
    for (const auto& line : logs().lines()) {
        told += line.text.find("refused to store") != std::string::npos;
        EXPECT_EQ(line.text.find("secret-1"), std::string::npos) << line.text;
    }
    EXPECT_EQ(told, 1u);
    // A new process finds them in the files.
    sys::KeychainWithFallback later{std::make_unique<RefusingStore>(refuses), std::make_unique<sys::KeychainFiles>()};
    EXPECT_EQ(later.copyData(password), "secret-1");
    EXPECT_TRUE(sys::KeychainFiles().copyData(password));
}

// Files are a stopgap: once the first stores again, what was kept there moves back on its next read.
TEST_F(KeychainWithFallbackTest, ItemsKeptInFilesMoveBackOnceTheFirstStores) {
    ASSERT_EQ(store.add(password, "secret-1"), KeychainStatus::Success);
    ASSERT_EQ(store.add(device, "device-1"), KeychainStatus::Success);
    refuses = false;
    sys::KeychainWithFallback later{std::make_unique<RefusingStore>(refuses), std::make_unique<sys::KeychainFiles>()};
    EXPECT_EQ(later.copyData(password), "secret-1");
    EXPECT_EQ(later.copyData(device), "device-1");
    sys::KeychainFiles files;
    EXPECT_FALSE(files.copyData(password));
    EXPECT_FALSE(files.copyData(device));
    EXPECT_EQ(later.copyData(password), "secret-1");
    EXPECT_EQ(later.copyData(device), "device-1");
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
    ASSERT_EQ(store.add(password, "old"), KeychainStatus::Success);
    refuses = false;
    // Replacing: remove, then add.
    EXPECT_EQ(store.remove(password), KeychainStatus::Success);
    EXPECT_FALSE(store.copyData(password));
    EXPECT_EQ(store.add(password, "new"), KeychainStatus::Success);
    EXPECT_EQ(store.copyData(password), "new");
    EXPECT_FALSE(sys::KeychainFiles().copyData(password));
    EXPECT_EQ(store.remove(password), KeychainStatus::Success);
    EXPECT_EQ(store.remove(password), KeychainStatus::ItemNotFound);
}

}  // namespace
