/*
 * Hands each request to an engine set up with no practical limit on concurrency and without
 * cancelling waiting requests after a failure.
 */
#include "net/HttpClient.h"

#include <cstdlib>
#include <limits>

namespace net {

HttpClient& HttpClient::shared() {
    // Never destroyed, for the reason RequestQueue::shared() gives.
    static HttpClient* client = [] {
        auto* made = new HttpClient();
        // std::atexit takes a plain function, so the lambda captures nothing and reaches the
        // client through shared().
        std::atexit([] { shared().engine_.shutdown(); });
        return made;
    }();
    return *client;
}

HttpClient::HttpClient()
    : engine_({.maxConcurrent = std::numeric_limits<std::size_t>::max(), .cancelWaitingOnFailure = false}) {}

void HttpClient::send(Request request, RequestCallbacks callbacks) {
    engine_.add(std::move(request), std::move(callbacks));
}

}  // namespace net
