#pragma once

#include <memory>

#include "shell/gallery/GalleryPage.h"

namespace kit {
class Label;
class NavigationController;
}  // namespace kit

namespace ravo {
class PageImageScrollView;
}

namespace ravo::shell {

// The demo entry's "旧版产品页" rows: no screen of the app opens the older product pages, so the
// demo makes their service as a creator would and pushes them on `navigation`.
void pushGenericDetail(kit::NavigationController& navigation);
void pushOlderFreeTour(kit::NavigationController& navigation);
void pushVisaWebPage(kit::NavigationController& navigation);
void pushBannerDemo(kit::NavigationController& navigation);

// The paged banner over a product's photos (it starts empty and takes them once they arrive)
// and the two discount labels, which only interface files would use.
class BannerDemoController : public GalleryPage {
public:
    BannerDemoController();

protected:
    void build() override;

private:
    void loadPhotos();

    std::shared_ptr<PageImageScrollView> banner_;
    std::shared_ptr<kit::Label> tapped_;
};

}  // namespace ravo::shell
