/*
 * Checks the device helpers against facts the tests choose: the hardware address as text, the
 * identifier made from it, and the pad check. A test changes sys::Device's facts first and calls
 * the helper afterwards, since the helper answers from the facts in force at that moment. The MD5
 * helper needs no device and is tested without the fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/DeviceExpand.h"
#include "foundation/StringExpand.h"
#include "support/PlatformTest.h"
#include "sys/Device.h"
#include "sys/Log.h"

namespace {

class DeviceExpandTest : public ravo::test::PlatformTest {
protected:
    // Reads the current facts, lets the caller change some and stores the whole set again, so
    // facts the caller leaves alone keep their values.
    void setFacts(const std::function<void(sys::DeviceFacts&)>& change) {
        sys::DeviceFacts facts = sys::Device::facts();
        change(facts);
        sys::Device::setFacts(facts);
    }
};

TEST(StringFromMD5Test, LowerCaseHexOfTheBytesBeforeTheFirstZero) {
    EXPECT_EQ(ravo::stringFromMD5(""), std::nullopt);
    EXPECT_EQ(ravo::stringFromMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(ravo::stringFromMD5("上海"), "e94e8bd35fc8144f38fd1ebc1f81ab36");
    // The length 5 is needed to get the zero byte into the string at all. The digest expected is
    // that of "ab"; "cd" after the zero is ignored.
    EXPECT_EQ(ravo::stringFromMD5(std::string("ab\0cd", 5)), "187ef4436122d1cc2f40dc2b92f0eba0");
}

TEST_F(DeviceExpandTest, AddressTextAndItsDigest) {
    setFacts([](sys::DeviceFacts& f) { f.hardwareAddress = {{0x02, 0x52, 0x41, 0x56, 0x4F, 0x01}}; });
    EXPECT_EQ(ravo::macaddress(), "02:52:41:56:4F:01");
    EXPECT_EQ(ravo::macAdressString(), "02:52:41:56:4F:01");
    EXPECT_EQ(ravo::uniqueGlobalDeviceIdentifier(), "806e9febd16663e575b8d06c852576ef");

    // Small bytes test the padding: 0x0C must print as 0C and 0x00 as 00, with upper-case letters.
    setFacts([](sys::DeviceFacts& f) { f.hardwareAddress = {{0xAB, 0x0C, 0xFF, 0x00, 0x01, 0xE0}}; });
    EXPECT_EQ(ravo::macaddress(), "AB:0C:FF:00:01:E0");
}

TEST_F(DeviceExpandTest, EachFailurePrintsItsLineAndGivesNoIdentifier) {
    const struct {
        sys::HardwareAddressFailure failure;
        const char* line;
    } cases[] = {
        {sys::HardwareAddressFailure::InterfaceIndex, "Error: if_nametoindex error"},
        {sys::HardwareAddressFailure::SizeQuery, "Error: sysctl, take 1"},
        {sys::HardwareAddressFailure::Allocation, "Could not allocate memory. error!"},
        {sys::HardwareAddressFailure::Read, "Error: sysctl, take 2"},
    };
    for (const auto& c : cases) {
        setFacts([&](sys::DeviceFacts& f) { f.hardwareAddressFailure = c.failure; });
        // Without clearing, a line printed in an earlier round could satisfy a later check.
        logs().clear();
        EXPECT_EQ(ravo::macaddress(), std::nullopt) << c.line;
        EXPECT_EQ(ravo::uniqueGlobalDeviceIdentifier(), std::nullopt) << c.line;
        EXPECT_TRUE(logs().contains(sys::LogStream::Stdout, c.line)) << c.line;
    }
}

TEST_F(DeviceExpandTest, PadFollowsTheIdiom) {
    EXPECT_FALSE(ravo::isIpad());
    setFacts([](sys::DeviceFacts& f) { f.idiom = sys::Idiom::Pad; });
    EXPECT_TRUE(ravo::isIpad());
}

}  // namespace
