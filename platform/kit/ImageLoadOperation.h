#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "kit/ImageLoadError.h"
#include "net/URL.h"

namespace gfx {
class Image;
}

namespace kit {

// Called once on the main thread with the picture (none on failure), the error (none on
// success), where the picture came from and the address that was asked for.
using ImageLoadCompletion =
    std::function<void(std::shared_ptr<const gfx::Image> image, const std::optional<ImageLoadError>& error,
                       ImageCacheType cacheType, const std::optional<net::URL>& url)>;

// One load of the ImageLoader. Cancelling it drops its completion, which is then never called;
// the download itself goes on for any other load of the same address and fills the caches.
// Main thread only.
class ImageLoadOperation {
public:
    ImageLoadOperation(std::optional<net::URL> url, ImageLoadCompletion completion);

    const std::optional<net::URL>& url() const { return url_; }
    void cancel();
    bool isCancelled() const { return cancelled_; }
    bool isFinished() const { return finished_; }

private:
    friend class ImageLoader;
    // Calls the completion unless cancelled or already finished.
    void finish(const std::shared_ptr<const gfx::Image>& image, const std::optional<ImageLoadError>& error,
                ImageCacheType cacheType);

    std::optional<net::URL> url_;
    ImageLoadCompletion completion_;
    bool cancelled_ = false;
    bool finished_ = false;
};

}  // namespace kit
