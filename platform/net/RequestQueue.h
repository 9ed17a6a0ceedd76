#pragma once

#include "net/Request.h"
#include "net/RequestCallbacks.h"
#include "net/TransferEngine.h"

namespace net {

// The serial request queue: one request on the wire at a time, in the order added, on one
// worker thread; events on the main run loop (see RequestCallbacks). It is never suspended.
// Redirects are followed and nothing is retried. When the running request fails at transport
// level (no connection, time-out), every request still waiting fails with ErrorCode::Cancelled;
// requests added after that go out normally.
//
// shared() is the one process-wide queue, made by its first use. It lives until the process
// ends: at exit its worker is stopped (the running request aborted, no further events) so that
// no thread runs while the process tears down. Other instances (tests) do the same when destroyed.
class RequestQueue {
public:
    static RequestQueue& shared();

    RequestQueue();

    void add(Request request, RequestCallbacks callbacks);
    // Requests sent whose final event has not run yet on the main loop.
    std::size_t pendingCount() const { return engine_.pendingCount(); }

private:
    TransferEngine engine_;
};

}  // namespace net
