#include "kit/ImageLoadOperation.h"

#include "gfx/Image.h"

namespace kit {

ImageLoadOperation::ImageLoadOperation(std::optional<net::URL> url, ImageLoadCompletion completion)
    : url_(std::move(url)), completion_(std::move(completion)) {}

void ImageLoadOperation::cancel() {
    if (finished_) return;
    cancelled_ = true;
    completion_ = nullptr;
}

void ImageLoadOperation::finish(const std::shared_ptr<const gfx::Image>& image,
                                const std::optional<ImageLoadError>& error, ImageCacheType cacheType) {
    if (cancelled_ || finished_) return;
    finished_ = true;
    // Released before the call returns, so a completion that captures its caller frees it.
    auto completion = std::move(completion_);
    completion_ = nullptr;
    if (completion) completion(image, error, cacheType, url_);
}

}  // namespace kit
