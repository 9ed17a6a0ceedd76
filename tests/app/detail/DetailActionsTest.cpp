// The detail screens' actions: favourite behind the login gate, call, booking and share.
#include <memory>
#include <string>
#include <vector>

#include "DetailTest.h"
#include "account/RVLoginVC.h"
#include "api/RVProductDetailService.h"
#include "api/RVProductService.h"
#include "booking/RVStartFlightVC.h"
#include "detail/RVFTProductDetailVC.h"
#include "detail/RVSTHeaderView.h"
#include "foundation/Settings.h"
#include "gfx/Image.h"
#include "kit/Button.h"
#include "kit/NavigationController.h"
#include "kit/URLOpener.h"
#include "parts/LoadingView.h"
#include "sdk/EventHooks.h"
#include "support/UiDriver.h"

namespace ravo::test {
namespace {

using devserver::Fault;

// Works on the screens that DetailTest opens. The tests compare three things after an action: the
// requests the server counted, the product's own flag, and what the event hooks recorded.
class DetailActionsTest : public DetailTest {
protected:
    // Returns an empty string when the button has no image for the normal state, so a comparison
    // fails with a readable value instead of a null dereference.
    static std::string favouriteImage(RVFTProductDetailVC& screen) {
        auto image = screen.headerView->saveButton->imageForState(kit::ControlState::Normal);
        return image ? image->resourceName() : std::string();
    }
    // Sends the button's action directly instead of going through a screen tap, then waits for the
    // requests and lets the overlay run its cycle. On return the outcome of the favourite request
    // can be checked.
    void tapFavourite(RVFTProductDetailVC& screen) {
        screen.headerView->saveButton->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
        settle();
        settleRequests();
        settleOverlay();
    }
};

TEST_F(DetailActionsTest, SignedOutTheFavouritePassesTheGateAndTogglesOnceAfterTheLogin) {
    auto screen = openGroupTour();
    ASSERT_TRUE(screen);
    // The starting flag decides which request is sent, so the add expected below holds only from
    // "0".
    ASSERT_EQ(screen->service->prodcut->IsFavoriteProductP, "0");
    tapFavourite(*screen);
    auto gate = std::dynamic_pointer_cast<kit::NavigationController>(navigation->presentedViewController());
    ASSERT_TRUE(gate);
    auto login = std::dynamic_pointer_cast<RVLoginVC>(gate->topViewController());
    ASSERT_TRUE(login);
    // The sum covers both directions: while the login is showing, neither an add nor a remove may
    // have gone out.
    EXPECT_EQ(requestCount(kAddFavourite) + requestCount(kRemoveFavourite), 0u);

    login->loginWithUserName(kDemoUser, kDemoPassword);
    // The user's record is stored before the gate lets the favourite through.
    ASSERT_TRUE(runUntil([&] { return requestCount(kAddFavourite) == 1; }));
    // runUntil stops at the first add request. The further waiting gives a second one time to show
    // up, so the count of one below really means that the toggle ran once.
    settleRequests();
    advance(1);
    settleOverlay();
    const auto added = requestsTo(kAddFavourite);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]["ProductID"], "30001");
    EXPECT_EQ(added[0]["UserID"], kDemoUserID);
    EXPECT_EQ(requestCount(kRemoveFavourite), 0u);
    EXPECT_EQ(screen->service->prodcut->IsFavoriteProductP, "1");
    EXPECT_EQ(favouriteImage(*screen), "btn_saveSelected.png");
    EXPECT_EQ(sdk::EventHooks::events().back(), (sdk::EventHooks::Event{"关注", "产品详情页"}));
}

