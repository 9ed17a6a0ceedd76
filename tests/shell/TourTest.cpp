/*
 * Checks the text format of tours through `Tour::parse` and `Tour::load`. Both hand back a result
 * that tests as false on failure and fill the caller's `error` string. One test reads a single
 * text holding every accepted form and compares the steps field by field; another feeds bad lines
 * one at a time and looks for parts of the message; the last separates a tour with no steps from a
 * file that can't be read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/Tour.h"

namespace ravo::shell {
namespace {

TEST(TourTest, ReadsEveryKindOfStep) {
    std::string error;
    const auto tour = Tour::parse(
        "# a comment\n"
        "\n"
        "tap \"浏览记录\" as login-gate\n"
        "tap 187.5 643\n"
        "type \"说 \\\"三亚\\\" \\\\ 好\"   # trailing comment\n"
        "return\n"
        "backspace\n"
        "backspace 3\n"
        "scroll 0 300\n"
        "scroll 0 -40 100 200\n"
        "drag 187 160 0 220 as pulled\n"
        "wait 2.5\n"
        "back\n"
        "drop \"/Api/a\"\n"
        "drop \"/Api/b\" before reply\n"
        "demo\n"
        "see \"邮轮\"\n",
        error);
    ASSERT_TRUE(tour) << error;
    const auto& s = tour->steps;
    // Of the 17 lines, the comment, the blank line and the two drops make no step, which leaves
    // 13. The assertion stops the test here on a mismatch, since the indexing below would run past
    // the end.
    ASSERT_EQ(s.size(), 13u);

    EXPECT_EQ(s[0].action, TourAction::TapText);
    EXPECT_EQ(s[0].text, "浏览记录");
    EXPECT_EQ(s[0].shotName, "login-gate");
    EXPECT_EQ(s[0].line, 3);
    EXPECT_EQ(s[1].action, TourAction::TapPoint);
    EXPECT_EQ(*s[1].point, (kit::Point{187.5, 643}));
    // Without `as`, the shot is named after the command word.
    EXPECT_EQ(s[1].shotName, "tap");
    EXPECT_EQ(s[2].action, TourAction::Type);
    EXPECT_EQ(s[2].text, "说 \"三亚\" \\ 好");
    EXPECT_EQ(s[3].action, TourAction::Return);
    EXPECT_EQ(s[4].count, 1);
    EXPECT_EQ(s[5].count, 3);
    EXPECT_EQ(s[6].action, TourAction::Scroll);
    EXPECT_FALSE(s[6].point);
    EXPECT_EQ(s[6].delta, (kit::Point{0, 300}));
    EXPECT_EQ(*s[7].point, (kit::Point{100, 200}));
    EXPECT_EQ(s[8].action, TourAction::Drag);
    EXPECT_EQ(*s[8].point, (kit::Point{187, 160}));
    // The last two numbers of a drag are the distance moved, not the end point: from (187, 160) by
    // (0, 220).
    EXPECT_EQ(s[8].delta, (kit::Point{0, 220}));
    EXPECT_EQ(s[8].shotName, "pulled");
    EXPECT_DOUBLE_EQ(s[9].seconds, 2.5);
    EXPECT_EQ(s[10].action, TourAction::Back);
    EXPECT_EQ(s[11].action, TourAction::Demo);
    // Drops belong to the step after them, which keeps its own line.
    EXPECT_EQ(s[11].dropReplies, (std::vector<TourDrop>{{"/Api/a", false}, {"/Api/b", true}}));
    EXPECT_EQ(s[11].line, 16);
    EXPECT_TRUE(s[10].dropReplies.empty());
    EXPECT_EQ(s[12].action, TourAction::See);
    EXPECT_EQ(s[12].text, "邮轮");
}

TEST(TourTest, RefusesMalformedStepsNamingTheLine) {
    struct Case {
        std::string line;
        std::string reason;  // part of the message
    };
    // Numbers must be finite as well as well formed: 1e999 overflows a double and nan is no
    // position, so both are refused like the letter x.
    const std::vector<Case> cases = {
        {"jump 1 2", "unknown step \"jump\""},
        {"tap", "tap takes"},
        {"tap 1", "tap takes"},
        {"tap 1 2 3", "tap takes"},
        {"tap x 2", "tap takes"},
        {"tap 1e999 2", "tap takes"},
        {"tap nan 2", "tap takes"},
        {"tap \"浏览记录", "not closed"},
        {"tap \"a\\nb\"", "only \\\" and \\\\"},
        {"type 三亚", "one quoted text"},
        {"see 1 2", "one quoted text"},
        {"type \"\"", "needs some text"},
        {"type \"\xff\xfe\"", "not UTF-8"},
        {"return now", "takes nothing"},
        {"backspace 0", "whole count"},
        {"backspace 2.5", "whole count"},
        {"backspace 5000", "whole count"},
        {"scroll 10", "scroll takes"},
        {"scroll 1 2 3", "scroll takes"},
        {"drag 1 2 3", "drag takes"},
        {"wait", "wait takes"},
        {"wait 0", "wait takes"},
        {"wait -1", "wait takes"},
        {"wait 7200", "wait takes"},
        {"tap 1 2 as ../../etc", "picture's name"},
        {"tap 1 2 as \"名字\"", "picture's name"},
        {"\"tap\" 1 2", "starts with its command"},
        {"drop /Api/a", "one quoted path"},
        {"drop \"Api/a\"", "one quoted path"},
        {"drop \"/Api/a\"", "not followed by a step"},
        {"drop \"/Api/a\" before", "at most \"before reply\""},
        {"drop \"/Api/a\" after reply", "at most \"before reply\""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Tour::parse("wait 1\n" + c.line + "\n", error)) << c.line;
        EXPECT_NE(error.find("line 2: "), std::string::npos) << c.line << " -> " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << " -> " << error;
    }
}

TEST(TourTest, AnEmptyFileIsAnEmptyTourAndAMissingFileAnError) {
    std::string error;
    const auto empty = Tour::parse("# nothing but a comment\n\n", error);
    ASSERT_TRUE(empty);
    // An empty tour is a success with no steps, so callers must test the result itself, not its
    // step count, to detect failure.
    EXPECT_TRUE(empty->steps.empty());
    EXPECT_FALSE(Tour::load("/nonexistent/missing.tour", error));
    EXPECT_NE(error.find("/nonexistent/missing.tour"), std::string::npos);
}

}  // namespace
}  // namespace ravo::shell
