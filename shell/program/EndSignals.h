#pragma once

namespace ravo::shell {

// SIGTERM and SIGINT end the program the way its own end does (the session's teardown, the web
// engine's pages closed with their processes): the handler only notes the signal, and the window's
// loop and the tour's waits, which turn at least every quarter second, ask for it.
void catchEndSignals();
// The end signal received, or 0.
int endSignal();

}  // namespace ravo::shell
