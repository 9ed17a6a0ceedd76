/*
 * Checks how the command line becomes ShellOptions and which combinations are refused. Parsing
 * returns the options, or nothing together with a reason in the error text, which the tests print
 * or search. Some options follow from others: a tour or a first-frame run turns headless on
 * without the flag. The last test passes parsed options on to ShellSession to see where a headless
 * run's clock starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/ShellOptions.h"
#include "shell/ShellSession.h"
#include "sys/Clock.h"

namespace ravo::shell {
namespace {

// Shortens the calls below. The caller's error text is filled in when the result is empty.
std::optional<ShellOptions> parse(const std::vector<std::string>& arguments, std::string& error) {
    return ShellOptions::parse(arguments, error);
}

TEST(ShellOptionsTest, AWindowByDefault) {
    std::string error;
    const auto options = parse({}, error);
    // Stops here on a refusal, since the lines below dereference the options.
    ASSERT_TRUE(options) << error;
    EXPECT_FALSE(options->headless);
    EXPECT_FALSE(options->gallery);
    EXPECT_FALSE(options->apiUrl);
    EXPECT_FALSE(options->home);
    EXPECT_EQ(options->screenWidth, 375);
    EXPECT_EQ(options->screenHeight, 667);
    EXPECT_EQ(options->systemVersion, "10.2");
}

TEST(ShellOptionsTest, ReadsEveryFlag) {
    std::string error;
    // No --headless is passed, so the headless value checked at the end comes from --tour alone.
    const auto options = parse({"--gallery", "--api", "http://127.0.0.1:8080", "--home", "/tmp/h", "--screen",
                                "320x568", "--system-version", "7.0.3", "--scale", "1.5", "--tour", "a.tour",
                                "--shots", "out", "--photos", "pics", "--timed", "--floor", "--step-deadline",
                                "2.5"},
                               error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->gallery);
    EXPECT_EQ(*options->apiUrl, "http://127.0.0.1:8080");
    EXPECT_EQ(*options->home, "/tmp/h");
    // "320x568" splits at the x into width 320 and height 568.
    EXPECT_EQ(options->screenWidth, 320);
    EXPECT_EQ(options->screenHeight, 568);
    EXPECT_EQ(options->systemVersion, "7.0.3");
    EXPECT_EQ(*options->scale, 1.5);
    EXPECT_EQ(*options->tourFile, "a.tour");
    EXPECT_EQ(*options->shotsDir, "out");
    EXPECT_EQ(*options->photosDir, "pics");
    EXPECT_TRUE(options->timed);
    EXPECT_TRUE(options->floor);
    EXPECT_EQ(*options->stepDeadline, 2.5);
    // A tour has no window.
    EXPECT_TRUE(options->headless);
}

TEST(ShellOptionsTest, FirstFrameRunsHeadlessWithOrWithoutPictures) {
    std::string error;
    // No --shots is given: a first-frame run may go without pictures, while a tour without --shots
    // is refused below.
    const auto options = parse({"--first-frame-only"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_TRUE(options->firstFrameOnly);
}

TEST(ShellOptionsTest, RefusesWhatCannotBeRun) {
    struct Case {
        std::vector<std::string> arguments;
        std::string reason;
    };
    // Each reason is only a part of the message. An empty value counts as a missing one, as with
    // --home. Flags that depend on others are refused alone, so --floor needs --timed, which in
    // turn needs --tour. The sizes and numbers show both malformed texts, such as "375x667x2", and
    // values out of range, such as a width of 99 or a scale of 0 or 5.
    const std::vector<Case> cases = {
        {{"--fly"}, "unknown argument"},
        {{"--tour"}, "needs a value"},
        {{"--home", ""}, "needs a value"},
        {{"--photos"}, "needs a value"},
        {{"--headless"}, "needs --tour"},
        {{"--tour", "a.tour"}, "needs --shots"},
        {{"--timed"}, "--timed needs --tour"},
        {{"--tour", "a.tour", "--shots", "out", "--floor"}, "--floor needs --timed"},
        {{"--tour", "a.tour", "--shots", "o", "--first-frame-only"}, "exclude each other"},
        {{"--screen", "375"}, "--screen takes"},
        {{"--screen", "375x-1"}, "--screen takes"},
        {{"--screen", "99x667"}, "--screen takes"},
        {{"--screen", "375.5x667"}, "--screen takes"},
        {{"--screen", "375x667x2"}, "--screen takes"},
        {{"--scale", "0"}, "--scale takes"},
        {{"--scale", "5"}, "--scale takes"},
        {{"--scale", "two"}, "--scale takes"},
        {{"--tour", "a.tour", "--shots", "o", "--step-deadline", "0"}, "--step-deadline takes"},
        {{"--step-deadline", "5"}, "--step-deadline needs --tour"},
    };
    for (const auto& c : cases) {
        // A fresh text for each case, so that a reason left by the case before cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(parse(c.arguments, error)) << c.arguments.front();
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.arguments.front() << " -> " << error;
    }
}

// Headless tours start at a fixed moment; against servers of one's own the payment host checks
// time stamps against its clock, so the tour's clock starts at the wall clock's.
TEST(ShellOptionsTest, TheHeadlessClockFollowsTheWallClockOnlyUnderApi) {
    std::string error;
    const auto fixture = parse({"--tour", "t.tour", "--shots", "s"}, error);
    const auto own = parse({"--tour", "t.tour", "--shots", "s", "--api", "http://127.0.0.1:8080"}, error);
    ASSERT_TRUE(fixture && own) << error;
    // Equality holds because the fixture run starts where a new ManualClock stands, which makes
    // runs repeatable. The other start can only be near the system clock, as the two readings are
    // taken at different moments.
    EXPECT_EQ(ShellSession::headlessClockStart(*fixture), sys::ManualClock().now());
    EXPECT_NEAR(ShellSession::headlessClockStart(*own), sys::SystemClock().now(), 60);
}

}  // namespace
}  // namespace ravo::shell
