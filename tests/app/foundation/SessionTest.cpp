#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "StoreFixture.h"
#include "api/RVClient.h"
#include "api/RVUserInfo.h"
#include "sys/Reachability.h"

namespace ravo {
namespace {

using nlohmann::json;

class SessionTest : public test::StoreFixture {
protected:
    // Runs the profile update of a reply sent for nobody and waits for its row.
    std::optional<RVUserInfo> update(const json& info) {
        std::optional<RVUserInfo> row;
        RVUserInfo::userInfoWithDict(info, "", [&](const std::optional<RVUserInfo>& r) { row = r; });
        runUntil([&] { return row.has_value(); });
        return row;
    }
    static std::size_t storedProfiles() { return RVUserInfo::filter(std::nullopt, {}, 0, 0).size(); }
};

TEST_F(SessionTest, OneSessionForEveryCaller) {
    std::shared_ptr<RVClient> a, b;
    std::thread first([&] { a = RVClient::shareInstance(); });
    std::thread second([&] { b = RVClient::shareInstance(); });
    first.join();
    second.join();
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->cityName, "");
    EXPECT_FALSE(a->UserID || a->city || a->startCity);
    ASSERT_TRUE(a->storage);
    EXPECT_NE(a->storage, net::CookieStore::shared());
}

TEST_F(SessionTest, PayStateNamesTheSuccessNotification) {
    EXPECT_EQ(RVClient::getNontStateString(0), "RVOrderPaySuccessStateProductDirectListPay");
    EXPECT_EQ(RVClient::getNontStateString(1), "RVOrderPaySuccessStateproductIndirectPay");
    EXPECT_EQ(RVClient::getNontStateString(2), "RVOrderPaySuccessStatePersonCenterDirectPay");
    EXPECT_EQ(RVClient::getNontStateString(3), "RVOrderPaySuccessStatePersonCenterExcretePay");
    EXPECT_EQ(RVClient::getNontStateString(7), "RVOrderPaySuccessStatePersonCenterExcretePay");
}

TEST_F(SessionTest, NetworkTestFollowsReachability) {
    const auto client = RVClient::shareInstance();
    sys::Reachability::setOverride(false);
    EXPECT_FALSE(client->isNetworkActive());
    sys::Reachability::setOverride(true);
    EXPECT_TRUE(client->isNetworkActive());
}

TEST_F(SessionTest, ProfileUpdateKeepsOneRowAndConvertsEachValue) {
    auto first = update({{"UserName", "ravo_demo"}, {"Sex", "1"}, {"Score", 1280}, {"RealName", "张悦"}});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->userName(), "ravo_demo");
    EXPECT_EQ(first->score(), "1280");

    // Another user's reply overwrites the one row; a missing key clears, JSON null reads "<null>".
    auto second = update({{"UserName", "traveller_li"}, {"RealName", nullptr}});
    ASSERT_TRUE(second);
    EXPECT_EQ(storedProfiles(), 1u);
    EXPECT_EQ(second->userName(), "traveller_li");
    EXPECT_EQ(second->sex(), std::nullopt);
    EXPECT_EQ(second->realName(), "<null>");

    // It was saved: a new launch finds it.
    relaunch();
    const auto rows = RVUserInfo::filter(std::nullopt, {"userName"}, 0, 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].userName(), "traveller_li");
}

// The birthday is personal data no screen reads back from the store: the row in memory has it,
// the stored one never does, even when an earlier version had stored it.
TEST_F(SessionTest, TheBirthdayStaysInMemory) {
    auto earlier = update({{"UserName", "ravo_demo"}});
    ASSERT_TRUE(earlier);
    earlier->object()->setValue("bday", "1988-06-18");
    RVUserInfo::save(nullptr);

    auto row = update({{"UserName", "ravo_demo"}, {"Bday", "1988-06-18"}});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->bday(), "1988-06-18");
    ASSERT_TRUE(row->setValue("bday", "1990-05-01"));
    EXPECT_EQ(row->bday(), "1990-05-01");
    RVUserInfo::save(nullptr);

    relaunch();
    const auto rows = RVUserInfo::filter(std::nullopt, {"userName"}, 0, 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].object()->value("bday"), std::nullopt);
    EXPECT_EQ(rows[0].bday(), std::nullopt);
}

TEST_F(SessionTest, ProfileUpdateOfAnythingButAnObjectClearsTheRow) {
    update({{"UserName", "ravo_demo"}});
    auto row = update(json::array({1, 2}));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->userName(), std::nullopt);
    EXPECT_EQ(storedProfiles(), 1u);
}

}  // namespace
}  // namespace ravo
