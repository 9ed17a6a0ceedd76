#pragma once

#include <memory>
#include <string>

#include "kit/ImageView.h"

namespace gfx {
class Image;
}

namespace kit {
class ActivityIndicatorView;
}

namespace ravo {

// The image view of every remote picture: fills its frame (aspect fill, clipped) and shows the
// bundle placeholder "defaultLoadImage.png" until the picture arrives. A new load drops the one
// still in flight on the view, so a reused cell shows only its latest picture. Only http and
// https addresses are fetched; anything else keeps the placeholder.
class RVBaseImageView : public kit::ImageView {
public:
    explicit RVBaseImageView(const kit::Rect& frame = kit::Rect());

    void layoutSubviews() override;
    // Rounds the corners (radius 8).
    void initLoad();
    // The address text is taken as it is (no escapes added); the placeholder argument is not
    // used.
    void setImageWithUrlStr(const std::string& urlStr,
                            const std::shared_ptr<const gfx::Image>& placeholder = nullptr);

    // A slot for a spinner: started by a load, stopped and taken away when a picture arrives.
    std::shared_ptr<kit::ActivityIndicatorView> activity;

private:
    void fill();
};

}  // namespace ravo
