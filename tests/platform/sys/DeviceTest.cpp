/*
 * Checks what the device layer reports, mostly by replacing the shared device facts and then
 * asking for a derived value. Where a fact is left unset, the lookup goes to the running machine,
 * so those checks use interfaces whose state is predictable or skip. Route detection is tested
 * separately, on route tables passed in as text.
 */
#include <regex>

#include "support/PlatformTest.h"
#include "sys/Device.h"
#include "sys/Reachability.h"

namespace {

using ravo::test::PlatformTest;
using sys::Device;
using sys::DeviceFacts;
using sys::HardwareAddressFailure;
using sys::LogStream;

class DeviceTest : public PlatformTest {
protected:
    // Facts with no injected hardware address, so the live lookup runs.
    static DeviceFacts liveFacts(const std::string& wifi) {
        DeviceFacts facts;
        // This interface plays the phone's Wi-Fi, so its addresses are expected under the en0
        // keys, whatever the machine calls it.
        facts.wifiInterface = wifi;
        return facts;
    }
};

TEST_F(DeviceTest, VersionsAndIdiom) {
    struct Case {
        std::string version;
        int major;
        double number;
    };
    // The number keeps only the first two components, so 7.0.3 gives 7.0, and the major version is
    // the whole first component: 10, not 1, for 10.2.
    for (const Case& c :
         {Case{"6.1", 6, 6.1}, Case{"7.0.3", 7, 7.0}, Case{"7.1.2", 7, 7.1}, Case{"10.2", 10, 10.2}}) {
        DeviceFacts facts;
        facts.systemVersion = c.version;
        Device::setFacts(facts);
        EXPECT_EQ(Device::majorVersion(), c.major) << c.version;
        EXPECT_DOUBLE_EQ(Device::versionNumber(), c.number) << c.version;
    }
    DeviceFacts facts;
    facts.idiom = sys::Idiom::Unspecified;
    Device::setFacts(facts);
    EXPECT_FALSE(Device::isPad());
}

TEST_F(DeviceTest, VendorIdentifierIsAStableUuidUnlessInjected) {
    std::string id = Device::vendorIdentifier();
    // The shape of a random (version 4) UUID in upper case: the third group starts with 4 and the
    // fourth with 8, 9, A or B.
    EXPECT_TRUE(std::regex_match(
        id, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}")))
        << id;
    EXPECT_EQ(Device::vendorIdentifier(), id);
    DeviceFacts facts;
    facts.vendorIdentifier = "00000000-0000-0000-0000-000000000001";
    Device::setFacts(facts);
    EXPECT_EQ(Device::vendorIdentifier(), "00000000-0000-0000-0000-000000000001");
}

TEST_F(DeviceTest, EachHardwareAddressFailurePrintsItsTextAndGivesNone) {
    struct Case {
        HardwareAddressFailure failure;
        std::string text;
    };
    const Case cases[] = {
        {HardwareAddressFailure::InterfaceIndex, "Error: if_nametoindex error"},
        {HardwareAddressFailure::SizeQuery, "Error: sysctl, take 1"},
        {HardwareAddressFailure::Allocation, "Could not allocate memory. error!"},
        {HardwareAddressFailure::Read, "Error: sysctl, take 2"},
    };
    for (const auto& c : cases) {
        DeviceFacts facts;
        // A valid address is injected as well, so the lookup gives none only if the failure takes
        // precedence over it.
        facts.hardwareAddress = {{1, 2, 3, 4, 5, 6}};
        facts.hardwareAddressFailure = c.failure;
        Device::setFacts(facts);
        // The previous case's line must go, because the check below expects exactly one line on
        // standard output.
        logs().clear();
        EXPECT_FALSE(Device::hardwareAddress()) << c.text;
        EXPECT_EQ(logs().lines(LogStream::Stdout), (std::vector<std::string>{c.text}));
    }
}

TEST_F(DeviceTest, HardwareAddressIsInjectedOrReadFromTheMappedInterface) {
    DeviceFacts facts;
    facts.hardwareAddress = {{0x3B, 0xA5, 0xCC, 0, 1, 0xFF}};
    Device::setFacts(facts);
    EXPECT_EQ(Device::hardwareAddress(), (sys::HardwareAddress{0x3B, 0xA5, 0xCC, 0, 1, 0xFF}));

    Device::setFacts(liveFacts("lo"));  // every Linux machine has it, with a zero address
    // Six zero bytes are still an address, distinct from the empty result of a failed lookup.
    EXPECT_EQ(Device::hardwareAddress(), (sys::HardwareAddress{0, 0, 0, 0, 0, 0}));

    // No such interface exists, so the real lookup fails and must print the same text as the
    // injected failure, on standard output and not in the system log.
    Device::setFacts(liveFacts("nosuch9"));
    logs().clear();
    EXPECT_FALSE(Device::hardwareAddress());
    EXPECT_EQ(logs().lines(LogStream::Stdout), (std::vector<std::string>{"Error: if_nametoindex error"}));
    EXPECT_TRUE(logs().lines(LogStream::System).empty());
}

TEST_F(DeviceTest, InterfaceAddressesAreInjectedOrListedUnderPhoneNames) {
    DeviceFacts facts;
    facts.interfaceAddresses = {{{"en0/ipv4", "192.168.1.7"}, {"pdp_ip0/ipv6", "fe80::1"}}};
    Device::setFacts(facts);
    EXPECT_EQ(Device::interfaceAddresses()->at("en0/ipv4"), "192.168.1.7");
    // An injected empty map is reported as none, not as a map without entries.
    facts.interfaceAddresses = std::map<std::string, std::string>{};
    Device::setFacts(facts);
    EXPECT_FALSE(Device::interfaceAddresses());

    auto routed = sys::Reachability::defaultRouteInterface();
    // Skipping ends the test here, so the checks that need no network have to come before this
    // line.
    if (!routed) GTEST_SKIP() << "no default route on this machine";
    Device::setFacts(liveFacts(*routed));
    auto live = Device::interfaceAddresses();
    ASSERT_TRUE(live);
    // Either family will do, since the machine may have only IPv4 or only IPv6.
    EXPECT_TRUE(live->count("en0/ipv4") || live->count("en0/ipv6"));
    for (const auto& [key, address] : *live) {
        EXPECT_NE(address, "127.0.0.1") << key;
        EXPECT_NE(key.find('/'), std::string::npos);
    }
}

TEST_F(DeviceTest, ReachabilityFollowsTheSwitchOrTheDefaultRoute) {
    sys::Reachability::setOverride(false);
    EXPECT_FALSE(sys::Reachability::isNetworkActive());
    sys::Reachability::setOverride(true);
    EXPECT_TRUE(sys::Reachability::isNetworkActive());

    const std::string header =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    using sys::Reachability;
    // The layout is that of Linux's /proc/net/route. An all-zero destination and mask mark the
    // default route, and bit 1 of the flags means up: eth0 is up but leads to one subnet, while
    // wlan0 has zero destination and flags 0003, up (1) plus gateway (2).
    EXPECT_EQ(Reachability::defaultRouteInterfaceIn(
                  header + "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"
                           "wlan0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"),
              "wlan0");
    EXPECT_FALSE(Reachability::defaultRouteInterfaceIn(
        header + "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"));
    // A default route that is down does not count.
    EXPECT_FALSE(Reachability::defaultRouteInterfaceIn(
        header + "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n"));
    EXPECT_FALSE(Reachability::defaultRouteInterfaceIn(""));
    const std::string zeros(32, '0');
    // In the IPv6 table the default route is the zero address with prefix length 00. The flags are
    // the last number before the name; 00000003 is again up plus gateway.
    EXPECT_EQ(Reachability::defaultRouteInterfaceInIpv6(zeros + " 00 " + zeros +
                                                        " 00 fd000000000000000000000000000001 "
                                                        "00000400 00000002 00000000 00000003     eth0\n"),
              "eth0");
    // This entry also has a zero destination, but its flags 00200200 lack the up bit and it
    // belongs to the loopback interface.
    EXPECT_FALSE(Reachability::defaultRouteInterfaceInIpv6(
        zeros + " 00 " + zeros + " 00 " + zeros + " ffffffff 00000001 00000000 00200200       lo\n"));
}

}  // namespace
