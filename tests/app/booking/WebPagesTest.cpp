// The contract and visa pages: plain web pages with their own back behaviour.
#include "BookingTest.h"
#include "api/RVClient.h"
#include "booking/RVPactVC.h"
#include "booking/RVVisDetailVC.h"
#include "kit/BarButtonItem.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/WebView.h"
#include "parts/LoadingView.h"
#include "support/UiDriver.h"

namespace ravo::test {

namespace {

// Adds the page wait and the back tap that the contract and visa tests share, so each test reads
// as a list of pages opened and backs taken.
class WebPagesTest : public BookingTest {
protected:
    // A page that does not finish in time is recorded as a failure, but the test goes on, because
    // EXPECT does not return.
    void waitFor(const std::weak_ptr<kit::WebView>& web) {
        settle();
        EXPECT_TRUE(ui::awaitWebPages());
        settle();
    }

    // ASSERT returns from this helper alone: when the tap fails, the transition wait is skipped
    // and the calling test still runs its next line.
    void tapBack(kit::ViewController& screen) {
        ASSERT_TRUE(ui::tap(screen.navigationItem()->leftBarButtonItem()->customView()));
        finishTransitions();
    }
};

TEST_F(WebPagesTest, TheContractLeavesInOneStepAndKeepsThePayState) {
    int backs = 0;
    // Set before the page opens, so the last check can show that neither opening nor leaving the
    // contract changed it.
    RVClient::shareInstance()->payState = 3;
    RVPactVC::showWithController(root, [&] { ++backs; }, webAddress("/test/links.html"));
    finishTransitions();
    auto contract = std::dynamic_pointer_cast<RVPactVC>(top());
    ASSERT_TRUE(contract);
    waitFor(contract->webView);
    EXPECT_EQ(contract->title(), "旅游合同");
    auto web = contract->webView.lock();
    EXPECT_TRUE(web->scalesPageToFit());
    EXPECT_EQ(web->delegate(), contract);
    // The page fills its screen down to the bottom edge, no strip under it.
    EXPECT_EQ(web->frame(), contract->view()->bounds());
    // A link inside loads in the same page; one back still leaves.
    ui::followLink(*web, 0);
    waitFor(contract->webView);
    // Proves that the link added a history entry. Without it, leaving on one back tap would say
    // nothing about the page skipping its own history.
    EXPECT_TRUE(web->canGoBack());
    tapBack(*contract);
    EXPECT_EQ(top(), root);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(RVClient::shareInstance()->payState, 3u);
}

TEST_F(WebPagesTest, AContractThatFailsToLoadHidesTheOverlayAndStaysEmpty) {
    // The address is taken while the role is still open, then the role is closed, so the load goes
    // to an address that is no longer served.
    const std::string closed = server().baseUrl(devserver::Role::Images) + "/contract";
    server().closeRole(devserver::Role::Images);
    RVPactVC::showWithController(root, [] {}, closed);
    finishTransitions();
    auto contract = std::dynamic_pointer_cast<RVPactVC>(top());
    ASSERT_TRUE(contract);
    waitFor(contract->webView);
    advance(5);
    // The predicate needs a view that is both the overlay and shown, so an overlay left in the
    // tree but hidden also passes.
    EXPECT_FALSE(ui::findView(contract->view(), [](const kit::View& view) {
        return kit::isMemberOf<LoadingView>(&view) && ui::isShown(view);
    }));
    EXPECT_FALSE(contract->webView.lock()->request());
    tapBack(*contract);
    EXPECT_EQ(top(), root);
}

TEST_F(WebPagesTest, TheVisaPageGoesBackThroughItsPagesBeforeLeaving) {
    auto visa = std::make_shared<RVVisDetailVC>();
    visa->infoStr = webAddress("/test/links.html");
    navigation->pushViewController(visa, false);
    waitFor(visa->webView);
    EXPECT_FALSE(visa->navigationItem()->rightBarButtonItem());
    auto web = visa->webView.lock();
    // The share page of a product, then its booking link.
    ui::followLink(*web, 4);
    waitFor(visa->webView);
    ui::followLink(*web, 0);
    waitFor(visa->webView);
    // Two followed links make three pages. Steps 0 and 1 walk back to the first one with the visa
    // screen still on top, and the tap after the loop, with no history left, pops it.
    for (int step = 0; step < 2; ++step) {
        tapBack(*visa);
        waitFor(visa->webView);
        EXPECT_EQ(top(), visa) << step;
    }
    EXPECT_NE(web->request()->url.absoluteString().find("/test/links.html"), std::string::npos);
    tapBack(*visa);
    EXPECT_EQ(top(), root);
}

}  // namespace

}  // namespace ravo::test
