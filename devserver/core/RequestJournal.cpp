/*
 * Keeps a bounded log of requests and counts those still being answered. Each request goes through
 * arrived, then optionally describe, then answered, tied together by the index that arrived
 * returns. One mutex guards all state, as these calls may come from different threads.
 */
#include "devserver/core/RequestJournal.h"

#include <chrono>

namespace devserver {

namespace {

// The steady clock never jumps, so differences between times are reliable, but the values are no
// time of day.
double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::size_t RequestJournal::arrived(RecordedRequest request) {
    std::lock_guard lock(mutex_);
    request.receivedAt = steadySeconds();
    request.inFlightOnArrival = ++inFlight_;
    if (inFlight_ > maxInFlight_) maxInFlight_ = inFlight_;
    entries_.push_back(std::move(request));
    if (entries_.size() > limit_) {
        entries_.pop_front();
        ++dropped_;
    }
    // With a limit of 3, the fourth arrival pushes out entry 0: 1 dropped + 3 kept - 1 gives index
    // 3.
    return dropped_ + entries_.size() - 1;
}

void RequestJournal::describe(std::size_t index, const std::string& generation, const std::string& params) {
    std::lock_guard lock(mutex_);
    if (index < dropped_ || index - dropped_ >= entries_.size()) return;
    auto& entry = entries_[index - dropped_];
    entry.generation = generation;
    entry.params = params;
}

void RequestJournal::answered(std::size_t index) {
    std::lock_guard lock(mutex_);
    // Comes before the index check, because a request whose entry is gone has still ended.
    --inFlight_;
    if (index < dropped_ || index - dropped_ >= entries_.size()) return;
    entries_[index - dropped_].answeredAt = steadySeconds();
}

std::vector<RecordedRequest> RequestJournal::all() const {
    std::lock_guard lock(mutex_);
    return {entries_.begin(), entries_.end()};
}

void RequestJournal::clear() {
    std::lock_guard lock(mutex_);
    // Counting the cleared entries as dropped makes their indexes stale, so a late answer cannot
    // land on a newer entry.
    dropped_ += entries_.size();
    entries_.clear();
    maxInFlight_ = inFlight_;
}

int RequestJournal::maxInFlight() const {
    std::lock_guard lock(mutex_);
    return maxInFlight_;
}

}  // namespace devserver
