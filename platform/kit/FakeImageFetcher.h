#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <utility>

#include "kit/ImageFetcher.h"

namespace kit {

// A fetcher for tests: answers from bytes or failures set per address (an unknown address gets
// HTTP status 404) on a later turn of the main run loop, or holds each fetch until the test
// releases it. Counts the fetches per address. Main thread only.
class FakeImageFetcher : public ImageFetcher {
public:
    enum class Timing { LaterTurn, Held };

    Timing timing = Timing::LaterTurn;

    void serve(const std::string& address, std::string bytes);
    void fail(const std::string& address, ImageLoadError error);

    void fetch(const net::URL& url, Done done) override;

    // Answers the held fetches of one address, or all of them, in the order they were asked, now.
    void release(const std::string& address);
    void releaseAll();
    std::size_t heldCount() const { return held_.size(); }

    std::size_t fetchCount(const std::string& address) const;
    std::size_t totalFetches() const { return totalFetches_; }

private:
    ImageFetchResult answerFor(const std::string& address) const;

    std::map<std::string, ImageFetchResult> answers_;
    std::map<std::string, std::size_t> counts_;
    std::size_t totalFetches_ = 0;
    std::deque<std::pair<std::string, Done>> held_;
};

}  // namespace kit
