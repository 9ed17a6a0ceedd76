#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ChildProgram.h"
#include "devserver/DevServer.h"
#include "support/PlatformTest.h"

namespace ravo::shell {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Real time for the program to start and show the page, and then to end and close its output:
// ample on a loaded machine and a sanitizer build.
constexpr auto kPatience = 40s;

struct Process {
    pid_t pid = 0;
    pid_t parent = 0;
    char state = '?';
    std::string name;  // the kernel keeps 15 characters of it
};

// From /proc/PID/stat: "PID (NAME) STATE PARENT ...", where NAME may hold spaces and parentheses.
std::optional<Process> readProcess(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(file, text)) return std::nullopt;
    const auto open = text.find('(');
    const auto close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close + 4 > text.size())
        return std::nullopt;
    return Process{pid, std::atoi(text.c_str() + close + 4), text[close + 2],
                   text.substr(open + 1, close - open - 1)};
}

// The web engine's processes (WebKitWebProcess, WebKitNetworkProcess) among `app`'s descendants.
std::vector<Process> engineProcesses(pid_t app) {
    std::vector<Process> all;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        if (auto process = readProcess(std::stoi(name))) all.push_back(*process);
    }
    std::set<pid_t> family = {app};
    std::vector<Process> engine;
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& process : all) {
            if (!family.contains(process.parent) || !family.insert(process.pid).second) continue;
            grew = true;
            if (process.name.starts_with("WebKit")) engine.push_back(process);
        }
    }
    return engine;
}

bool isWebProcess(const Process& process) {
    return process.name.starts_with("WebKitWebProc");
}

// Still there and not ended (a zombie has ended; the name guards against a reused number).
bool running(const Process& process) {
    const auto now = readProcess(process.pid);
    return now && now->name == process.name && now->state != 'Z' && now->state != 'X';
}

// Reads `output` into `text` until it closes (true) or `until` passes (false).
bool readUntilClosed(int output, std::string& text, Clock::time_point until) {
    std::array<char, 4096> buffer;
    for (auto left = until - Clock::now(); left > Clock::duration::zero(); left = until - Clock::now()) {
        pollfd ready{output, POLLIN, 0};
        const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(left).count();
        if (::poll(&ready, 1, static_cast<int>(milliseconds)) <= 0) continue;
        const ssize_t n = ::read(output, buffer.data(), buffer.size());
        if (n == 0) return true;
        if (n > 0) text.append(buffer.data(), n);
    }
    return false;
}

// The program and the engine's processes it started; whatever of them is still there at the end of
// a case (a failed one) is killed, so that no stopped process outlives the test.
struct RunningProgram {
    ChildProgram child;
    std::vector<Process> engine;
    std::string output;

    ~RunningProgram() {
        for (const auto& process : engine) {
            if (running(process)) ::kill(process.pid, SIGKILL);
        }
        if (child.pid > 0) {
            ::kill(child.pid, SIGKILL);
            ::waitpid(child.pid, nullptr, 0);
        }
        closeInput();
        if (child.output >= 0) ::close(child.output);
    }

    void closeInput() {
        if (child.input >= 0) ::close(std::exchange(child.input, -1));
    }

    // Waits until the page's request has reached `server` (its web process runs the page) and the web
    // process is found: false when the program ended first, or took too long.
    bool awaitPageAsked(const devserver::DevServer& server) {
        const auto until = Clock::now() + kPatience;
        while (Clock::now() < until) {
            if (!server.requestsTo("/").empty()) {
                engine = engineProcesses(child.pid);
                if (std::any_of(engine.begin(), engine.end(), isWebProcess)) return true;
            }
            if (readUntilClosed(child.output, output, Clock::now() + 100ms)) return false;
        }
        return false;
    }

    // Waits until `server` has been asked anything: false when the program ended first, or took too long.
    bool awaitAsked(const devserver::DevServer& server) {
        const auto until = Clock::now() + kPatience;
        while (Clock::now() < until) {
            if (!server.requests().empty()) return true;
            if (readUntilClosed(child.output, output, Clock::now() + 100ms)) return false;
        }
        return false;
    }

