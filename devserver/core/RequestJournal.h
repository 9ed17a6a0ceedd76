#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

#include "devserver/RecordedRequest.h"

namespace devserver {

// Every request received, with arrival and answer times and how many were answered at once.
class RequestJournal {
public:
    // Records an arrival; the returned index identifies the entry for the later calls.
    std::size_t arrived(RecordedRequest request);
    void describe(std::size_t index, const std::string& generation, const std::string& params);
    void answered(std::size_t index);

    std::vector<RecordedRequest> all() const;
    void clear();
    int maxInFlight() const;

private:
    mutable std::mutex mutex_;
    std::vector<RecordedRequest> entries_;
    std::size_t dropped_ = 0;  // entries cleared away; indexes keep counting
    int inFlight_ = 0;
    int maxInFlight_ = 0;
};

}  // namespace devserver
