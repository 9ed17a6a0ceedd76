#pragma once

#include <memory>
#include <optional>

#include "kit/ImageLoadOperation.h"
#include "kit/ImageLoader.h"

namespace kit {

class ImageView;

// Sets a view's remote picture: drops the view's load still in flight (its completion is then
// never called, so a reused cell shows only its latest picture), shows `placeholder` at once,
// loads `url` and sets the picture on the view when it comes; a failure leaves the placeholder.
// `completion` is called as by ImageLoader::load (no URL: none and an UnsupportedURL error).
// The view is held weakly meanwhile. Main thread only.
void setImageWithURL(const std::shared_ptr<ImageView>& view, const std::optional<net::URL>& url,
                     std::shared_ptr<const gfx::Image> placeholder, ImageLoadCompletion completion = {},
                     ImageLoader& loader = ImageLoader::shared());

// Drops the view's load in flight, if any.
void cancelCurrentImageLoad(const ImageView& view);

}  // namespace kit
