#include "shell/program/EndSignals.h"

#include <signal.h>

#include <atomic>

namespace ravo::shell {

namespace {

std::atomic<int> received{0};
static_assert(std::atomic<int>::is_always_lock_free, "read and written from a signal handler");

void note(int signal) {
    received.store(signal);
}

}  // namespace

void catchEndSignals() {
    struct sigaction action = {};
    action.sa_handler = note;
    sigemptyset(&action.sa_mask);
    // The threads' system calls go on; the loops see the signal on their next turn.
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT}) sigaction(signal, &action, nullptr);
}

int endSignal() {
    return received.load();
}

}  // namespace ravo::shell
