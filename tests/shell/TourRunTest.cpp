#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "PersonalData.h"
#include "ChildProgram.h"
#include "devserver/DevServer.h"
#include "gfx/Canvas.h"
#include "gfx/Image.h"
#include "net/HttpClient.h"
#include "shell/Tour.h"
#include "shell/TourReferences.h"
#include "sys/FileManager.h"
#include "support/PlatformTest.h"
#include "support/ScopedEnvironment.h"

namespace ravo::shell {
namespace {

namespace fs = std::filesystem;

// The My page's header and what stands on it, in points below the status bar.
constexpr double kBlankedHeaderHeight = 180;

struct ProgramRun {
    int status = -1;
    std::string output;  // standard output and error together
    // From the last output to the end of the process, as a user watching it sees the end.
    double secondsFromLastOutputToExit = 0;
};

// Runs the ravo program (see startShell) until it ends.
ProgramRun runShell(const std::vector<std::string>& arguments, const std::vector<std::string>& extra = {}) {
    const ChildProgram child = startShell(arguments, extra);
    ProgramRun run;
    if (child.output < 0) return run;
    ::close(child.input);
    std::array<char, 4096> buffer;
    auto lastOutput = std::chrono::steady_clock::now();
    for (ssize_t n; (n = ::read(child.output, buffer.data(), buffer.size())) > 0;) {
        run.output.append(buffer.data(), n);
        lastOutput = std::chrono::steady_clock::now();
    }
    ::close(child.output);
    int status = 0;
    if (child.pid > 0 && ::waitpid(child.pid, &status, 0) == child.pid && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    run.secondsFromLastOutputToExit =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - lastOutput).count();
    return run;
}

// Width and height from a PNG's header; 0 x 0 for anything else.
std::pair<unsigned, unsigned> pngSize(const std::string& bytes) {
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    auto word = [&](std::size_t at) {
        unsigned value = 0;
        for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return {word(16), word(20)};
}

std::vector<std::string> committedTours() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(RAVO_TOURS_DIR)) {
        if (entry.path().extension() == ".tour") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The texts a tour may show cut or overlapping, each reviewed: "tour<TAB>fault key<TAB># reason".
std::set<std::string> allowedTextFaults(const std::string& tour) {
    std::set<std::string> keys;
    std::ifstream list(fs::path(RAVO_TOURS_DIR) / "text-fit-allowed.txt");
    for (std::string line; std::getline(list, line);) {
        if (line.empty() || line[0] == '#' || !line.starts_with(tour + "\t")) continue;
        const std::size_t reason = line.find("\t# ");
        if (reason == std::string::npos) continue;
        keys.insert(line.substr(tour.size() + 1, reason - tour.size() - 1));
    }
    return keys;
}

class TourRunTest : public test::PlatformTest, public ::testing::WithParamInterface<std::string> {};

// Every committed tour plays to its end headless (no window of its own) and leaves one picture of
// the whole screen (375 x 667 points at scale 2) per step, each different from the one before: a step
// that changes nothing on screen means the tap or the scroll did not do what the tour meant.
// Afterwards neither its log nor its app home outside the keychain holds a fixture user's
// password, token, card, phone number, ID number or birthday, and no text it showed was cut or
// drawn over another unless reviewed, and every picture and the texts it shows match its reviewed
// reference.
TEST_P(TourRunTest, PlaysHeadlessWithOnePicturePerStep) {
    const fs::path tourFile = fs::path(RAVO_TOURS_DIR) / (GetParam() + ".tour");
    std::string error;
    const auto tour = Tour::load(tourFile, error);
    ASSERT_TRUE(tour) << error;
    // The pictures stay in artifacts/tours/<tour>/ (or under RAVO_TOUR_PICTURES), where a refresh
    // of the references takes them from.
    const char* keep = std::getenv("RAVO_TOUR_PICTURES");
    const fs::path shots = (keep && *keep ? fs::path(keep) : fs::path(RAVO_TOUR_ARTIFACTS_DIR)) / GetParam();
    std::error_code cleared;
    fs::remove_all(shots, cleared);
    const fs::path home = tempDir() / "home";
    std::vector<std::string> arguments = {"--tour", tourFile.string(), "--shots", shots.string()};
    // Tours named "gallery..." walk the kit gallery; the others the app, with the tours' photos.
    if (GetParam().starts_with("gallery")) {
        arguments.push_back("--gallery");
    } else {
        arguments.insert(arguments.end(), {"--photos", (fs::path(RAVO_TOURS_DIR) / "photos").string()});
    }

    const ProgramRun run = runShell(arguments, {"RAVO_HOME=" + home.string()});
    ASSERT_EQ(run.status, 0) << run.output;
    for (const auto& finding :
         personalDataFound(fixturePersonalValues(RAVO_FIXTURES_DIR), home, run.output)) {
        ADD_FAILURE() << finding;
    }

    const std::vector<std::string> expected = tour->pictureNames();
    std::string previous;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::string bytes = sys::FileManager::readFile(shots / expected[i]).value_or("");
        ASSERT_FALSE(bytes.empty()) << expected[i] << " is missing";
        EXPECT_EQ(pngSize(bytes), (std::pair<unsigned, unsigned>(750, 1334))) << expected[i];
        if (i > 0) {
            EXPECT_NE(bytes, previous) << expected[i] << " shows what " << expected[i - 1] << " showed";
        }
        previous = bytes;
    }
    const auto pictures =
        std::count_if(fs::directory_iterator(shots), fs::directory_iterator(),
                      [](const fs::directory_entry& entry) { return entry.path().extension() == ".png"; });
    EXPECT_EQ(static_cast<std::size_t>(pictures), expected.size());

    // The summary's lines: the fault's key, then its first picture and how many show it.
    const std::set<std::string> allowed = allowedTextFaults(GetParam());
    std::ifstream summary(shots / "text-fit.txt");
    ASSERT_TRUE(summary) << "no text-fit.txt";
    for (std::string line; std::getline(summary, line);) {
        const std::size_t count = line.rfind('\t');
        const std::size_t shot = count == std::string::npos ? count : line.rfind('\t', count - 1);
        if (shot == std::string::npos || !allowed.contains(line.substr(0, shot)))
            ADD_FAILURE() << "text that does not fit (see the step's .txt beside its picture): " << line;
    }

    // Every picture and its texts as its reviewed reference shows them.
    const TourReferences references(fs::path(RAVO_TOURS_DIR) / "references" / GetParam());
    for (const auto& change : references.compare(shots, expected)) {
        const fs::path sheet = references.writeSheet(shots, change);
        ADD_FAILURE() << TourReferences::describe(change) << (sheet.empty() ? "" : "; before and after: ")
                      << sheet.string() << "\nIf the change is meant, take it: scripts/refresh-references "
                      << GetParam();
    }
}

INSTANTIATE_TEST_SUITE_P(Committed, TourRunTest, ::testing::ValuesIn(committedTours()), [](const auto& info) {
    std::string name = info.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

class ShellProgramTest : public test::PlatformTest {};

// A tour's drop reaches a fixture server running on its own (--api) through its control path:
// the next request to the path, after the tour, is closed before any byte of its reply.
TEST_F(ShellProgramTest, ADropReachesAnOutsideFixtureServer) {
    devserver::DevServerOptions options;
    options.onePort = true;
    options.controlPath = true;
    devserver::DevServer server(options);
    ASSERT_TRUE(server.start()) << server.error();
    const fs::path tourFile = tempDir() / "drop.tour";
    std::ofstream(tourFile) << "drop \"/Api/MobileOrder450/PayOrderByGiftCard\" before reply\nwait 1\n";
    const ProgramRun run =
        runShell({"--tour", tourFile.string(), "--shots", (tempDir() / "shots").string(), "--api",
                  server.baseUrl(devserver::Role::Business)},
                 {"RAVO_HOME=" + (tempDir() / "home").string()});
    ASSERT_EQ(run.status, 0) << run.output;

    net::Request pay(*net::URL::fromString(server.baseUrl(devserver::Role::Business) +
                                           "/Api/MobileOrder450/PayOrderByGiftCard"),
                     "POST");
    pay.body = "{}";
    std::optional<bool> failed;
    net::RequestCallbacks callbacks;
    callbacks.completed = [&](const net::Response&) { failed = false; };
    callbacks.failed = [&](const net::Error&) { failed = true; };
    net::HttpClient::shared().send(std::move(pay), std::move(callbacks));
    ASSERT_TRUE(runUntil([&] { return failed.has_value(); }));
    EXPECT_TRUE(*failed);
}

// A step waits for what it set going no longer than its deadline, then fails naming what is still
// busy: a web page that never comes, a reply that never comes under its screen's loading overlay.
// The deadline here is a third of the default, still ample for the steps before the held one on a
// loaded machine; the app's requests time out long after it, so the held reply is still awaited.
TEST_F(ShellProgramTest, AStepThatNeverSettlesFailsAtItsDeadlineNamingWhatIsBusy) {
    struct Case {
        const char* what;
        const char* heldPath;
        const char* tour;
        bool gallery;
        const char* failure;
    };
    const Case cases[] = {
        {"the gallery's web page", "/", "tap \"网页\"\n", true,
         "line 1: still busy after 20 s: a web page loading"},
        {"a product's detail", "/Api/MobileProduct530/GetProductDetailById",
         "tap \"搜索\"\ntap 187 42\ntype \"三亚\"\nreturn\ntap \"海南三亚双飞5日游\"\n", false,
         "line 5: still busy after 20 s: a request out, the loading overlay"},
    };
    for (const auto& c : cases) {
        devserver::DevServerOptions options;
        options.onePort = true;
        devserver::DevServer server(options);
        ASSERT_TRUE(server.start()) << server.error();
        server.inject(c.heldPath, devserver::Fault::delay(3600), 1, 0);
        const fs::path tourFile = tempDir() / "held.tour";
        std::ofstream(tourFile) << c.tour;
        std::vector<std::string> arguments = {"--tour",          tourFile.string(),
                                              "--shots",         (tempDir() / "shots").string(),
                                              "--api",           server.baseUrl(devserver::Role::Business),
                                              "--step-deadline", "20"};
        if (c.gallery) arguments.push_back("--gallery");

        const ProgramRun run =
            runShell(arguments, {"RAVO_HOME=" + (tempDir() / "home").string(), "RAVO_REQUEST_TIMEOUT=3600"});
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_NE(run.output.find(c.failure), std::string::npos) << c.what << ": " << run.output;
    }
}

TEST_F(ShellProgramTest, AStepThatCannotBeDoneEndsTheTourNamingItsLine) {
    const fs::path tourFile = tempDir() / "broken.tour";
    std::ofstream(tourFile) << "tap \"浏览记录\" as gate\ntap \"没有这个按钮\"\nback\n";
    const fs::path shots = tempDir() / "shots";

    const ProgramRun run = runShell({"--tour", tourFile.string(), "--shots", shots.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("line 2: no label \"没有这个按钮\" is shown"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::exists(shots / "00-start.png"));
    EXPECT_TRUE(fs::exists(shots / "01-gate.png"));
    EXPECT_FALSE(fs::exists(shots / "02-tap.png"));
}

TEST_F(ShellProgramTest, RefusesAMalformedTourBeforeStarting) {
    const fs::path tourFile = tempDir() / "malformed.tour";
    std::ofstream(tourFile) << "wait 1\nfly away\n";
    const ProgramRun run = runShell({"--tour", tourFile.string(), "--shots", (tempDir() / "shots").string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("line 2: unknown step \"fly\""), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(tempDir() / "shots"));
}

// The benchmarks' cold list, timed: each step its time, then the floor; only the last picture,
// which shows what the untimed tour shows after its quiet waits (every row and picture drawn).
TEST_F(ShellProgramTest, ATimedTourSettlesOnItsWorkAndTimesEachStep) {
    const std::string tour = std::string(RAVO_BENCH_TOURS_DIR) + "/cruise-list.tour";
    const fs::path timed = tempDir() / "timed";
    const ProgramRun run = runShell({"--tour", tour, "--shots", timed.string(), "--timed", "--floor"});
    ASSERT_EQ(run.status, 0) << run.output;

    std::ifstream timings(timed / "timings.txt");
    std::vector<std::string> names;
    for (std::string line; std::getline(timings, line);) {
        const auto tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        names.push_back(line.substr(0, tab));
        EXPECT_GT(std::stod(line.substr(tab + 1)), 0) << line;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"01-search-tab", "02-search-field", "03-typed", "04-list",
                                               "05-list-shown", "06-first-row", "floor"}));
    std::vector<std::string> pictures;
    for (const auto& entry : fs::directory_iterator(timed)) {
        if (entry.path().extension() == ".png") pictures.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(pictures, std::vector<std::string>{"06-first-row.png"});
    EXPECT_FALSE(fs::exists(timed / "text-fit.txt"));

    const fs::path quiet = tempDir() / "quiet";
    ASSERT_EQ(runShell({"--tour", tour, "--shots", quiet.string()}).status, 0);
    const auto timedList = sys::FileManager::readFile(timed / "06-first-row.png");
    EXPECT_TRUE(timedList && timedList == sys::FileManager::readFile(quiet / "06-first-row.png"))
        << "the timed picture differs from the quiet one";
}

// The references see what a user sees: the My page as the account tour first shows it matches its
// reference, and fails it once its upper part (the header and what stands on it) is painted white.
TEST_F(ShellProgramTest, TheMyPageWithItsHeaderBlankedFailsItsReference) {
    const fs::path tourFile = tempDir() / "my.tour";
    std::ofstream(tourFile) << "tap \"我的\" as my-signed-out\n";
    const fs::path shots = tempDir() / "shots";
    const ProgramRun run = runShell({"--tour", tourFile.string(), "--shots", shots.string(), "--photos",
                                     (fs::path(RAVO_TOURS_DIR) / "photos").string()});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string picture = "01-my-signed-out.png";
    const TourReferences references(fs::path(RAVO_TOURS_DIR) / "references" / "account");
    auto changesOfPicture = [&] {
        auto changes = references.compare(shots, {picture});
        std::erase_if(changes, [](const auto& change) { return change.kind == TourReferences::Kind::Gone; });
        return changes;
    };
    EXPECT_TRUE(changesOfPicture().empty());

    const auto shown = gfx::Image::fromFile(shots / picture);
    ASSERT_TRUE(shown);
    gfx::Canvas canvas(gfx::Size{375, 667}, 2, true);
    canvas.drawImage(*shown, gfx::Rect(0, 0, 375, 667));
    canvas.fillRect(gfx::Rect(0, 20, 375, kBlankedHeaderHeight), gfx::Color::whiteColor());
    ASSERT_TRUE(canvas.writePNG(shots / picture));
    const auto changes = changesOfPicture();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].kind, TourReferences::Kind::Differs);
}

// The references see every character: with one child's price 300 lower in the fixture, the order
// list the orders tour shows once its lost first page is retried has one amount with one digit
// changed ("￥14307.00" to "￥14007.00"), which the picture's tolerance lets pass and its texts do
// not.
TEST_F(ShellProgramTest, TheOrdersTourWithOneDigitOfAnAmountChangedFailsItsReference) {
    const fs::path fixtures = tempDir() / "fixtures";
    fs::copy(RAVO_FIXTURES_DIR, fixtures, fs::copy_options::recursive);
    std::string products = sys::FileManager::readFile(fixtures / "products.json").value_or("");
    const std::string price = "\"childPrice\":3709";
    const auto at = products.find(price);
    ASSERT_NE(at, std::string::npos);
    products.replace(at, price.size(), "\"childPrice\":3409");
    std::ofstream(fixtures / "products.json", std::ios::trunc) << products;

    // The orders tour up to that list.
    const fs::path tourFile = tempDir() / "orders.tour";
    {
        std::ifstream committed(fs::path(RAVO_TOURS_DIR) / "orders.tour");
        std::ofstream part(tourFile);
        for (std::string line; std::getline(committed, line);) {
            part << line << '\n';
            if (line.ends_with(" as retried")) break;
        }
    }
    const fs::path shots = tempDir() / "shots";
    const ProgramRun run = runShell({"--tour", tourFile.string(), "--shots", shots.string(), "--photos",
                                     (fs::path(RAVO_TOURS_DIR) / "photos").string()},
                                    {"RAVO_DEVSERVER_FIXTURES=" + fixtures.string()});
    ASSERT_EQ(run.status, 0) << run.output;

    const TourReferences references(fs::path(RAVO_TOURS_DIR) / "references" / "orders");
    auto changes = references.compare(shots, {"09-retried.png"});
    std::erase_if(changes, [](const auto& change) { return change.kind == TourReferences::Kind::Gone; });
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].file, "09-retried.texts.txt");
    EXPECT_EQ(changes[0].kind, TourReferences::Kind::Differs);
    EXPECT_EQ(changes[0].lines, (std::vector<std::string>{"- \"￥14307.00\"", "+ \"￥14007.00\""}));
}

TEST_F(ShellProgramTest, TheFirstFrameIsAnnouncedAndKept) {
    const fs::path shots = tempDir() / "first";
    const ProgramRun run = runShell({"--first-frame-only", "--shots", shots.string(), "--screen", "320x568"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("first frame 640x1136"), std::string::npos) << run.output;
    EXPECT_EQ(pngSize(sys::FileManager::readFile(shots / "00-start.png").value_or("")),
              (std::pair<unsigned, unsigned>(640, 1136)));
}

// What a headless start loads: never SDL (the window's library) nor libsecret (its keychain items
// live in files), as the loader's own list of the objects it opens shows.
TEST_F(ShellProgramTest, AHeadlessStartNeverLoadsTheWindowOrSecretServiceLibrary) {
    const ProgramRun run = runShell({"--first-frame-only"}, {"LD_DEBUG=files"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("libcairo"), std::string::npos);  // the loader did report
    EXPECT_EQ(run.output.find("libSDL2"), std::string::npos);
    EXPECT_EQ(run.output.find("libsecret"), std::string::npos);
}

// Fonts come from the private cache the first run builds: a later run reads neither the system's
// font configuration (here missing, which fontconfig would report) nor the font folder again.
TEST_F(ShellProgramTest, FontsComeFromTheCacheTheFirstRunBuilt) {
    const fs::path cache = tempDir() / "cache";
    const std::string cacheHome = "XDG_CACHE_HOME=" + cache.string();
    ASSERT_EQ(runShell({"--first-frame-only"}, {cacheHome}).status, 0);
    std::vector<std::pair<fs::path, fs::file_time_type>> built;
    for (const auto& entry : fs::directory_iterator(cache / "ravo" / "fontconfig"))
        built.emplace_back(entry.path(), entry.last_write_time());
    ASSERT_GE(built.size(), 2u);  // the folder's cache and the family's file

    const ProgramRun later =
        runShell({"--first-frame-only"}, {cacheHome, "FONTCONFIG_FILE=/nonexistent.conf"});
    ASSERT_EQ(later.status, 0) << later.output;
    EXPECT_EQ(later.output.find("Fontconfig"), std::string::npos) << later.output;
    for (const auto& [path, written] : built) EXPECT_EQ(fs::last_write_time(path), written) << path;
}

// Asked to end (here: once the first frame is out), the process ends without waiting for the app's
// idle connections to the embedded servers to time out (5 s); the bound leaves room for a loaded
// machine and a sanitizer build.
TEST_F(ShellProgramTest, EndsAtOnceWhenDone) {
    const ProgramRun run = runShell({"--first-frame-only"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_LT(run.secondsFromLastOutputToExit, 1.5);
}

// An app home set in the environment is used by headless runs too, and kept.
TEST_F(ShellProgramTest, ExplicitHomeWinsOverTheTemporaryOne) {
    const fs::path home = tempDir() / "explicit-home";
    ProgramRun run;
    {
        const test::ScopedEnvironment environment{{"RAVO_HOME", home.c_str()}};
        run = runShell({"--first-frame-only"});
    }
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(fs::exists(home / "Documents" / "RavoDB.sqlite"));
}

// One app per home: a second launch on a home another process holds ends at once, saying so,
// and touches nothing there.
TEST_F(ShellProgramTest, ASecondAppOnTheSameHomeEndsAndTouchesNothing) {
    const fs::path home = tempDir() / "shared-home";
    fs::create_directories(home);
    // This test holds the home, as the first app would.
    const int held = ::open(home.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    const ProgramRun run = runShell({"--first-frame-only"}, {"RAVO_HOME=" + home.string()});
    ::close(held);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("is in use by another process"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::is_empty(home));

    // Once it is free, the app starts there.
    EXPECT_EQ(runShell({"--first-frame-only"}, {"RAVO_HOME=" + home.string()}).status, 0);
    EXPECT_TRUE(fs::exists(home / "Documents" / "RavoDB.sqlite"));
}

}  // namespace
}  // namespace ravo::shell
