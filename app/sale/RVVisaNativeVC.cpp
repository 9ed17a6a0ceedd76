/*
 * Shows a product's visa page in a web view that fills the screen. The registered builder creates
 * the views and connects them to the screen, viewDidLoad() sets up scrolling, and loadData() then
 * requests the address held by the service's product. Both of the latter stop quietly if the web
 * view is not there.
 */
#include "sale/RVVisaNativeVC.h"

#include "api/RVProductDetailService.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "kit/TextView.h"
#include "kit/ScrollView.h"
#include "kit/WebView.h"
#include "sale/WebAddress.h"

namespace ravo {

RVVisaNativeVC::RVVisaNativeVC(std::shared_ptr<RVProductDetailService> service)
    : productService(std::move(service)) {}

std::shared_ptr<RVVisaNativeVC> RVVisaNativeVC::initWithServiceProductForVisa(
    std::shared_ptr<RVProductDetailService> service) {
    return std::make_shared<RVVisaNativeVC>(std::move(service));
}

void RVVisaNativeVC::registerNib() {
    // The web view is added last and so lies above the hidden text view. Its mask makes it follow
    // the root's size. An owner of another type still gets the views, but no outlets are
    // connected.
    kit::Nib::registerNib("RVVisaNativeVC", [](const std::shared_ptr<kit::Object>& owner) {
        const kit::Rect bounds = kit::Screen::bounds();
        auto root = std::make_shared<kit::View>(bounds);
        root->setBackgroundColor(gfx::Color::whiteColor());
        auto text = std::make_shared<kit::TextView>(bounds);
        text->setEditable(false);
        text->setHidden(true);
        root->addSubview(text);
        auto page = std::make_shared<kit::WebView>(bounds);
        page->setAutoresizingMask(kit::AutoresizingMask::FlexibleWidth | kit::AutoresizingMask::FlexibleHeight);
        root->addSubview(page);
        if (auto screen = std::dynamic_pointer_cast<RVVisaNativeVC>(owner)) {
            screen->visaWebShow = page;
            screen->textView = text;
        }
        return kit::Nib::Objects{root};
    });
}

void RVVisaNativeVC::viewDidLoad() {
    PageViewVC::viewDidLoad();
    navigationItem()->setTitle("签证须知");
    auto page = visaWebShow.lock();
    if (!page) return;
    const auto& scroller = page->scrollView();
    scroller->setShowsHorizontalScrollIndicator(false);
    scroller->setShowsVerticalScrollIndicator(false);
    // Scrolling stops at multiples of the view's height or width instead of at any point.
    scroller->setPagingEnabled(true);
    scroller->setBounces(true);
    loadData();
}

// The product may be absent, and then an empty address goes through the same check. The service
// itself has to be non-null.
void RVVisaNativeVC::loadData() {
    const auto& product = productService->product;
    auto page = visaWebShow.lock();
    if (!page) return;
    if (auto address = webAddress(product ? product->VisaUrl : std::string())) page->loadRequest(address);
}

void RVVisaNativeVC::navBack() {
    // The screen is popped with animation; outside a navigation controller nothing happens.
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

}  // namespace ravo
