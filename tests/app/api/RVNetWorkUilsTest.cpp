#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "api/KeychainStorage.h"
#include "api/RVBusinessNetwork.h"
#include "api/RVLoginModel.h"
#include "api/RVNetWorkUils.h"
#include "foundation/Settings.h"
#include "support/FakeKeyring.h"
#include "support/app/AppTest.h"
#include "sys/Device.h"
#include "sys/FileManager.h"
#include "sys/Keychain.h"
#include "sys/KeychainFiles.h"
#include "sys/KeychainWithFallback.h"

namespace ravo {
namespace {

using nlohmann::json;

constexpr const char* kMac = "02:52:41:56:4F:01";
constexpr const char* kMacHash = "806e9febd16663e575b8d06c852576ef";  // MD5 of kMac
constexpr const char* kVendorA = "6F1A0F64-3C1B-4D4B-9F2E-0D4C1B2A3E4F";
constexpr const char* kVendorB = "0B7E2C4D-9A8F-4E3D-8C2B-1A0F9E8D7C6B";

class RVNetWorkUilsTest : public test::AppTest {
protected:
    void setDevice(const std::string& version, const std::string& vendor = kVendorA, bool macReadable = true,
                   sys::Idiom idiom = sys::Idiom::Phone) {
        sys::DeviceFacts facts = sys::Device::facts();
        facts.systemVersion = version;
        facts.vendorIdentifier = vendor;
        facts.idiom = idiom;
        facts.hardwareAddressFailure =
            macReadable ? sys::HardwareAddressFailure::None : sys::HardwareAddressFailure::InterfaceIndex;
        if (!macReadable) facts.hardwareAddress.reset();
        sys::Device::setFacts(facts);
    }

    static std::string deviceService() { return Settings::current().deviceIdKeychainService; }

    // A new launch whose keychain is the fake keyring, backed by files.
    void launchWithKeyring(const char* vendor) {
        restartApp();
        sys::Keychain::setStore(std::make_shared<sys::KeychainWithFallback>(
            std::make_unique<test::FakeKeyring>(keyring), std::make_unique<sys::KeychainFiles>()));
        setDevice("10.2", vendor);
    }
    // A new launch on which no Secret Service answers.
    void launchWithoutKeyring(const char* vendor) {
        restartApp();
        sys::Keychain::setBackend(sys::KeychainBackend::Files);
        setDevice("10.2", vendor);
    }
    // The keyring's items have no copy in the files (kept there by another app home, say).
    void forgetFilesCopies() { std::filesystem::remove_all(home() / "Keychain"); }
    // The device id a business request sends.
    std::string sentId() {
        RVBusinessNetwork().GetUserScore("INV01", nullptr, nullptr);
        settleRequests();
        return requestsTo("/Api/MobileProduct530/SearchInvite").back().value("PhoneID", "");
    }
    bool filesHold(const std::string& text) {
        const auto folder = home() / "Keychain";
        if (!std::filesystem::exists(folder)) return false;
        for (const auto& file : std::filesystem::directory_iterator(folder)) {
            if (sys::FileManager::readFile(file.path()).value_or("").find(text) != std::string::npos)
                return true;
        }
        return false;
    }
    // The password the stored login replays at launch.
    static std::optional<std::string> storedPassword() {
        const auto rows = RVLoginModel::filter(std::nullopt, {"loginName"}, 0, 1);
        return rows.empty() ? std::nullopt : rows.front().password();
    }
    // The keyring's answer to what the app asked last (the unlock, or to be waited for).
    void answer(bool unlocked) {
        keyring.answerUnlock(unlocked);
        runUntilIdle();
    }

