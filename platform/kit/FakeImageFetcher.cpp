/*
 * Answers image fetches from a table keyed by address, without a network. fetch() counts every
 * request, then either posts the answer to the main run loop or queues the callback until
 * release() or releaseAll() runs it.
 */
#include "kit/FakeImageFetcher.h"

#include <vector>

#include "net/URL.h"
#include "sys/RunLoop.h"

namespace kit {

void FakeImageFetcher::serve(const std::string& address, std::string bytes) {
    answers_[address] = {std::move(bytes), std::nullopt};
}

void FakeImageFetcher::fail(const std::string& address, ImageLoadError error) {
    answers_[address] = {{}, std::move(error)};
}

void FakeImageFetcher::fetch(const net::URL& url, Done done) {
    const std::string& address = url.absoluteString();
    ++counts_[address];
    ++totalFetches_;
    if (timing == Timing::Held) {
        held_.emplace_back(address, std::move(done));
        return;
    }
    // The answer is looked up now, so a later serve() or fail() does not alter it; a held fetch is
    // looked up at its release instead.
    sys::RunLoop::main().post([done = std::move(done), answer = answerFor(address)] { done(answer); });
}

void FakeImageFetcher::release(const std::string& address) {
    // Callbacks run after the scan, since one that fetches again may append to held_ and
    // invalidate the iterator.
    std::vector<Done> due;
    for (auto it = held_.begin(); it != held_.end();) {
        if (it->first == address) {
            due.push_back(std::move(it->second));
            it = held_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& done : due) done(answerFor(address));
}

void FakeImageFetcher::releaseAll() {
    auto due = std::move(held_);
    // A moved-from deque has unspecified contents; clearing it leaves room for fetches made by the
    // callbacks, which wait for the next release.
    held_.clear();
    for (auto& [address, done] : due) done(answerFor(address));
}

std::size_t FakeImageFetcher::fetchCount(const std::string& address) const {
    auto found = counts_.find(address);
    return found == counts_.end() ? 0 : found->second;
}

ImageFetchResult FakeImageFetcher::answerFor(const std::string& address) const {
    auto found = answers_.find(address);
    if (found != answers_.end()) return found->second;
    return {{}, ImageLoadError{ImageLoadErrorCode::HttpStatus, "HTTP status 404"}};
}

}  // namespace kit
