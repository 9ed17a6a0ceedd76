#include "kit/ImageViewLoading.h"

#include <map>

#include "gfx/Image.h"
#include "kit/ImageView.h"

namespace kit {

namespace {

// Each view's load in flight. An entry goes when its load completes or is replaced.
std::map<const ImageView*, std::shared_ptr<ImageLoadOperation>>& loadsInFlight() {
    static std::map<const ImageView*, std::shared_ptr<ImageLoadOperation>> loads;
    return loads;
}

}  // namespace

void cancelCurrentImageLoad(const ImageView& view) {
    auto& loads = loadsInFlight();
    auto found = loads.find(&view);
    if (found == loads.end()) return;
    found->second->cancel();
    loads.erase(found);
}

void setImageWithURL(const std::shared_ptr<ImageView>& view, const std::optional<net::URL>& url,
                     std::shared_ptr<const gfx::Image> placeholder, ImageLoadCompletion completion,
                     ImageLoader& loader) {
    if (!view) return;
    cancelCurrentImageLoad(*view);
    view->setImage(std::move(placeholder));
    const ImageView* key = view.get();
    auto operation = loader.load(
        url, [weak = std::weak_ptr<ImageView>(view), key, completion = std::move(completion)](
                 std::shared_ptr<const gfx::Image> image, const std::optional<ImageLoadError>& error,
                 ImageCacheType cacheType, const std::optional<net::URL>& loaded) {
            // Still this view's entry: a newer load on the view would have cancelled this one.
            loadsInFlight().erase(key);
            if (auto shown = weak.lock(); shown && image) shown->setImage(image);
            if (completion) completion(std::move(image), error, cacheType, loaded);
        });
    if (!operation->isFinished()) loadsInFlight()[key] = operation;
}

}  // namespace kit
