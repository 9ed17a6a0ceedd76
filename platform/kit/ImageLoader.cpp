/*
 * Takes each load through memory, disk and network, moving between the main thread and a worker. A
 * memory miss goes to lookUpDisk(), a disk miss to download(), and a fetched body to decode(),
 * which also writes the file; each path ends in Impl::finish(). The pending map joins overlapping
 * loads of one address and has an entry from the first load until finish() removes it. Queued
 * steps hold the loader weakly, so loads still waiting when it is destroyed are never completed.
 */
#include "kit/ImageLoader.h"

#include <strings.h>

#include <map>
#include <string>
#include <vector>

#include "gfx/Image.h"
#include "kit/HttpImageFetcher.h"
#include "kit/ImageCache.h"
#include "sys/RunLoop.h"
#include "sys/SerialQueue.h"

namespace kit {

// Has to be owned by a shared_ptr, as the ImageLoader constructor arranges, because
// weak_from_this() gives an empty pointer otherwise and each later step would be dropped.
struct ImageLoader::Impl : std::enable_shared_from_this<Impl> {
    Impl(std::shared_ptr<ImageCache> cache, std::shared_ptr<ImageFetcher> fetcher, Options options)
        : cache(std::move(cache)), fetcher(std::move(fetcher)), options(options) {}

    void lookUpDisk(const std::string& key, const net::URL& url);
    void download(const std::string& key, const net::URL& url);
    void decode(const std::string& key, std::string body);
    void finish(const std::string& key, const std::shared_ptr<const gfx::Image>& image,
                const std::optional<ImageLoadError>& error, ImageCacheType cacheType);
    // Runs `step` on the main thread later, while the loader lives. Callable from the worker,
    // which must never hold the loader itself: its last owner would join the worker from within.
    static void onMain(std::weak_ptr<Impl> loader, std::function<void(Impl&)> step);

