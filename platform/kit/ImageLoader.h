#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "kit/ImageLoadOperation.h"

namespace kit {

class ImageCache;
class ImageFetcher;

// Loads remote pictures by address: memory cache, then disk cache, then a fetch; decodes PNG or
// JPEG and keeps the picture in both caches, so a cached picture is never fetched again. Loads of
// one address that overlap share one disk read and one fetch. Only http and https addresses with
// a host load; anything else completes with none and an UnsupportedURL error.
//
// Timing (Decision): a picture in the memory cache completes at once, inside load(), so a reused
// list cell shows it without a placeholder flash; every other outcome completes on a later turn
// of the main run loop. Disk reads, decoding and disk writes run on the loader's own worker
// thread, fetches on the fetcher's. Call from the main thread only.
class ImageLoader {
public:
    struct Options {
        // A larger body is refused (TooLarge); the decoder adds its own bitmap limits.
        std::size_t maxBytes = 10u << 20;
    };

    // Caches under the app home, fetching with the shared HTTP client.
    static ImageLoader& shared();

    ImageLoader(std::shared_ptr<ImageCache> cache, std::shared_ptr<ImageFetcher> fetcher, Options options);
    ImageLoader(std::shared_ptr<ImageCache> cache, std::shared_ptr<ImageFetcher> fetcher);
    ~ImageLoader();
    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

    std::shared_ptr<ImageLoadOperation> load(const std::optional<net::URL>& url,
                                             ImageLoadCompletion completion);

    ImageCache& cache();
    // Addresses asked for whose outcome has not come yet (fetching or decoding).
    std::size_t pendingCount() const;
    // For tests: fetches started from now on use `fetcher`.
    void setFetcher(std::shared_ptr<ImageFetcher> fetcher);

    static bool isLoadable(const net::URL& url);

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace kit
