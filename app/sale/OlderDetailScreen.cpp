// The older detail screens' structure, loading, actions and discount panel.
#include "sale/OlderDetailScreen.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "api/RVClient.h"
#include "api/RVProductDetailService.h"
#include "booking/RVProdcutWebVC.h"
#include "booking/RVStartFlightVC.h"
#include "foundation/ColorHelpers.h"
#include "foundation/EventHooks.h"
#include "foundation/JsonRead.h"
#include "foundation/Settings.h"
#include "gfx/Image.h"
#include "kit/Animation.h"
#include "kit/Button.h"
#include "kit/ImageCache.h"
#include "kit/ImageLoader.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "kit/SwipeGestureRecognizer.h"
#include "kit/TableView.h"
#include "kit/TapGestureRecognizer.h"
#include "kit/Window.h"
#include "parts/AppWindow.h"
#include "parts/CallAction.h"
#include "parts/NoNetworkAlert.h"
#include "parts/ViewControllerHUD.h"
#include "sale/OlderPageMetrics.h"
#include "sale/RVBookingVC.h"
#include "sale/RVCostVC.h"
#include "sale/RVPreferentialVC.h"
#include "sale/RVRVVisaDetailVC.h"
#include "sale/RowParts.h"
#include "sale/ScreenNib.h"
#include "sale/SignInGate.h"
#include "sys/Format.h"
#include "sys/NumberScan.h"