    test::KeyringState keyring = [] {
        test::KeyringState storing;
        storing.refuses = false;
        return storing;
    }();
};

TEST_F(RVNetWorkUilsTest, CommonParametersFollowTheSystemVersion) {
    struct Case {
        const char* version;
        bool macReadable;
        json expected;
    };
    const Case cases[] = {
        {"7.0",
         true,
         {{"PhoneType", "41"},
          {"PhoneVersion", "5.3.0"},
          {"PhoneID", kVendorA},
          {"ClientSource", "0"},
          {"PhoneIdfa", kMacHash},
          {"StartCity", "2"}}},
        {"6.1",
         true,
         {{"PhoneType", "41"},
          {"PhoneVersion", "5.3.0"},
          {"PhoneID", kMacHash},
          {"ClientSource", "0"},
          {"PhoneMac", kMac},
          {"StartCity", "2"}}},
        // No hardware address: neither key, and before 7 no device id either.
        {"7.0",
         false,
         {{"PhoneType", "41"},
          {"PhoneVersion", "5.3.0"},
          {"PhoneID", kVendorA},
          {"ClientSource", "0"},
          {"StartCity", "2"}}},
        {"6.1",
         false,
         {{"PhoneType", "41"}, {"PhoneVersion", "5.3.0"}, {"ClientSource", "0"}, {"StartCity", "2"}}},
    };
    for (const Case& c : cases) {
        setDevice(c.version, kVendorA, c.macReadable);
        EXPECT_EQ(RVNetWorkUils::getParamsList(), c.expected)
            << c.version << (c.macReadable ? "" : " without MAC");
    }
}

TEST_F(RVNetWorkUilsTest, EachCallGivesItsOwnDictionary) {
    json first = RVNetWorkUils::getParamsList();
    first["StartCity"] = "0";
    EXPECT_EQ(RVNetWorkUils::getParamsList()["StartCity"], "2");
}

TEST_F(RVNetWorkUilsTest, DeviceIdIsKeptInTheKeychainAcrossLaunches) {
    setDevice("10.2", kVendorA);
    EXPECT_EQ(RVNetWorkUils::getDevicephoneId(), kVendorA);
    EXPECT_EQ(KeychainStorage::load(deviceService()), kVendorA);

    // A new launch on which the vendor identifier has changed still sends the first id.
    restartApp();
    setDevice("10.2", kVendorB);
    EXPECT_EQ(RVNetWorkUils::getDevicephoneId(), kVendorA);
}

TEST_F(RVNetWorkUilsTest, EmptyOrUnreadableItemIsReplacedByTheVendorId) {
    setDevice("8.0", kVendorB);
    KeychainStorage::save(deviceService(), "");
    EXPECT_EQ(RVNetWorkUils::getDevicephoneId(), kVendorB);

    // An item whose data is no archive is logged and replaced.
    sys::Keychain::remove(KeychainStorage::getKeychainQuery(deviceService()));
    sys::Keychain::add(KeychainStorage::getKeychainQuery(deviceService()), "not an archive");
    setDevice("8.0", kVendorA);
    EXPECT_EQ(RVNetWorkUils::getDevicephoneId(), kVendorA);
    EXPECT_TRUE(logs().contains(sys::LogStream::System, "Unarchive of " + deviceService() + " failed"));
}

// A launch while the keyring is locked sends the id the files keep beside it; where they keep none,
// an id of its own meanwhile. Once the keyring opens (unlocked then, or open at the next launch
// after a dismissed unlock), the id it holds is sent again and nothing is left of the other. A
// lookup that gets no answer then is not "no id": the other stays where it was (memory, or its
// file) until the keyring answers.
TEST_F(RVNetWorkUilsTest, ALockedLaunchKeepsTheIdTheKeyringHolds) {
    launchWithKeyring(kVendorA);
    ASSERT_EQ(sentId(), kVendorA);
    const auto heldA = keyring.items;
    keyring.locked = true;
    launchWithKeyring(kVendorB);
    EXPECT_EQ(sentId(), kVendorA);
    struct Case {
        bool dismissed;
        bool lookupsFail;  // when the keyring opens
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        const std::string trace =
            std::string(c.dismissed ? "dismissed" : "unlocked") + (c.lookupsFail ? ", lookups failing" : "");
        keyring.locked = true;
        forgetFilesCopies();
        launchWithKeyring(kVendorB);
        EXPECT_EQ(sentId(), kVendorB) << trace;
        keyring.locked = c.dismissed;
        keyring.lookupsFail = c.lookupsFail;
        answer(!c.dismissed);
        if (c.dismissed) {
            EXPECT_EQ(sentId(), kVendorB) << trace;
            EXPECT_TRUE(filesHold(kVendorB)) << trace;
            keyring.locked = false;
            launchWithKeyring(kVendorB);
        }
        if (c.lookupsFail) {
            EXPECT_EQ(sentId(), kVendorB) << trace;
            EXPECT_EQ(keyring.items, heldA) << trace;
            EXPECT_EQ(filesHold(kVendorB), c.dismissed) << trace;
            keyring.lookupsFail = false;
            answer(true);
        }
        EXPECT_EQ(sentId(), kVendorA) << trace;
        EXPECT_EQ(keyring.items, heldA) << trace;
        EXPECT_FALSE(filesHold(kVendorB)) << trace;
    }
}

// The files keep a copy of the id the keyring holds, which a launch on which no Secret Service
// answers sends; one that finds none keeps the id it makes as a stand-in there. A launch with a
// keyring sends the id the keyring holds and keeps it; a keyring that holds none takes the stand-in.
// Launch after launch, with a keyring or without, one id is sent.
TEST_F(RVNetWorkUilsTest, ALaunchWithoutAKeyringKeepsTheIdTheKeyringHolds) {
    for (const bool held : {true, false}) {
        keyring.items.clear();
        forgetFilesCopies();
        const char* id = held ? kVendorA : kVendorB;
        const char* other = held ? kVendorB : kVendorA;  // each later launch's vendor identifier
        if (held)
            launchWithKeyring(id);
        else
            launchWithoutKeyring(id);
        ASSERT_EQ(sentId(), id);
        const auto items = keyring.items;
        launchWithoutKeyring(other);
        EXPECT_EQ(sentId(), id) << held;
        launchWithKeyring(other);
        EXPECT_EQ(sentId(), id) << held;
        EXPECT_EQ(keyring.items.size(), 1u) << held;
        if (held) {
            EXPECT_EQ(keyring.items, items);
        }
        launchWithoutKeyring(other);
        EXPECT_EQ(sentId(), id) << held;
        EXPECT_FALSE(filesHold(other)) << held;
    }
}

// A keyring that answers its unlock at once but no lookup (one that asks the user to allow each
// item, and nobody does) holds the main thread for one wait a launch, also where the stored login
// waits in the files to move into it: the id the files keep beside the keyring's is sent, and the
// keyring is asked again on its own thread, less and less often, until it answers. A login made
// meanwhile goes to the files, as the launch may end first: the next launch is signed in, and once
// the keyring answers, it holds the login. A sign-out made so stands as well.
TEST_F(RVNetWorkUilsTest, AKeyringThatAnswersNoLookupHoldsALaunchOnce) {
    launchWithKeyring(kVendorA);
    ASSERT_EQ(sentId(), kVendorA);
    const auto held = keyring.items;
    keyring.lookupsFail = true;
    for (const bool signedIn : {false, true}) {
        keyring.unansweredCalls = 0;
        launchWithKeyring(kVendorB);
        EXPECT_EQ(storedPassword(), signedIn ? std::optional<std::string>(kDemoPassword) : std::nullopt);
        std::chrono::seconds lastWait{0};
        for (int request = 0; request < 6; ++request) {
            EXPECT_EQ(sentId(), kVendorA) << signedIn << request;
            answer(true);
            EXPECT_GT(keyring.unlockAfter, lastWait) << signedIn << request;
            lastWait = keyring.unlockAfter;
        }
        EXPECT_EQ(keyring.unansweredCalls, 1) << signedIn;
        if (!signedIn) RVLoginModel::recordAccountLogin(kDemoUser, kDemoPassword);
    }
    keyring.lookupsFail = false;
    answer(true);
    EXPECT_EQ(sentId(), kVendorA);
    EXPECT_EQ(storedPassword(), kDemoPassword);
    const auto login = KeychainStorage::getKeychainQuery(Settings::current().loginKeychainService);
    EXPECT_FALSE(sys::KeychainFiles().copyData(login));

    launchWithKeyring(kVendorB);
    EXPECT_EQ(storedPassword(), kDemoPassword);
    EXPECT_EQ(sentId(), kVendorA);
    EXPECT_EQ(keyring.items.size(), held.size() + 1);
    EXPECT_TRUE(std::ranges::includes(keyring.items, held));
    EXPECT_FALSE(filesHold(kVendorB));

    keyring.lookupsFail = true;
    launchWithKeyring(kVendorB);
    EXPECT_EQ(sentId(), kVendorA);
    RVLoginModel::recordSignOut();
    keyring.lookupsFail = false;
    launchWithKeyring(kVendorB);
    EXPECT_EQ(storedPassword(), "");
}

TEST_F(RVNetWorkUilsTest, NoDeviceIdWhileTheKeychainRefusesWrites) {
    setDevice("7.0", kVendorA);
    sys::Keychain::setFailWrites(true);
    EXPECT_EQ(RVNetWorkUils::getDevicephoneId(), std::nullopt);
    EXPECT_FALSE(RVNetWorkUils::getParamsList().contains("PhoneID"));
    EXPECT_FALSE(RVNetWorkUils::getH5ParamsList().contains("phoneid"));

    // The next call tries again.
    sys::Keychain::setFailWrites(false);
    EXPECT_EQ(RVNetWorkUils::getDevicephoneId(), kVendorA);
}

TEST_F(RVNetWorkUilsTest, WebParametersNameTheDeviceKind) {
    struct Case {
        sys::Idiom idiom;
        const char* source;
    };
    for (const Case& c : {Case{sys::Idiom::Pad, "ipad"}, Case{sys::Idiom::Phone, "iphone"},
                          Case{sys::Idiom::Unspecified, "iphone"}}) {
        setDevice("9.0", kVendorA, true, c.idiom);
        const json expected = {{"version", "5.3.0"},  {"source", c.source}, {"channel", "0"},
                               {"phoneid", kVendorA}, {"city", "0"},        {"PhoneType", "41"}};
        EXPECT_EQ(RVNetWorkUils::getH5ParamsList(), expected) << c.source;
    }
}

}  // namespace
}  // namespace ravo
