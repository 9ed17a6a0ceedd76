#pragma once

#include "net/Request.h"
#include "net/RequestCallbacks.h"
#include "net/TransferEngine.h"

namespace net {

// Requests sent directly, outside the serial RequestQueue: each goes out at once, beside any
// other, on the client's worker thread; events on the main run loop (see RequestCallbacks).
// A failure affects no other request. The callbacks keep what they capture alive until the
// request has ended, so an object whose request is running stays alive.
//
// shared() lives until the process ends, stopped at exit like RequestQueue::shared().
class HttpClient {
public:
    static HttpClient& shared();

    HttpClient();

    void send(Request request, RequestCallbacks callbacks);
    // Requests sent whose final event has not run yet on the main loop.
    std::size_t pendingCount() const { return engine_.pendingCount(); }

private:
    TransferEngine engine_;
};

}  // namespace net
