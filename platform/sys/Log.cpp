/*
 * Sends each line to the installed hook, or to standard error or standard output when there is
 * none. One mutex covers both the swap of hooks and the whole write, so lines from several threads
 * do not mix. LogCapture is such a hook: it gathers lines under a second mutex, which its readers
 * take alone, and hands the stream back to the previous hook when it ends.
 */
#include "sys/Log.h"

#include <cstdio>

namespace sys {

namespace {

// Held while a line is written, so a capture that goes away never receives a line late
// (recursive: a hook may log).
std::recursive_mutex& hookMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

Log::Hook& currentHook() {
    static Log::Hook hook;
    return hook;
}

void write(LogStream stream, const std::string& text) {
    std::lock_guard lock(hookMutex());
    if (const Log::Hook& hook = currentHook()) {
        hook(stream, text);
        return;
    }
    std::FILE* file = stream == LogStream::System ? stderr : stdout;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fputc('\n', file);
    std::fflush(file);
}

}  // namespace

void Log::system(const std::string& text) {
    write(LogStream::System, text);
}

void Log::out(const std::string& text) {
    write(LogStream::Stdout, text);
}

Log::Hook Log::setHook(Hook hook) {
    std::lock_guard lock(hookMutex());
    // After the swap the parameter holds the previous hook, which is what the caller gets back.
    std::swap(currentHook(), hook);
    return hook;
}

LogCapture::LogCapture() {
    previous_ = Log::setHook([this](LogStream stream, const std::string& text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({stream, text});
    });
}

LogCapture::~LogCapture() {
    Log::setHook(std::move(previous_));
}

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> LogCapture::lines(LogStream stream) const {
    std::vector<std::string> result;
    std::lock_guard lock(mutex_);
    for (const auto& line : lines_) {
        if (line.stream == stream) result.push_back(line.text);
    }
    return result;
}

bool LogCapture::contains(LogStream stream, const std::string& fragment) const {
    // Searches a copy, so no lock is held; an empty fragment matches as soon as the stream has a
    // line.
    for (const auto& text : lines(stream)) {
        if (text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace sys
