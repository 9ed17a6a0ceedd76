/*
 * Runs HTTP transfers on a dedicated worker thread that drives a libcurl multi handle. Callers
 * append jobs to a queue and wake the worker, which turns them into active transfers, lets libcurl
 * advance them, handles ended hops and passed deadlines, then sleeps until something happens or a
 * deadline needs checking. The queue, the count of additions and the stop flag are shared under
 * one mutex, while the active list belongs to the worker until that thread has been joined.
 * Shutdown therefore joins the worker before the shared state is freed.
 */
#include "net/TransferEngine.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "net/Transfer.h"

namespace net {

namespace {

// How long the worker sleeps when nothing is running; adding work or stopping wakes it at once.
constexpr int kIdleWaitMs = 60'000;
// Upper bound on one sleep while transfers are active, so their deadlines are looked at again
// about once a second even when no socket stirs.
constexpr int kLongestBusyWaitMs = 1'000;

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct TransferEngine::Impl {
    struct Job {
        std::shared_ptr<const Request> request;
        std::shared_ptr<RequestCallbacks> callbacks;
        std::uint64_t number = 0;  // order of addition
    };

    explicit Impl(Options options) : options(options) {
        initialiseCurlOnce();
        multi = curl_multi_init();
    }

    ~Impl() {
        // Easy handles must leave the multi handle before they are cleaned up, and clearing
        // `active` cleans them up through ~Transfer; the multi handle goes last.
        for (auto& transfer : active) curl_multi_remove_handle(multi, transfer->handle());
        active.clear();
        curl_multi_cleanup(multi);
    }

    void run();
    void startWaiting();
    bool canStartMore();
    void collectFinishedHops();
    void expireIdleTransfers();
    int waitMilliseconds() const;
    void removeActive(Transfer* transfer);
    std::uint64_t addedSoFar();
    void failed(std::uint64_t addedBefore);

    Options options;
    CURLM* multi = nullptr;
    // Guards `waiting`, `added` and `stopping`. `options` and `multi` keep their values after
    // construction, so they are read without it.
    std::mutex mutex;
    std::deque<Job> waiting;
    std::uint64_t added = 0;
    bool stopping = false;
    std::vector<std::unique_ptr<Transfer>> active;  // worker thread only
    std::thread worker;
};

TransferEngine::TransferEngine(Options options) : impl_(std::make_unique<Impl>(options)) {
    // The raw pointer stays valid because the destructor joins the worker before `impl_` is
    // released.
    impl_->worker = std::thread([impl = impl_.get()] { impl->run(); });
}

TransferEngine::~TransferEngine() {
    shutdown();
}

void TransferEngine::shutdown() {
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->stopping) return;
        impl_->stopping = true;
    }
    // Called after the lock is released: the worker needs the mutex to see `stopping`, so joining
    // while holding it would deadlock.
    curl_multi_wakeup(impl_->multi);
    if (impl_->worker.joinable()) impl_->worker.join();
}

void TransferEngine::add(Request request, RequestCallbacks callbacks) {
    // Counted until its final event has run, so a caller can tell when every reply is handled.
    ++*pending_;
    // Shares ownership of the counter, since a final event may still be queued on the main loop
    // when the engine is gone.
    auto finish = [pending = pending_] { --*pending; };
    callbacks.completed = [completed = std::move(callbacks.completed), finish](const Response& response) {
        if (completed) completed(response);
        finish();
    };
    callbacks.failed = [failed = std::move(callbacks.failed), finish](const Error& error) {
        if (failed) failed(error);
        finish();
    };
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->stopping) {
            // Neither wrapped callback will run for this request, so its count is taken back here.
            finish();
            return;
        }
        // Numbering and queueing happen under one lock, which keeps `waiting` sorted by number;
        // failed() relies on that.
        impl_->waiting.push_back({std::make_shared<const Request>(std::move(request)),
                                  std::make_shared<RequestCallbacks>(std::move(callbacks)), impl_->added++});
    }
    curl_multi_wakeup(impl_->multi);
}

std::size_t TransferEngine::pendingCount() const { return pending_->load(); }

void TransferEngine::Impl::run() {
    for (;;) {
        {
            std::lock_guard lock(mutex);
            if (stopping) return;
        }
        startWaiting();
        int running = 0;
        curl_multi_perform(multi, &running);
        collectFinishedHops();
        expireIdleTransfers();
        if (canStartMore()) continue;  // the next request goes out at once
        // libcurl remembers a wakeup sent while nobody is polling, so a job added just before this
        // call makes it return at once instead of waiting out the time.
        curl_multi_poll(multi, nullptr, 0, waitMilliseconds(), nullptr);
    }
}

