// The ravo program as a user feels it, headless with its embedded fixture servers: each iteration
// starts `ravo --first-frame-only` and times the moment it says "first frame" on its standard
// output (written right after the frame is drawn) and the moment the process has ended, and reads
// the process's peak memory and CPU time. The medians of the repetitions are the figures to quote:
// the time column is start to first frame; start_to_exit_ms, first_frame_to_exit_ms, peak_MiB
// and cpu_ms are counters. bench/shell/memory_breakdown.py tells where the peak memory goes.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <optional>
#include <string>

namespace {

struct ProcessRun {
    double firstFrameSeconds = 0;
    double exitSeconds = 0;
    double peakMiB = 0;
    double cpuSeconds = 0;
};

double seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// None when the program failed or never announced its first frame.
std::optional<ProcessRun> runFirstFrameOnly() {
    using Clock = std::chrono::steady_clock;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return std::nullopt;
    const auto start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        ::execl(RAVO_SHELL_PROGRAM, RAVO_SHELL_PROGRAM, "--first-frame-only", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    auto since = [&start] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    std::optional<double> firstFrame;
    std::string output;
    std::array<char, 256> buffer;
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer.data(), buffer.size())) > 0;) {
        output.append(buffer.data(), static_cast<std::size_t>(n));
        if (!firstFrame && output.find("first frame") != std::string::npos) firstFrame = since();
    }
    ::close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child) return std::nullopt;
    const double exit = since();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !firstFrame) return std::nullopt;
    return ProcessRun{*firstFrame, exit, static_cast<double>(usage.ru_maxrss) / 1024,
                      seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

void BM_ProcessStartToFirstFrameAndExit(benchmark::State& state) {
    for (auto _ : state) {
        const auto run = runFirstFrameOnly();
        if (!run) {
            state.SkipWithError("ravo --first-frame-only failed");
            break;
        }
        state.SetIterationTime(run->firstFrameSeconds);
        state.counters["start_to_exit_ms"] = run->exitSeconds * 1e3;
        state.counters["first_frame_to_exit_ms"] = (run->exitSeconds - run->firstFrameSeconds) * 1e3;
        state.counters["peak_MiB"] = run->peakMiB;
        state.counters["cpu_ms"] = run->cpuSeconds * 1e3;
    }
}
BENCHMARK(BM_ProcessStartToFirstFrameAndExit)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(21)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
