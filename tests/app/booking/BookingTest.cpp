#include "BookingTest.h"

#include "account/RVLoginVC.h"
#include "api/RVProductDetailService.h"
#include "booking/RVProdcutWebVC.h"
#include "kit/AddressBook.h"
#include "kit/Application.h"
#include "kit/NavigationController.h"
#include "kit/Toast.h"
#include "kit/WebView.h"
#include "kit/Window.h"
#include "support/UiDriver.h"
#include "net/CookieStore.h"
#include "net/URLCache.h"
#include "sdk/StandIns.h"
#include "support/app/ScreenStage.h"
#include "sys/RunLoop.h"

namespace ravo::test {

namespace {

void emptyWebStores() {
    auto cookies = net::CookieStore::shared();
    for (const auto& cookie : cookies->cookies()) cookies->deleteCookie(cookie);
    net::URLCache::shared()->removeAllCachedResponses();
}

}  // namespace

void BookingTest::SetUp() {
    AppTest::SetUp();
    emptyWebStores();
    sdk::resetStandIns();
    root = std::make_shared<kit::ViewController>();
    const auto stage = ScreenStage::open(root);
    window = stage.window;
    navigation = stage.navigation;
    settle();
}

void BookingTest::TearDown() {
    // The fixture's own references go first, so that they do not keep the screens alive while the
    // application is reset.
    navigation.reset();
    root.reset();
    window.reset();
    kit::Application::shared().reset();
    kit::Toast::dismissAll();
    kit::AddressBook::reset();
    emptyWebStores();
    sdk::resetStandIns();
    AppTest::TearDown();
    sys::RunLoop::main().reset();
}

std::string BookingTest::webAddress(const std::string& path) const {
    // The cast is there because server() cannot be called on a const fixture.
    return "http://" + const_cast<BookingTest*>(this)->server().hostPort(devserver::Role::Web) + path;
}

std::shared_ptr<RVProdcutWebVC> BookingTest::openHost(const std::string& address, const std::string& breadcrumb) {
    auto service = std::make_shared<RVProductDetailService>();
    // The address is set before the host is built from the service and pushed.
    service->infoStr = address;
    auto host = std::make_shared<RVProdcutWebVC>(service);
    host->GAStr = breadcrumb;
    navigation->pushViewController(host, false);
    waitForPages(host);
    return host;
}

void BookingTest::waitForPages(const std::shared_ptr<RVProdcutWebVC>& host) {
    // Settling first lets queued work start its loads; settling again handles the events those
    // loads leave behind.
    settle();
    EXPECT_TRUE(ravo::test::ui::awaitWebPages());
    settle();
}

void BookingTest::finishTransitions() {
    advance(1);
    settle();
}

void BookingTest::signInOnGate() {
    auto presented = std::dynamic_pointer_cast<kit::NavigationController>(navigation->presentedViewController());
    ASSERT_TRUE(presented);
    auto login = std::dynamic_pointer_cast<RVLoginVC>(presented->viewControllers().front());
    ASSERT_TRUE(login);
    login->loginWithUserName(kDemoUser, kDemoPassword);
    // The user record is stored before the gate's block runs and the login leaves.
    EXPECT_TRUE(runUntil([&] {
        settleRequests();
        advance(0.5);
        return !navigation->presentedViewController();
    }));
    finishTransitions();
}

std::shared_ptr<kit::ViewController> BookingTest::top() const {
    return navigation->topViewController();
}

}  // namespace ravo::test
