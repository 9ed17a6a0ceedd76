/*
 * Exercises the random number, random colour and coordinate helpers of ravo::Tool. The fixture
 * puts a fixed seed into the shared random generator before a test and takes it out afterwards, so
 * draws repeat from run to run and later tests do not inherit the seed. The coordinate helpers
 * return text, which readPair turns back into numbers so that the result of one conversion can
 * feed the opposite one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "crypto/Random.h"
#include "foundation/Tool.h"

namespace {

class ToolTest : public ::testing::Test {
protected:
    void SetUp() override { crypto::Random::shared().seed(20150301); }
    void TearDown() override { crypto::Random::shared().seed(std::nullopt); }
};

TEST_F(ToolTest, RandomNumbersStayInTheInclusiveRange) {
    // {7, 7} leaves a single value to draw, and {255, 50} passes the ends in reverse, which must
    // behave like 50..255.
    const struct { std::int32_t from, to; } ranges[] = {{50, 255}, {-3, 3}, {7, 7}, {255, 50}};
    for (const auto& r : ranges) {
        const std::int32_t low = std::min(r.from, r.to), high = std::max(r.from, r.to);
        bool sawLow = false, sawHigh = false;
        // The widest range holds 206 values, so 2000 draws miss a given end with a chance of only
        // about 6 in 100,000, and the fixed seed makes the outcome repeatable.
        for (int i = 0; i < 2000; ++i) {
            const std::int32_t n = ravo::Tool::getRandomNumber(r.from, r.to);
            ASSERT_GE(n, low);
            ASSERT_LE(n, high);
            sawLow |= n == low;
            sawHigh |= n == high;
        }
        EXPECT_TRUE(sawLow && sawHigh) << r.from << ".." << r.to;
    }
    // The whole 32-bit range wraps the span to zero; it must still give a number.
    ravo::Tool::getRandomNumber(std::numeric_limits<std::int32_t>::min(),
                                std::numeric_limits<std::int32_t>::max());
}

TEST_F(ToolTest, RandomColourIsOpaqueWithComponentsFrom50) {
    for (int i = 0; i < 200; ++i) {
        const gfx::Color c = ravo::Tool::randomColor();
        for (double component : {c.red(), c.green(), c.blue()}) {
            // Components are fractions of 255, so the lower bound of 50 is about 0.196 here.
            ASSERT_GE(component, 50 / 255.0);
            ASSERT_LE(component, 1.0);
        }
        ASSERT_EQ(c.alpha(), 1.0);
    }
}

std::pair<double, double> readPair(const std::string& text) {
    double latitude = 0, longitude = 0;
    // sscanf returns the number of fields it converted. A malformed text is reported, but the test
    // goes on with zeros for whatever was not read.
    EXPECT_EQ(std::sscanf(text.c_str(), "%lf,%lf", &latitude, &longitude), 2) << text;
    return {latitude, longitude};
}

TEST_F(ToolTest, CoordinateConversionsRoundTripWithinAMetre) {
    const std::pair<double, double> places[] = {
        {39.908692, 116.397477}, {31.230416, 121.473701}, {22.543099, 114.057868}};
    for (const auto& [latitude, longitude] : places) {
        const std::string bd = ravo::Tool::bd_encrypt(latitude, longitude);
        const auto [bdLatitude, bdLongitude] = readPair(bd);
        // Latitude first, six decimals each; BD-09 lies a few hundred metres north-east.
        EXPECT_EQ(bd.find(',') - bd.find('.'), 7u) << bd;
        EXPECT_NEAR(bdLatitude - latitude, 0.006, 0.002);
        EXPECT_NEAR(bdLongitude - longitude, 0.0065, 0.002);

        const auto [backLatitude, backLongitude] = readPair(ravo::Tool::gd_decrypt(bdLatitude, bdLongitude));
        // 1e-5 degrees of latitude is about 1.1 metres. Rounding to six decimals adds at most 5e-7
        // degrees per conversion, far below that tolerance.
        EXPECT_NEAR(backLatitude, latitude, 1e-5);
        EXPECT_NEAR(backLongitude, longitude, 1e-5);
    }
}

}  // namespace
