#include "net/RequestQueue.h"

#include <cstdlib>

namespace net {

RequestQueue& RequestQueue::shared() {
    // Never destroyed: requests still queued keep their callbacks, which must not be torn down
    // while the process exits. Only the worker is stopped then.
    static RequestQueue* queue = [] {
        auto* made = new RequestQueue();
        std::atexit([] { shared().engine_.shutdown(); });
        return made;
    }();
    return *queue;
}

RequestQueue::RequestQueue() : engine_({.maxConcurrent = 1, .cancelWaitingOnFailure = true}) {}

void RequestQueue::add(Request request, RequestCallbacks callbacks) {
    engine_.add(std::move(request), std::move(callbacks));
}

}  // namespace net
