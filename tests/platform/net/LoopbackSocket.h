#pragma once

namespace nettest {

// A TCP socket bound to a free port on 127.0.0.1; returns the descriptor and sets `port`.
int bindLoopbackSocket(int& port);

// A port on 127.0.0.1 where nothing listens: connecting is refused.
int closedPort();

}  // namespace nettest
