#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <vector>

#include "devserver/RecordedRequest.h"

namespace devserver {

// The latest requests received (at most `limit`, older ones dropped first, so a long session stays
// the same size), with arrival and answer times and how many were answered at once.
class RequestJournal {
public:
    explicit RequestJournal(std::size_t limit) : limit_(limit) {}

    // Records an arrival; the returned index identifies the entry for the later calls.
    std::size_t arrived(RecordedRequest request);
    void describe(std::size_t index, const std::string& generation, const std::string& params);
    void answered(std::size_t index);

    std::vector<RecordedRequest> all() const;
    void clear();
    int maxInFlight() const;

private:
    const std::size_t limit_;
    mutable std::mutex mutex_;
    std::deque<RecordedRequest> entries_;
    std::size_t dropped_ = 0;  // entries cleared or pushed out; indexes keep counting
    int inFlight_ = 0;
    int maxInFlight_ = 0;
};

}  // namespace devserver