    std::shared_ptr<ImageCache> cache;
    std::shared_ptr<ImageFetcher> fetcher;
    Options options;
    // Loads waiting for each address.
    std::map<std::string, std::vector<std::shared_ptr<ImageLoadOperation>>> pending;
    // Last member: destroyed first, finishing its tasks while the rest is still whole.
    sys::SerialQueue worker{"image-loader"};
};

void ImageLoader::Impl::onMain(std::weak_ptr<Impl> loader, std::function<void(Impl&)> step) {
    sys::RunLoop::main().post([loader = std::move(loader), step = std::move(step)] {
        // The lock is taken on the main thread, so the temporary owner is also released there and
        // not on the worker.
        if (auto self = loader.lock()) step(*self);
    });
}

void ImageLoader::Impl::lookUpDisk(const std::string& key, const net::URL& url) {
    // The disk cache is copied on the main thread, so the worker never touches the ImageCache, and
    // its folder stays fixed for this read.
    worker.async([weak = weak_from_this(), disk = cache->disk(), key, url] {
        auto image = disk.image(key);
        onMain(weak, [key, url, image](Impl& loader) {
            // A stored file that does not decode also arrives as null, so it is downloaded again
            // and overwritten when the new bytes decode.
            if (image) {
                loader.finish(key, image, std::nullopt, ImageCacheType::Disk);
            } else {
                loader.download(key, url);
            }
        });
    });
}

void ImageLoader::Impl::download(const std::string& key, const net::URL& url) {
    // The fetcher calls back on the main thread, so this may use the loader and its pending map
    // directly, without onMain().
    fetcher->fetch(url, [weak = weak_from_this(), key](ImageFetchResult result) {
        auto self = weak.lock();
        if (!self) return;
        if (result.error) {
            // The limit itself is allowed: with the default of 10u << 20, a body of 10485760 bytes
            // is decoded and one of 10485761 is TooLarge.
            self->finish(key, nullptr, result.error, ImageCacheType::None);
        } else if (result.body.size() > self->options.maxBytes) {
            self->finish(key, nullptr,
                         ImageLoadError{ImageLoadErrorCode::TooLarge,
                                        "picture of " + std::to_string(result.body.size()) + " bytes"},
                         ImageCacheType::None);
        } else {
            self->decode(key, std::move(result.body));
        }
    });
}

void ImageLoader::Impl::decode(const std::string& key, std::string body) {
    worker.async([weak = weak_from_this(), disk = cache->disk(), key, body = std::move(body)] {
        std::shared_ptr<const gfx::Image> image = gfx::Image::fromData(body);
        // Storing only after a successful decode keeps bytes that are no picture off the disk. A
        // failed write is ignored, and the load still succeeds with the decoded picture.
        if (image) disk.store(key, body);
        onMain(weak, [key, image](Impl& loader) {
            std::optional<ImageLoadError> error;
            if (!image) error = ImageLoadError{ImageLoadErrorCode::NotAnImage, "not a PNG or JPEG picture"};
            loader.finish(key, image, error, ImageCacheType::None);
        });
    });
}

void ImageLoader::Impl::finish(const std::string& key, const std::shared_ptr<const gfx::Image>& image,
                               const std::optional<ImageLoadError>& error, ImageCacheType cacheType) {
    // Done before the completions run, so one that loads the address again can be served from
    // memory. It also happens when all the waiting operations were cancelled.
    if (image) cache->storeInMemory(key, image);
    auto waiting = pending.extract(key);
    if (waiting.empty()) return;
    // Taken out first: a completion may load the same address again.
    for (const auto& operation : waiting.mapped()) operation->finish(image, error, cacheType);
}

ImageLoader& ImageLoader::shared() {
    // Never destroyed: its worker and fetches may still run while the process exits.
    static ImageLoader* loader =
        new ImageLoader(std::make_shared<ImageCache>(), std::make_shared<HttpImageFetcher>());
    return *loader;
}

ImageLoader::ImageLoader(std::shared_ptr<ImageCache> cache, std::shared_ptr<ImageFetcher> fetcher,
                         Options options)
    : impl_(std::make_shared<Impl>(std::move(cache), std::move(fetcher), options)) {}

ImageLoader::ImageLoader(std::shared_ptr<ImageCache> cache, std::shared_ptr<ImageFetcher> fetcher)
    : ImageLoader(std::move(cache), std::move(fetcher), Options()) {}

ImageLoader::~ImageLoader() = default;

bool ImageLoader::isLoadable(const net::URL& url) {
    const std::string& scheme = url.scheme();
    // The scheme is compared without regard to case, so "HTTPS" is accepted too.
    const bool web = strcasecmp(scheme.c_str(), "http") == 0 || strcasecmp(scheme.c_str(), "https") == 0;
    return web && !url.host().empty();
}

std::shared_ptr<ImageLoadOperation> ImageLoader::load(const std::optional<net::URL>& url,
                                                      ImageLoadCompletion completion) {
    auto operation = std::make_shared<ImageLoadOperation>(url, std::move(completion));
    if (!url || !isLoadable(*url)) {
        // Posted instead of called directly, so the caller already holds the operation when its
        // completion runs and can still cancel it.
        Impl::onMain(impl_, [operation](Impl&) {
            operation->finish(
                nullptr, ImageLoadError{ImageLoadErrorCode::UnsupportedURL, "not an http or https address"},
                ImageCacheType::None);
        });
        return operation;
    }
    // The exact address text is the key, so two spellings of one address are loaded and cached
    // separately.
    const std::string& key = url->absoluteString();
    if (auto image = impl_->cache->imageFromMemory(key)) {
        // The completion runs inside this call, so the returned operation is already finished.
        operation->finish(image, std::nullopt, ImageCacheType::Memory);
        return operation;
    }
    // Only the load that creates the entry starts the work. Of three overlapping loads of one
    // address, the first gets `first` as true and reads the disk; the other two just join the
    // list.
    auto [entry, first] = impl_->pending.try_emplace(key);
    entry->second.push_back(operation);
    if (first) impl_->lookUpDisk(key, *url);
    return operation;
}

ImageCache& ImageLoader::cache() {
    return *impl_->cache;
}

// Counts addresses, not operations: three waiting loads of one address count as 1, and cancelling
// them does not lower it.
std::size_t ImageLoader::pendingCount() const { return impl_->pending.size(); }

void ImageLoader::setFetcher(std::shared_ptr<ImageFetcher> fetcher) {
    // download() reads this field when it starts, so a load still at its disk lookup will use the
    // new fetcher.
    impl_->fetcher = std::move(fetcher);
}

}  // namespace kit
