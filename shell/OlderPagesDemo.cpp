/*
 * Opens older product screens by handing each a service that already carries a product id, and
 * builds a demo page for the banner and discount labels. The visa screen also needs a product
 * placed in its service beforehand, while the banner page requests its product itself and fills in
 * the photos when the reply comes.
 */
#include "shell/OlderPagesDemo.h"

#include "api/RVProductDetailService.h"
#include "foundation/JsonRead.h"
#include "foundation/Settings.h"
#include "gfx/Image.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "sale/DiscoumentImageV.h"
#include "sale/DisRVBGLabel.h"
#include "sale/PageImageScrollView.h"
#include "sale/RVProductDetailVC.h"
#include "sale/RVSTProductVC.h"
#include "sale/RVVisaNativeVC.h"

namespace ravo::shell {

namespace {

constexpr const char* kGroupTour = "10001";
constexpr const char* kFreeTourPackage = "20007";

// Each call makes a separate service, so what one pushed screen loads or changes in its service
// does not reach another.
std::shared_ptr<RVProductDetailService> serviceFor(const std::string& productId) {
    auto service = std::make_shared<RVProductDetailService>();
    service->productId = productId;
    return service;
}

}  // namespace

void pushGenericDetail(kit::NavigationController& navigation) {
    auto service = serviceFor(kGroupTour);
    service->RavoTravelClassID = "跟团游";
    navigation.pushViewController(std::make_shared<RVProductDetailVC>(service), true);
}

void pushOlderFreeTour(kit::NavigationController& navigation) {
    navigation.pushViewController(std::make_shared<RVSTProductVC>(serviceFor(kFreeTourPackage)), true);
}

void pushVisaWebPage(kit::NavigationController& navigation) {
    // As the detail screen leaves it: a loaded product whose visa notes are a web page.
    auto service = serviceFor(kGroupTour);
    ProductDetail product;
    product.ProductID = kGroupTour;
    // The host is read from the current settings at each push, so a changed setting applies to the
    // next page opened.
    product.VisaUrl = "http://" + Settings::current().mainWebHost + "/visa/appvisa/" + kGroupTour;
    // The service gets the product before the screen is made from it, since nothing here loads
    // one.
    service->product = product;
    navigation.pushViewController(RVVisaNativeVC::initWithServiceProductForVisa(service), true);
}

void pushBannerDemo(kit::NavigationController& navigation) {
    navigation.pushViewController(std::make_shared<BannerDemoController>(), true);
}

BannerDemoController::BannerDemoController() : GalleryPage("横幅与优惠标签") {}

void BannerDemoController::build() {
    appendCaption("自动轮播横幅（5 秒一张，首尾相接）");
    // The banner is owned by this page, so its tap handler holds the page weakly to avoid a cycle.
    // Page numbers count from zero: a tap on page 0 reads "第1张". The caption it writes to is
    // created just below, before a tap can arrive.
    banner_ = PageImageScrollView::initWithImages({}, kit::Rect(0, 0, contentWidth(), 180),
                                                  [weak = kit::weakOf(this)](long page) {
                                                      if (auto self = weak.lock())
                                                          self->tapped_->setText("点了第" + std::to_string(page + 1) + "张");
                                                  });
    append(banner_, 180);
    tapped_ = appendCaption("还没有点图片");
    appendCaption("优惠标签");
    auto mark = std::make_shared<DisRVBGLabel>();
    append(mark, 24);
    mark->setDicLabel("特惠 限时抢购");
    auto picture = std::make_shared<DiscoumentImageV>();
    // The caption goes on the top left: the route pictures carry their names there, so the
    // search background's deep blue sky takes it instead.
    picture->setImage(gfx::Image::named("bg-iphone6-750x1334.jpg"));
    picture->setContentMode(kit::ContentMode::Top);
    picture->setClipsToBounds(true);
    append(picture, 120);
    picture->setSatateImage("立减100元");
    // Comes last because the reply writes to the banner, which must exist by then even if the
    // reply is immediate.
    loadPhotos();
}

void BannerDemoController::loadPhotos() {
    auto service = serviceFor(kGroupTour);
    // The callback captures the service to keep it alive while the callback is held, but the page
    // only weakly: leaving the page before the reply arrives drops the photos.
    service->ProductWithProductID(
        kGroupTour, "", "640", "640", "",
        [weak = kit::weakOf(this), service](const ProductDetail& product) {
            auto self = weak.lock();
            if (!self) return;
            std::vector<std::string> photos;
            for (const nlohmann::json* photo : jsonElements(product.LstProductImg.get())) {
                // Entries without non-empty text are skipped, so the banner may get fewer photos
                // than the product lists, or none.
                if (const std::string* address = nonEmptyText(photo)) photos.push_back(*address);
            }
            self->banner_->reloadRavoPageScrollView(photos);
        },
        nullptr);
}

}  // namespace ravo::shell