namespace ravo {

namespace {

constexpr double kBarHeight = 49;
constexpr double kPanelTop = 60;

// The title ends at 25 + 30 = 55 points, just above kPanelTop, where the discount list begins.
std::shared_ptr<kit::View> discountPanel(const kit::Rect& bounds) {
    auto panel = std::make_shared<kit::View>(bounds);
    panel->setBackgroundColor(gfx::Color::whiteColor());
    auto title = std::make_shared<kit::Label>(kit::Rect(15, 25, 200, 30));
    title->setFont(gfx::Font::boldSystemFont(17));
    title->setText("优惠活动");
    panel->addSubview(title);
    return panel;
}

}  // namespace

OlderDetailScreen::OlderDetailScreen(std::shared_ptr<RVProductDetailService> service)
    : pdservice(std::move(service)) {}

OlderDetailScreen::~OlderDetailScreen() {
    // The open panel and its backdrop are subviews of the window, not of this screen's view, so
    // they would stay visible after the screen is gone.
    closePanel();
}

void OlderDetailScreen::registerScreenNib(const std::string& name) {
    // Builds the layout for whichever subclass loads it. An owner that is not an OlderDetailScreen
    // still gets the views, but nothing is connected to them.
    kit::Nib::registerNib(name, [](const std::shared_ptr<kit::Object>& owner) {
        const kit::Rect bounds = kit::Screen::bounds();
        auto root = std::make_shared<kit::View>(bounds);
        root->setBackgroundColor(gfx::Color::whiteColor());
        auto page = std::make_shared<kit::ScrollView>(
            kit::Rect(0, 0, bounds.width(), bounds.height() - kBarHeight));
        page->setShowsHorizontalScrollIndicator(false);
        page->setAutoresizingMask(kit::AutoresizingMask::FlexibleWidth | kit::AutoresizingMask::FlexibleHeight);
        root->addSubview(page);
        auto table = std::make_shared<kit::TableView>(kit::Rect(0, 0, bounds.width(), 400), kit::TableViewStyle::Plain);
        // The outer scroll view does the scrolling; reloadDataTableView stretches the table to its
        // full content height so that no row is cut off.
        table->setScrollEnabled(false);
        table->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
        page->addSubview(table);
        auto [bar, call, book] = addCallBookBar(*root, kBarHeight);
        auto panel = discountPanel(bounds);
        auto screen = std::dynamic_pointer_cast<OlderDetailScreen>(owner);
        if (screen) {
            screen->scrollView = page;
            screen->tableViewProduct = table;
            screen->BottomView = bar;
            screen->yudingBtn = book;
            screen->PreferentialViewShow = panel;
            wireTable(*table, screen);
            // The buttons belong to views this screen keeps alive, so a strong capture would form
            // a cycle and the screen would not be released.
            auto weak = std::weak_ptr(screen);
            call->addTarget(kit::ControlEvent::TouchUpInside, [weak] {
                if (auto self = weak.lock()) self->ClickCallPhoneButton();
            });
            book->addTarget(kit::ControlEvent::TouchUpInside, [weak] {
                if (auto self = weak.lock()) self->ClickYudingButton();
            });
        }
        // The panel is a second top-level object, not a child of root. The screen keeps it through
        // PreferentialViewShow, and preMessageShow puts it in the window.
        return kit::Nib::Objects{root, panel};
    });
}

void OlderDetailScreen::viewDidLoad() {
    PageViewVC::viewDidLoad();
    if (auto book = yudingBtn.lock()) {
        book->setBackgroundColor(ColorRGBWithString("#3ba5cc"));
        // Both halves are blue now: a white rule tells them apart.
        if (auto bar = book->superview()) {
            const kit::Rect frame = book->frame();
            // The rule is one point wide and centred on the seam, hence the half point to the
            // left. With 10 points free at each end, a bar 49 high gets a rule of 29.
            auto rule = std::make_shared<kit::View>(kit::Rect(frame.x() - 0.5, 10, 1, bar->bounds().height() - 20));
            rule->setBackgroundColor(gfx::Color::whiteColor());
            bar->addSubview(rule);
        }
    }
    navigationItem()->setTitle("产品详情");
    const double width = view()->frame().width();
    // The carousel has a 4:3 shape: a width of 320 gives a height of 240, and the table starts
    // right below it.
    const double carouselHeight = width * 3 / 4;
    auto table = tableViewProduct.lock();
    auto page = scrollView.lock();
    if (table) {
        table->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
        const kit::Rect frame = table->frame();
        table->setFrame(kit::Rect(frame.x(), carouselHeight, frame.width(), frame.height()));
        if (page) page->setContentSize({page->frame().width(), frame.height() + carouselHeight});
    }
    if (PreferentialViewShow) {
        const kit::Rect frame = view()->frame();
        // The panel waits at its parked position until preMessageShow slides it in.
        PreferentialViewShow->setFrame(kit::Rect(panelParkX(), frame.y(), frame.width(), frame.height()));
    }
    loadData();
    // The bar stays hidden until showPage, so booking is not offered before the product is there.
    if (auto bar = BottomView.lock()) bar->setHidden(true);
    // The carousel is created on the same list object that requestDetail fills. loadData has
    // already been called, so that code has to cope with a carousel that does not exist yet.
    scrollImage = RVBaseScrollImage::create(kit::Rect(0, 0, width, carouselHeight), imageList, [](long) {});
    if (page) page->addSubview(scrollImage);
    setRightButtonWithTitle("", gfx::Image::named("btn_share.png"), nullptr, nullptr, nullptr,
                            [weak = kit::weakOf(this)] {
                                if (auto self = weak.lock()) self->ClickshareButton();
                            });
}

void OlderDetailScreen::viewDidAppear(bool animated) {
    PageViewVC::viewDidAppear(animated);
    sendViewNameWithName(title());
}

void OlderDetailScreen::viewWillDisappear(bool animated) {
    PageViewVC::viewWillDisappear(animated);
    // Navigation does not take window subviews away, so an open panel would otherwise cover the
    // next screen.
    closePanel();
}

bool OlderDetailScreen::networkReachable() const {
    // A false result has already shown the alert, so callers only need to stop.
    if (RVClient::shareInstance()->isNetworkActive()) return true;
    showNoNetworkAlert();
    return false;
}

// Loads the product and stores what the page needs from it, then calls `arrived` for the next
// step. The loading indicator started here is still on at that moment; showPage takes it off.
void OlderDetailScreen::requestDetail(const std::optional<std::string>& travelClass, std::function<void()> arrived) {
    showLoadingWithMessage(*this);
    // The width is rounded down to whole points before doubling, so 320.5 is sent as "640".
    const std::string width = sys::format("%lu", static_cast<unsigned long>(std::floor(view()->frame().width())) * 2);
    auto weak = kit::weakOf(this);
    pdservice->ProductWithProductID(
        pdservice->productId.value_or(""), travelClass.value_or(""), width, width,
        RVClient::shareInstance()->UserID.value_or(""),
        [weak, arrived = std::move(arrived)](const ProductDetail& detail) {
            // The reply can come after the user has left, in which case it is dropped.
            auto self = weak.lock();
            if (!self) return;
            // The product is stored before `arrived` runs, because later steps read it from the
            // service.
            self->pdservice->product = detail;
            // A load after a failed chain shows each photo once.
            self->imageList->clear();
            // The list is emptied and refilled in place, since the carousel was given this same
            // object. Entries without a usable text address are skipped.
            for (const nlohmann::json* photo : jsonElements(detail.LstProductImg.get())) {
                if (const std::string* address = nonEmptyText(photo)) self->imageList->push_back(*address);
            }
            if (self->scrollImage) self->scrollImage->ReloadData();
            const auto reviews = jsonElements(detail.TalkBacks.get());
            // Both the count and the list must show a review, as front() needs an element. Only
            // the first review is kept for the page.
            if (sys::integerValue(detail.TalkBackCount) != 0 && !reviews.empty())
                self->userTalk = UserReviewM::productUserReviewWithDict(*reviews.front());
            arrived();
        },
        [weak](const std::optional<std::string>&, const std::optional<std::string>&) {
            if (auto self = weak.lock()) self->detailFailed();
        });
}

void OlderDetailScreen::detailFailed() {
    // The bar may be visible from an earlier load, so it is hidden again when a later one fails.
    if (auto bar = BottomView.lock()) bar->setHidden(true);
    offerRetry();
}

void OlderDetailScreen::showPage() {
    hideLoading(*this);
    if (auto bar = BottomView.lock()) bar->setHidden(false);
    if (auto page = scrollView.lock()) page->setHidden(false);
}

void OlderDetailScreen::requestDiscounts() {
    // Discounts are optional: there is no failure callback, and a failed request leaves the stored
    // rules unchanged.
    pdservice->PreferentialWithSuccessBlock(
        [weak = kit::weakOf(this)](const std::vector<PreferentailM>& rules) {
            if (auto self = weak.lock()) self->pdservice->PrefernentialArrayList = rules;
        },
        nullptr);
}

// Fits the table to its rows and the page to table plus carousel. It reads the table's content
// size, so the rows must be up to date first. With 600 points of rows and a carousel of 240, a
// four-inch screen gets a table of 600 and a page of 840; other screens get 610 and 610 + 240 - 11
// = 839.
void OlderDetailScreen::reloadDataTableView() {
    auto table = tableViewProduct.lock();
    auto page = scrollView.lock();
    if (!table || !page) return;
    const bool fourInch = isFourInchScreen();
    const kit::Rect frame = table->frame();
    table->setFrame(
        kit::Rect(frame.x(), frame.y(), frame.width(), table->contentSize().height + (fourInch ? 0 : 10)));
    const double carouselHeight = scrollImage ? scrollImage->frame().height() : 0;
    page->setContentSize(
        {page->frame().width(), table->frame().height() + carouselHeight - (fourInch ? 0 : 11)});
}

void OlderDetailScreen::push(const std::shared_ptr<kit::ViewController>& screen) {
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

void OlderDetailScreen::openWebPage(const std::string& address, const std::string& title) {
    // The address travels in the shared service, so it is set before the web screen is made and
    // replaces the address of the page opened before.
    pdservice->infoStr = address;
    auto web = std::make_shared<RVProdcutWebVC>(pdservice);
    web->setTitle(title);
    web->GAStr = webBreadcrumb(title);
    web->setIsHidenButton(true);
    push(web);
}

void OlderDetailScreen::openItinerary() {
    itineraryOpened();
    openWebPage(pdservice->product ? pdservice->product->JouneryURL : std::string(), "参考行程");
}

void OlderDetailScreen::pushVC(const nlohmann::json& tip) {
    // The tip's "Key" picks the screen; numbers other than 2, 3 and 4 open nothing.
    const long key = long(sys::integerValue(textField(tip, "Key").value_or("")));
    switch (key) {
        case 2:
            tipPageOpened(key);
            push(RVCostVC::initWithServiceForCost(pdservice));
            break;
        case 3: {
            const std::string visa = pdservice->product ? pdservice->product->VisaUrl : std::string();
            // Visa notes have two forms: a blank address opens the app's own visa screen, any
            // other text is opened as a web page.
            if (isBlankReplyText(visa)) {
                tipPageOpened(key);
                push(RVRVVisaDetailVC::initWithProductService(pdservice));
            } else {
                openWebPage(visa, "签证须知");
            }
            break;
        }
        case 4:
            sendEventWithName("预订须知", "产品页");
            push(RVBookingVC::initWithServiceForBooking(pdservice));
            break;
        default:
            break;
    }
}

void OlderDetailScreen::guanzhuState() {
    if (!pdservice->product) return;
    // The direction is fixed at the tap and captured, so the request, the event and the stored
    // flag agree even if the product is reloaded meanwhile. A flag of "0" means add, and success
    // stores "1".
    const bool adding = sys::integerValue(pdservice->product->IsFavoriteProduct) == 0;
    auto weak = kit::weakOf(this);
    // The request is handed to afterSignIn and may run much later, so it holds the screen weakly
    // and checks it again.
    auto request = [weak, adding] {
        auto self = weak.lock();
        if (!self) return;
        showLoadingWithMessage(*self);
        auto done = [weak, adding] {
            auto screen = weak.lock();
            if (!screen) return;
            hideLoading(*screen);
            sendEventWithName(adding ? "关注" : "取消关注", "产品详情页");
            // The flag changes only after the server's success, and the table is reloaded to show
            // it. A failure just takes off the loading indicator.
            if (screen->pdservice->product) screen->pdservice->product->IsFavoriteProduct = adding ? "1" : "0";
            if (auto table = screen->tableViewProduct.lock()) table->reloadData();
        };
        auto failed = [weak](const std::optional<std::string>&, const std::optional<std::string>&) {
            if (auto screen = weak.lock()) hideLoading(*screen);
        };
        const std::string id = self->pdservice->productId.value_or("");
        if (adding)
            self->pdservice->guanzhuWithProductID(id, done, failed);
        else
            self->pdservice->CancelGuanzhuWithProductID(id, done, failed);
    };
    afterSignIn(kit::sharedOf(this), RVClient::shareInstance()->isSignedIn(), request);
}

void OlderDetailScreen::ClickYudingButton() {
    sendEventWithName("立即预订", "产品页");
    push(std::make_shared<RVStartFlightVC>(pdservice));
}

void OlderDetailScreen::ClickCallPhoneButton() {
    sendEventWithName("电话咨询", "产品页");
    showCallSheet();
}

void OlderDetailScreen::ClickshareButton() {
    if (!pdservice->product) return;
    const ProductDetail& product = *pdservice->product;
    const Settings& settings = Settings::current();
    // The travel class chooses both host and path: product 812 ends in "/trip/wap/812.html" for
    // "自助游" and in "/waptour-812.html" for every other class.
    const std::string link = product.RavoTravelClass == "自助游"
                                 ? "http://" + settings.webSiteHost + "/trip/wap/" + product.ProductID + ".html"
                                 : "http://" + settings.tourShareHost + "/waptour-" + product.ProductID + ".html";
    const auto photos = jsonElements(product.LstProductImg.get());
    const std::string* firstPhoto = photos.empty() ? nullptr : nonEmptyText(photos.front());
    gfx::ImagePtr image;
    // Only the disk cache is asked, so sharing does not wait for a download; without a cached
    // first photo the image stays null.
    if (firstPhoto) image = kit::ImageLoader::shared().cache().imageFromDiskCache(*firstPhoto);
    shareWithText(product.ProductName + " 快来看看", image, link);
}

// Opens the discount panel over the whole window, above the navigation bar. The backdrop goes in
// first and the panel after it, so the panel lies on top and the uncovered strip beside it takes
// the closing tap.
void OlderDetailScreen::preMessageShow() {
    auto window = appDelegateWindow();
    if (!window || !PreferentialViewShow) return;
    const double width = view()->frame().width();
    const double height = window->frame().height();
    // Clears what an earlier opening left behind. Without this, backdrops, discount lists and
    // swipe recognizers would pile up with each opening.
    closePanel();
    subView = std::make_shared<kit::View>(kit::Rect(0, 0, width, height));
    subView->setAlpha(1);
    subView->setBackgroundColor(gfx::Color::white(0, 0.5));
    window->addSubview(subView);
    kit::Animation::animate(0.4, [&] {
        // A strip of 40 points stays free on the left: on a width of 320 the panel is 280 wide,
        // and its list fills it from kPanelTop down.
        PreferentialViewShow->setFrame(kit::Rect(40, 0, width - 40, height));
        const kit::Rect panel = PreferentialViewShow->frame();
        rvPreFerVC = RVPreferentialVC::initWithFrame(kit::Rect(0, kPanelTop, panel.width(), panel.height() - kPanelTop),
                                                     pdservice);
        PreferentialViewShow->addSubview(rvPreFerVC);
    });
    PreferentialViewShow->setHidden(false);
    window->addSubview(PreferentialViewShow);
    subView->setUserInteractionEnabled(true);
    auto weak = kit::weakOf(this);
    subView->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>([weak] {
        if (auto self = weak.lock()) self->tapView();
    }));
    auto swipe = std::make_shared<kit::SwipeGestureRecognizer>([weak] {
        if (auto self = weak.lock()) self->tapView();
    });
    swipe->setDirection(kit::SwipeDirection::Right);
    PreferentialViewShow->addGestureRecognizer(swipe);
}

// Slides the panel out to the right while the backdrop fades, then removes both. It does nothing
// before the first opening, when there is no backdrop.
void OlderDetailScreen::tapView() {
    if (!PreferentialViewShow || !subView) return;
    // The local copies keep these two views alive through the animation and let the end of it tell
    // whether subView has been replaced since.
    auto backdrop = subView;
    auto panel = PreferentialViewShow;
    const double width = view()->frame().width();
    const double height = view()->frame().height();
    kit::Animation::animate(
        0.45,
        [&] {
            panel->setFrame(kit::Rect(600, 0, width, height));
            backdrop->setAlpha(0);
        },
        [weak = kit::weakOf(this), backdrop, panel](bool) {
            backdrop->removeFromSuperview();
            // A panel opened again meanwhile has a new backdrop and stays.
            auto self = weak.lock();
            // If the screen is already gone, the panel is removed as well, since nobody else would
            // take it out of the window.
            if (!self || self->subView == backdrop) panel->removeFromSuperview();
        });
}

// Takes the panel down at once, without animation. The members keep their views, so it can run
// again on an already closed panel, as happens when the screen disappears and is then destroyed.
void OlderDetailScreen::closePanel() {
    if (subView) subView->removeFromSuperview();
    if (PreferentialViewShow) {
        PreferentialViewShow->removeFromSuperview();
        // The loop runs over a copy because removing a recognizer changes the panel's own list.
        for (const auto& recognizer : std::vector(PreferentialViewShow->gestureRecognizers()))
            PreferentialViewShow->removeGestureRecognizer(recognizer);
    }
    if (rvPreFerVC) rvPreFerVC->removeFromSuperview();
}

}  // namespace ravo