bool TransferEngine::Impl::canStartMore() {
    if (active.size() >= options.maxConcurrent) return false;
    std::lock_guard lock(mutex);
    return !waiting.empty();
}

void TransferEngine::Impl::startWaiting() {
    while (active.size() < options.maxConcurrent) {
        Job job;
        {
            std::lock_guard lock(mutex);
            if (waiting.empty()) return;
            job = std::move(waiting.front());
            waiting.pop_front();
        }
        auto transfer = std::make_unique<Transfer>(std::move(job.request), std::move(job.callbacks));
        const std::uint64_t addedBefore = addedSoFar();
        if (transfer->start() == Transfer::Outcome::Failed) {
            failed(addedBefore);
            // A failed start takes no slot, so the loop tries the next job still waiting.
            continue;
        }
        curl_multi_add_handle(multi, transfer->handle());
        active.push_back(std::move(transfer));
    }
}

void TransferEngine::Impl::collectFinishedHops() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        // Both values are copied out first because removing the handle invalidates `message`.
        CURL* easy = message->easy_handle;
        CURLcode result = message->data.result;
        auto it =
            std::find_if(active.begin(), active.end(), [&](const auto& t) { return t->handle() == easy; });
        if (it == active.end()) continue;
        Transfer* transfer = it->get();
        // The handle comes off before hopEnded(), which may reset and configure it for a redirect;
        // adding it again starts that next hop.
        curl_multi_remove_handle(multi, easy);
        const std::uint64_t addedBefore = addedSoFar();
        switch (transfer->hopEnded(result)) {
            case Transfer::Outcome::NextHop:
                curl_multi_add_handle(multi, easy);
                break;
            case Transfer::Outcome::Completed:
                removeActive(transfer);
                break;
            case Transfer::Outcome::Failed:
                removeActive(transfer);
                failed(addedBefore);
                break;
        }
    }
}

void TransferEngine::Impl::expireIdleTransfers() {
    auto now = std::chrono::steady_clock::now();
    // Gathered first because removeActive() erases from `active`, which would upset the loop over
    // it.
    std::vector<Transfer*> expired;
    for (const auto& transfer : active) {
        if (transfer->deadline() <= now) expired.push_back(transfer.get());
    }
    for (Transfer* transfer : expired) {
        curl_multi_remove_handle(multi, transfer->handle());
        const std::uint64_t addedBefore = addedSoFar();
        transfer->failTimedOut();
        removeActive(transfer);
        failed(addedBefore);
    }
}

int TransferEngine::Impl::waitMilliseconds() const {
    if (active.empty()) return kIdleWaitMs;
    auto now = std::chrono::steady_clock::now();
    auto soonest = (*std::min_element(active.begin(), active.end(), [](const auto& a, const auto& b) {
                       return a->deadline() < b->deadline();
                   }))->deadline();
    // The cast drops fractions, so 1 is added to avoid waking just before the deadline: 2.7 ms
    // left gives 3. An overdue deadline clamps to 0, and 10 s left to 1000.
    auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(soonest - now).count() + 1;
    return static_cast<int>(std::clamp<long long>(wait, 0, kLongestBusyWaitMs));
}

// Destroys the transfer, so its handle must already be off the multi handle and the pointer is
// dead afterwards.
void TransferEngine::Impl::removeActive(Transfer* transfer) {
    std::erase_if(active, [&](const auto& t) { return t.get() == transfer; });
}

std::uint64_t TransferEngine::Impl::addedSoFar() {
    std::lock_guard lock(mutex);
    return added;
}

// Cancels the requests that were waiting when the failure was reported: those added before it
// (`addedBefore`, read before the failure event was posted). A request added once the caller has
// seen the failure goes out normally, however soon it comes.
void TransferEngine::Impl::failed(std::uint64_t addedBefore) {
    if (!options.cancelWaitingOnFailure) return;
    std::deque<Job> cancelled;
    {
        std::lock_guard lock(mutex);
        // With requests 0, 1 and 2 added and 0 failing, `addedBefore` is 3: 1 and 2 are cancelled,
        // while one added later is numbered 3 and stops the loop.
        while (!waiting.empty() && waiting.front().number < addedBefore) {
            cancelled.push_back(std::move(waiting.front()));
            waiting.pop_front();
        }
    }
    for (auto& job : cancelled) {
        Error error =
            Transfer::makeError(ErrorCode::Cancelled, job.request->url, "an earlier request failed");
        // These jobs never left the queue, so no part of them reached a server.
        error.nothingSent = true;
        Transfer::postFailure(std::move(job.callbacks), std::move(error));
    }
}

}  // namespace net
