/*
 * Fetches the visa notes of a product and shows the first one in a web view. registerNib puts the
 * web view into the root view and gives the screen a weak pointer to it; viewDidLoad then sets its
 * scrolling and calls loadData, which asks the shared product service and loads the answer as a
 * page.
 */
#include "sale/RVRVVisaDetailVC.h"

#include "api/RVClient.h"
#include "api/RVProductDetailService.h"
#include "foundation/JsonRead.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "kit/ScrollView.h"
#include "kit/Toast.h"
#include "kit/WebView.h"
#include "parts/ViewControllerHUD.h"
#include "sale/NotePage.h"
#include "sys/Text.h"

namespace ravo {

RVRVVisaDetailVC::RVRVVisaDetailVC(std::shared_ptr<RVProductDetailService> service) : pdService(std::move(service)) {}

std::shared_ptr<RVRVVisaDetailVC> RVRVVisaDetailVC::initWithProductService(
    std::shared_ptr<RVProductDetailService> service) {
    return std::make_shared<RVRVVisaDetailVC>(std::move(service));
}

void RVRVVisaDetailVC::registerNib() {
    kit::Nib::registerNib("RVRVVisaDetailVC", [](const std::shared_ptr<kit::Object>& owner) {
        const kit::Rect bounds = kit::Screen::bounds();
        auto root = std::make_shared<kit::View>(bounds);
        root->setBackgroundColor(gfx::Color::whiteColor());
        auto page = std::make_shared<kit::WebView>(bounds);
        page->setAutoresizingMask(kit::AutoresizingMask::FlexibleWidth | kit::AutoresizingMask::FlexibleHeight);
        root->addSubview(page);
        if (auto screen = std::dynamic_pointer_cast<RVRVVisaDetailVC>(owner)) screen->webView = page;
        return kit::Nib::Objects{root};
    });
}

void RVRVVisaDetailVC::viewDidLoad() {
    RVBaseVC::viewDidLoad();
    if (auto page = webView.lock()) {
        page->scrollView()->setBounces(false);
        page->scrollView()->setShowsVerticalScrollIndicator(false);
    }
    loadData();
    setTitle("签证须知");
}

void RVRVVisaDetailVC::loadData() {
    // Leaves before the loading sign goes up, because only the two callbacks below take it down.
    if (!RVClient::shareInstance()->isNetworkActive()) return;
    showLoadingWithMessage(*this);
    // Held weakly, so an answer that comes after the screen is gone is dropped.
    auto weak = kit::weakOf(this);
    pdService->visDetailSuccessBlock(
        [weak](const std::vector<JsonValue>& notes) {
            auto self = weak.lock();
            if (!self) return;
            hideLoading(*self);
            // Only the first note counts. An empty list or a null from nonEmptyText gives an empty
            // body, and the page is loaded all the same.
            const std::string* text = notes.empty() ? nullptr : nonEmptyText(notes.front().get());
            // HTML folds line feeds into spaces, so they are turned into markup to keep the lines
            // apart.
            const std::string body = sys::replaceAll(text ? *text : std::string(), "\n", "</br>");
            if (auto page = self->webView.lock()) page->loadHTMLString(visaNotePage(body, 14), std::nullopt);
        },
        [weak](const std::optional<std::string>&, const std::optional<std::string>&) {
            auto self = weak.lock();
            if (!self) return;
            hideLoading(*self);
            kit::Toast::show("加载失败", self->view());
        });
}

}  // namespace ravo
