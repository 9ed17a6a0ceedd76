#pragma once

#include <memory>

namespace kit {

class CarouselView;
class ImageView;

class CarouselViewDelegate {
public:
    virtual ~CarouselViewDelegate() = default;
    virtual int numberOfItemsInCarousel(CarouselView& carousel) = 0;
    // Puts item `index`'s picture into an image view of the carousel's own (the delegate may
    // load it from a remote address).
    virtual void loadImageForItem(CarouselView& carousel, const std::shared_ptr<ImageView>& imageView,
                                  int index) = 0;
    virtual void didSelectItemAtIndex(CarouselView& carousel, int index) {}
};

}  // namespace kit
