#pragma once

#include <memory>
#include <string>

#include "kit/ImageView.h"

namespace gfx {
class Image;
}

namespace ravo {

// An image view that loads a remote picture with no placeholder; when the load ends, the view
// shows what it delivered: the picture, or nothing after a failure (an earlier picture goes).
class RVBrowingImageView : public kit::ImageView {
public:
    explicit RVBrowingImageView(const kit::Rect& frame = kit::Rect()) : kit::ImageView(frame) {}

    // The placeholder argument is not used.
    void setImageWithUrlStr(const std::string& urlStr,
                            const std::shared_ptr<const gfx::Image>& placeholder = nullptr);
};

}  // namespace ravo
