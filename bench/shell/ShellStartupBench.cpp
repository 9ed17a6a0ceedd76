// The whole process as a user feels it, headless, with the embedded fixture servers: each
// iteration starts `ravo --first-frame-only` and times the moment it says "first frame" on its
// standard output (written right after the frame is drawn) and the moment the process has ended.
// The medians of the repetitions are the figures to quote: start to first frame (the iteration
// time), start to exit, and first frame to exit (counters).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <string>

namespace {

struct Run {
    double toFirstFrame = -1;  // negative when the program failed
    double toExit = -1;
};

// Seconds from fork to the "first frame" line and to the end of the process.
Run runToFirstFrame() {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        ::execl(RAVO_SHELL_PROGRAM, RAVO_SHELL_PROGRAM, "--first-frame-only", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    auto since = [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    double seconds = -1;
    std::string output;
    std::array<char, 256> buffer;
    for (ssize_t n; seconds < 0 && (n = ::read(pipeEnds[0], buffer.data(), buffer.size())) > 0;) {
        output.append(buffer.data(), static_cast<std::size_t>(n));
        if (output.find("first frame") != std::string::npos) seconds = since();
    }
    ::close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return {seconds, since()};
}

void BM_ProcessStartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        const Run run = runToFirstFrame();
        if (run.toFirstFrame < 0) {
            state.SkipWithError("ravo --first-frame-only failed");
            break;
        }
        state.SetIterationTime(run.toFirstFrame);
        state.counters["start_to_exit_ms"] = run.toExit * 1000;
        state.counters["first_frame_to_exit_ms"] = (run.toExit - run.toFirstFrame) * 1000;
    }
}
BENCHMARK(BM_ProcessStartToFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(21)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
