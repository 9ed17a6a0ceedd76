/*
 * Turns the text of a tour script into checked steps and works out the picture names they lead to.
 * Each line is split into tokens, a trailing picture name is taken off, and the rest is checked
 * against what its command accepts. Drop lines make no step: they are collected and handed to the
 * next step that follows. The first problem ends parsing with a message that names its line, and
 * loading from a file puts the path in front of it.
 */
#include "shell/Tour.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include "crypto/Utf8.h"

namespace ravo::shell {

namespace {

// Whether a token was quoted is kept because it decides its meaning: a quoted "as" or "12" is
// text, never a keyword or a number, and an empty quoted text is still a token.
struct Token {
    std::string text;
    bool quoted = false;
};

// The error messages below spell out 40, 3600 and 1000 as text, so a changed limit needs its
// message changed too.
constexpr std::size_t kMaxShotName = 40;
constexpr double kLongestWait = 3600;
constexpr int kMostBackspaces = 1000;
constexpr double kFarthest = 100'000;  // points; keeps every coordinate finite and sane

// Splits a line into words and quoted texts; "#" outside quotes ends it.
bool tokenize(const std::string& line, std::vector<Token>& tokens, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // A carriage return counts as a blank, so files with CRLF line ends parse the same:
        // getline takes off only the line feed.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            Token token{{}, true};
            // Starts past the opening quote. A text must close on its own line, as only one line
            // is seen at a time.
            for (++i;; ++i) {
                if (i >= line.size()) {
                    error = "a text is not closed with \"";
                    return false;
                }
                if (line[i] == '"') break;
                if (line[i] == '\\') {
                    if (i + 1 >= line.size() || (line[i + 1] != '"' && line[i + 1] != '\\')) {
                        error = "only \\\" and \\\\ may follow \\ in a text";
                        return false;
                    }
                    // Skips the backslash so that the append below takes the escaped character
                    // itself; an escaped quote thus never reaches the closing test above.
                    ++i;
                }
                token.text += line[i];
            }
            ++i;
            tokens.push_back(std::move(token));
        } else {
            Token token;
            // A quote or "#" ends a word even without a blank before it: tap"x" gives the word tap
            // and the text x.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
                   line[i] != '"' && line[i] != '#') {
                token.text += line[i++];
            }
            tokens.push_back(std::move(token));
        }
    }
    return true;
}

