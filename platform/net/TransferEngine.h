#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

#include "net/Request.h"
#include "net/RequestCallbacks.h"

namespace net {

// Runs requests on one worker thread of its own, through libcurl, at most `maxConcurrent` at a
// time, in the order they were added; events go to the main run loop. Shared by the serial
// RequestQueue and the HttpClient.
class TransferEngine {
public:
    struct Options {
        std::size_t maxConcurrent = 1;
        // When a running request fails at transport level, every request still waiting fails with
        // ErrorCode::Cancelled; requests added after that run normally.
        bool cancelWaitingOnFailure = false;
    };

    explicit TransferEngine(Options options);
    // Stops the worker (see shutdown), then releases what it still held on the calling thread.
    ~TransferEngine();
    TransferEngine(const TransferEngine&) = delete;
    TransferEngine& operator=(const TransferEngine&) = delete;

    void add(Request request, RequestCallbacks callbacks);

    // Requests added whose final event (completed or failed) has not run yet on the main loop.
    std::size_t pendingCount() const;

    // Aborts the running transfers and joins the worker; later and waiting requests get no events.
    // For the end of the process, when nothing may run on other threads any more.
    void shutdown();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::shared_ptr<std::atomic<std::size_t>> pending_ = std::make_shared<std::atomic<std::size_t>>(0);
};

}  // namespace net
