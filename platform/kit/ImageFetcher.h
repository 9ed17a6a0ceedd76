#pragma once

#include <functional>
#include <optional>
#include <string>

#include "kit/ImageLoadError.h"

namespace net {
class URL;
}

namespace kit {

// The body of a successful reply, or why there is none.
struct ImageFetchResult {
    std::string body;
    std::optional<ImageLoadError> error;
};

// Fetches a picture's bytes for the ImageLoader: the network in the app, a fake in tests.
class ImageFetcher {
public:
    // Called once, on the main thread.
    using Done = std::function<void(ImageFetchResult result)>;

    virtual ~ImageFetcher() = default;
    virtual void fetch(const net::URL& url, Done done) = 0;
};

}  // namespace kit