    // The program's exit status once it has ended within `until`; -1 when it has not, or was killed.
    int awaitEnd(Clock::time_point until) {
        for (int status = 0; Clock::now() < until; std::this_thread::sleep_for(50ms)) {
            if (::waitpid(child.pid, &status, WNOHANG) != child.pid) continue;
            child.pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return -1;
    }
};

enum class Program {
    PageAtExit,  // page-at-exit on the page
    Tour,        // the app on the kit gallery's web page (its tour's one step waits for it)
    Window,      // the app in its window
};

// The program; the server holds the page, "/" of every role.
ChildProgram start(Program program, const devserver::DevServer& server, const fs::path& dir) {
    if (program == Program::PageAtExit)
        return startProgram(RAVO_PAGE_AT_EXIT_PROGRAM, {server.baseUrl(devserver::Role::Web) + "/"});
    if (program == Program::Window)
        return startShell({"--api", server.baseUrl(devserver::Role::Business)},
                          {"RAVO_HOME=" + (dir / "home").string()});
    const fs::path tour = dir / "web-page.tour";
    std::ofstream(tour) << "tap \"网页\"\n";
    return startShell({"--gallery", "--tour", tour.string(), "--shots", (dir / "shots").string(), "--api",
                       server.baseUrl(devserver::Role::Business), "--step-deadline", "3600"},
                      {"RAVO_HOME=" + (dir / "home").string(), "RAVO_REQUEST_TIMEOUT=3600"});
}

class ProgramEndTest : public test::PlatformTest {};

// A page that never comes (its server holds the reply), its web process stopped once it has asked
// for the page, so that it can do nothing of its own. However the program ends, by itself with the
// page still shown (through the web engine's stop before exit, as every program of ours), or told to
// by SIGTERM (the app, in the middle of a tour's step), it ends with its own status, no process of
// its web engine is left and its output closes, as a run that reads it (CI) needs. The app in its
// window ends on SIGINT the same way, once it has begun asking its server.
TEST_F(ProgramEndTest, LeavesNoProcessOfTheWebEngineWhenAPageCannotRun) {
    struct Case {
        const char* how;
        Program program;
        int signal;  // none: the program ends by itself
    };
    const Case cases[] = {
        {"a program's own end", Program::PageAtExit, 0},
        {"SIGTERM to the app", Program::Tour, SIGTERM},
        {"SIGINT to the app in its window", Program::Window, SIGINT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        devserver::DevServerOptions options;
        options.onePort = true;
        devserver::DevServer server(options);
        ASSERT_TRUE(server.start()) << server.error();
        server.inject("/", devserver::Fault::delay(3600), 1, 0);
        RunningProgram run;
        run.child = start(c.program, server, tempDir());
        ASSERT_GE(run.child.output, 0);
        if (c.program == Program::Window) {
            ASSERT_TRUE(run.awaitAsked(server)) << "the app asked nothing:\n" << run.output;
        } else {
            ASSERT_TRUE(run.awaitPageAsked(server)) << "no web process asked for the page:\n" << run.output;
        }

        for (const auto& process : run.engine) {
            if (isWebProcess(process)) ::kill(process.pid, SIGSTOP);
        }
        if (c.signal) {
            ::kill(run.child.pid, c.signal);
        } else {
            run.closeInput();
        }
        const auto until = Clock::now() + kPatience;
        EXPECT_TRUE(readUntilClosed(run.child.output, run.output, until))
            << "the program's output is still open:\n"
            << run.output;
        EXPECT_EQ(run.awaitEnd(until), c.signal ? 128 + c.signal : 0) << run.output;
        for (const auto& process : run.engine) {
            auto left = [&] { return running(process); };
            while (left() && Clock::now() < until) std::this_thread::sleep_for(50ms);
            EXPECT_FALSE(left()) << process.name << " " << process.pid << " is left";
        }
    }
}

}  // namespace
}  // namespace ravo::shell