// The whole token must be a number: "12px" leaves strtod's end at "p" and is refused. "nan" and
// "inf" do parse, so they are caught by the finiteness test. An empty text would pass the end test
// as 0, hence the early return.
std::optional<double> number(const Token& token) {
    if (token.quoted || token.text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(token.text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(value) || std::abs(value) > kFarthest) return std::nullopt;
    return value;
}

// The name becomes part of a file name, so dots, slashes and blanks are kept out.
bool validShotName(const std::string& name) {
    if (name.empty() || name.size() > kMaxShotName) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

// Reads the arguments of one command into `step`; an empty result means they fit.
std::string readArguments(const std::string& command, const std::vector<Token>& args, TourStep& step) {
    // Indexes `args` without a bounds check, so callers must test the count first, in the same
    // condition. `out` is generic because it fills both the plain delta and the optional point.
    auto points = [&](std::size_t first, auto& out) {
        auto x = number(args[first]);
        auto y = number(args[first + 1]);
        if (!x || !y) return false;
        out = kit::Point{*x, *y};
        return true;
    };
    auto text = [&](TourAction action) -> std::string {
        if (args.size() != 1 || !args[0].quoted) return command + " takes one quoted text";
        if (!crypto::isValidUtf8(args[0].text)) return "the text is not UTF-8";
        step.action = action;
        step.text = args[0].text;
        return {};
    };
    if (command == "tap") {
        if (args.size() == 1) return text(TourAction::TapText);
        step.action = TourAction::TapPoint;
        if (args.size() != 2 || !points(0, step.point)) return "tap takes a quoted text or X Y";
    } else if (command == "see") {
        return text(TourAction::See);
    } else if (command == "type") {
        std::string problem = text(TourAction::Type);
        // Only type refuses an empty text here; see and a tap by text accept one.
        if (problem.empty() && step.text.empty()) return "type needs some text";
        return problem;
    } else if (command == "return" || command == "back" || command == "demo") {
        if (!args.empty()) return command + " takes nothing";
        step.action = command == "return" ? TourAction::Return
                      : command == "back" ? TourAction::Back
                                          : TourAction::Demo;
    } else if (command == "backspace") {
        step.action = TourAction::Backspace;
        if (args.size() > 1) return "backspace takes at most a count";
        if (args.size() == 1) {
            auto count = number(args[0]);
            // The whole-number test refuses 2.5, so the cast below loses nothing.
            if (!count || *count < 1 || *count > kMostBackspaces || *count != std::floor(*count))
                return "backspace takes a whole count from 1 to 1000";
            step.count = static_cast<int>(*count);
        }
    } else if (command == "scroll") {
        step.action = TourAction::Scroll;
        // The delta comes first here and the point second, the reverse of drag. With two arguments
        // the point stays unset, which the player takes as the screen's centre.
        if ((args.size() != 2 && args.size() != 4) || !points(0, step.delta) ||
            (args.size() == 4 && !points(2, step.point)))
            return "scroll takes DX DY and optionally X Y";
    } else if (command == "drag") {
        step.action = TourAction::Drag;
        if (args.size() != 4 || !points(0, step.point) || !points(2, step.delta))
            return "drag takes X Y DX DY";
    } else if (command == "wait") {
        step.action = TourAction::Wait;
        auto seconds = args.size() == 1 ? number(args[0]) : std::nullopt;
        if (!seconds || *seconds <= 0 || *seconds > kLongestWait)
            return "wait takes seconds, above 0 and up to 3600";
        step.seconds = *seconds;
    } else {
        return "unknown step \"" + command + "\"";
    }
    return {};
}

}  // namespace

std::optional<Tour> Tour::parse(const std::string& text, std::string& error) {
    Tour tour;
    std::istringstream lines(text);
    std::string line;
    std::vector<TourDrop> drops;  // for the next step
    int number = 1;
    for (; std::getline(lines, line); ++number) {
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(number) + ": " + what;
            return std::nullopt;
        };
        std::vector<Token> tokens;
        std::string problem;
        if (!tokenize(line, tokens, problem)) return fail(problem);
        if (tokens.empty()) continue;
        if (tokens[0].quoted) return fail("a step starts with its command");
        if (tokens[0].text == "drop") {
            if (tokens.size() < 2 || !tokens[1].quoted || !tokens[1].text.starts_with("/"))
                return fail("drop takes one quoted path");
            // Needs exactly four tokens, with both words unquoted: drop "/a" before reply.
            const bool early = tokens.size() == 4 && !tokens[2].quoted && tokens[2].text == "before" &&
                               !tokens[3].quoted && tokens[3].text == "reply";
            if (tokens.size() != 2 && !early) return fail("drop takes a quoted path, then at most \"before reply\"");
            drops.push_back({tokens[1].text, early});
            continue;
        }
        TourStep step;
        // Takes the collected drops and leaves the list empty, so they apply to this step alone.
        // Blank and comment lines in between don't matter.
        step.dropReplies = std::exchange(drops, {});
        step.line = number;
        step.shotName = tokens[0].text;
        // At least three tokens are needed: command, "as" and name. For `back as menu` the name
        // becomes menu and the tokens shrink to `back`, so the argument check never sees the
        // suffix.
        if (tokens.size() >= 3 && !tokens[tokens.size() - 2].quoted &&
            tokens[tokens.size() - 2].text == "as") {
            if (tokens.back().quoted || !validShotName(tokens.back().text))
                return fail("a picture's name is 1 to 40 letters, digits, \"-\" or \"_\"");
            step.shotName = tokens.back().text;
            tokens.resize(tokens.size() - 2);
        }
        problem = readArguments(tokens[0].text, {tokens.begin() + 1, tokens.end()}, step);
        if (!problem.empty()) return fail(problem);
        tour.steps.push_back(std::move(step));
    }
    if (!drops.empty()) {
        error = "line " + std::to_string(number - 1) + ": drop is not followed by a step";
        return std::nullopt;
    }
    return tour;
}

std::optional<Tour> Tour::load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto tour = parse(text.str(), error);
    if (!tour) error = file.string() + ", " + error;
    return tour;
}

// The index is the number of names so far, so steps sharing a name still get separate files. It is
// padded to two digits and simply grows beyond that: 07-, 42-, 100-. The player numbers its
// pictures by the same pattern, and the two must stay alike.
std::vector<std::string> Tour::pictureNames() const {
    std::vector<std::string> names;
    auto add = [&names](const std::string& name) {
        char prefix[24];
        std::snprintf(prefix, sizeof prefix, "%02zu-", names.size());
        names.push_back(prefix + name + ".png");
    };
    add("start");
    for (const auto& step : steps) add(step.shotName);
    return names;
}

}  // namespace ravo::shell
