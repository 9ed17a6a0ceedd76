#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/CarouselViewDelegate.h"
#include "kit/View.h"

namespace kit {
class CarouselView;
}

namespace ravo {

// A banner carousel over a list of picture addresses: it moves on every 5 s, shows a page control
// along its bottom edge and reports a tapped item's index. The list is shared with its owner,
// who may fill it later and call ReloadData. Addresses get UTF-8 percent escapes before they are
// loaded; only http and https ones are fetched, the others keep the placeholder.
class RVBaseScrollImage : public kit::View, public kit::CarouselViewDelegate {
public:
    using Addresses = std::shared_ptr<std::vector<std::string>>;
    using SelectBlock = std::function<void(long index)>;

    // A bare carousel: it never shows anything.
    explicit RVBaseScrollImage(const kit::Rect& frame = kit::Rect()) : kit::View(frame) {}
    static std::shared_ptr<RVBaseScrollImage> create(const kit::Rect& frame, Addresses images,
                                                     SelectBlock select);
    // From an interface file: the player with no addresses and no block.
    void awakeFromNib() override;

    void ReloadData();

    int numberOfItemsInCarousel(kit::CarouselView& carousel) override;
    void loadImageForItem(kit::CarouselView& carousel, const std::shared_ptr<kit::ImageView>& imageView,
                          int index) override;
    void didSelectItemAtIndex(kit::CarouselView& carousel, int index) override;

    std::shared_ptr<kit::CarouselView> carouselView;
    Addresses images;
    SelectBlock selectIndex;

private:
    void buildPlayer();
};

}  // namespace ravo
