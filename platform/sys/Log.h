#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace sys {

enum class LogStream { System, Stdout };

// The two places the app writes diagnostics to: the system log (standard error here) and the
// standard output. The texts written there are observable behaviour, so tests can install a
// hook that receives every line instead of the real streams.
class Log {
public:
    using Hook = std::function<void(LogStream, const std::string&)>;

    // One line in the system log.
    static void system(const std::string& text);
    // One line on the standard output (a line break is added).
    static void out(const std::string& text);

    // While a hook is installed, lines go to it and not to the streams. Returns the previous
    // hook; an empty hook restores the streams.
    static Hook setHook(Hook hook);
};

struct LogLine {
    LogStream stream;
    std::string text;
};

// Records every line written while it lives (tests). Captures nest: the newest one receives
// the lines, and its destruction restores the one before it. Safe to write from any thread.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    std::vector<std::string> lines(LogStream stream) const;
    // Whether a line of the stream contains `fragment`.
    bool contains(LogStream stream, const std::string& fragment) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
    Log::Hook previous_;
};

}  // namespace sys