// Walks the flag from "0" to "1" and back to "0", then forces "2" by hand for the failing request.
// The counts are totals for the test, which is why the second removal is expected as 2.
TEST_F(DetailActionsTest, SignedInTheFavouriteTogglesByItsFlagAndAFailureChangesNothing) {
    ASSERT_TRUE(signIn());
    auto screen = openGroupTour();
    ASSERT_TRUE(screen);
    tapFavourite(*screen);
    EXPECT_EQ(requestCount(kAddFavourite), 1u);
    EXPECT_EQ(screen->service->prodcut->IsFavoriteProductP, "1");
    tapFavourite(*screen);
    EXPECT_EQ(requestCount(kRemoveFavourite), 1u);
    EXPECT_EQ(screen->service->prodcut->IsFavoriteProductP, "0");
    EXPECT_EQ(favouriteImage(*screen), "btn_save.png");
    EXPECT_EQ(sdk::EventHooks::events().back(), (sdk::EventHooks::Event{"取消关注", "产品详情页"}));

    // Any flag but "0" removes; a failed request only takes the overlay away.
    screen->service->prodcut->IsFavoriteProductP = "2";
    // The fault has to be in place before the tap, since the tap sends the request.
    server().inject(kRemoveFavourite, Fault::dropConnection());
    tapFavourite(*screen);
    EXPECT_EQ(requestCount(kRemoveFavourite), 2u);
    EXPECT_EQ(screen->service->prodcut->IsFavoriteProductP, "2");
    // Writing the flag by hand did not redraw the button, so it still shows the image from the
    // earlier removal. A changed image here would mean that the failed request had been treated as
    // a success.
    EXPECT_EQ(favouriteImage(*screen), "btn_save.png");
    EXPECT_TRUE(ui::alerts().empty());
    EXPECT_FALSE(screen->view()->viewWithTag(LoadingView::kTag));
}

TEST_F(DetailActionsTest, TheCallButtonOffersTheHotlineAndDialsItsDigits) {
    // This is a copy, so the new hotline takes effect only through install, which comes before the
    // screen is opened.
    auto settings = Settings::current();
    settings.hotline = "400-820-6222";
    Settings::install(settings);
    auto screen = openGroupTour();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(ui::tap(screen->leftButton));
    advance(0.3);
    settle();
    ASSERT_TRUE(ui::tapText("拨打电话（400-820-6222）"));
    advance(0.3);
    settle();
    const auto& opened = kit::URLOpener::shared().openedURLs();
    ASSERT_EQ(opened.size(), 1u);
    // The menu text shows the number as configured, while the dialled address drops the dashes:
    // 400-820-6222 becomes 4008206222.
    EXPECT_EQ(opened[0].absoluteString(), "tel://4008206222");
}

TEST_F(DetailActionsTest, BookingPushesTheDepartureScreenWithTheGroupTourClassAndTheBreadcrumb) {
    auto screen = openGroupTour();
    ASSERT_TRUE(screen);
    // Books twice, with a pop in between, to show that the button works again after returning and
    // that the second departure screen gets the same product, class and breadcrumb.
    for (int booking = 0; booking < 2; ++booking) {
        ASSERT_TRUE(ui::tap(screen->rightButton));
        advance(0.5);
        settle();
        auto departure = std::dynamic_pointer_cast<RVStartFlightVC>(navigation->topViewController());
        ASSERT_TRUE(departure);
        EXPECT_EQ(departure->productService->productId, "30001");
        EXPECT_EQ(departure->productService->RavoTravelClassID, "跟团游");
        // Compared with the screen's own value, so the breadcrumb must be handed on unchanged,
        // with nothing appended.
        EXPECT_EQ(departure->GAStr, screen->GAStr);
        navigation->popViewController(false);
        settle();
    }
    EXPECT_EQ(sdk::EventHooks::events().back(), (sdk::EventHooks::Event{"立即预订", "产品页"}));
}

TEST_F(DetailActionsTest, ShareHandsTheHookTheNameTheLinkAndNoPictureWhenNoneIsCached) {
    auto settings = Settings::current();
    settings.tourShareHost = "tour.example.test";
    Settings::install(settings);
    auto screen = openGroupTour();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->rightBtn);
    // The tap goes to the view that holds the button, not to the button itself.
    ASSERT_TRUE(ui::tap(screen->rightBtn->superview()));
    const auto& shares = sdk::EventHooks::shares();
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].text, "精选日本本州深度7日游 快来看看");
    // The link is built from the configured host and the product id 30001, which openGroupTour
    // uses when no id is given.
    EXPECT_EQ(shares[0].url, "http://tour.example.test/waptour-30001.html");
    EXPECT_FALSE(shares[0].image);  // the photos are never fetched here
}

}  // namespace
}  // namespace ravo::test
