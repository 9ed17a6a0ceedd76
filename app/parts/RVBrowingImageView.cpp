/*
 * Fetches a picture by its address and puts the result into the view.
 */
#include "parts/RVBrowingImageView.h"

#include "gfx/Image.h"
#include "kit/ImageViewLoading.h"
#include "net/URL.h"

namespace ravo {

void RVBrowingImageView::setImageWithUrlStr(const std::string& urlStr,
                                            const std::shared_ptr<const gfx::Image>&) {
    kit::setImageWithURL(
        kit::sharedOf(this), net::URL::fromString(urlStr), nullptr,
        [weak = kit::weakOf(this)](std::shared_ptr<const gfx::Image> image, const auto&, auto, const auto&) {
            // The load may outlast the view; the weak reference lets a late result be dropped.
            if (auto view = weak.lock()) view->setImage(std::move(image));
        });
}

}  // namespace ravo
