// The terms and privacy page, online and without a network.
#include <string>

#include "AccountTest.h"
#include "account/RVYinShiWebVC.h"
#include "devserver/DevServer.h"
#include "kit/NavigationController.h"
#include "kit/WebView.h"
#include "parts/LoadingView.h"
#include "support/UiDriver.h"

namespace ravo {
namespace {

namespace ui = test::ui;

// Opens the terms page and watches the loading overlay over it. Each test calls openTerms, waits
// for the overlay to appear, lets the web views finish and advances the clock by 5 before it
// expects the overlay gone.
class TermsPageTest : public test::AccountTest {
protected:
    bool loadingShown() {
        for (const auto& subview : terms->view()->subviews()) {
            // Only direct subviews of the page's view are searched, so an overlay nested deeper
            // would count as not shown.
            if (kit::isKindOf<LoadingView>(subview.get())) return true;
        }
        return false;
    }

    void openTerms() {
        terms = std::make_shared<RVYinShiWebVC>();
        navigation->pushViewController(terms, false);
        settle();
    }

    std::shared_ptr<RVYinShiWebVC> terms;
};

TEST_F(TermsPageTest, LoadsTheTermsPageOfTheMobileWebHostUnderTheOverlay) {
    openTerms();
    EXPECT_EQ(terms->title(), "使用条款和隐私政策");
    auto web = terms->myWebView.lock();
    ASSERT_TRUE(web);
    EXPECT_TRUE(web->scalesPageToFit());
    // Must come before awaitWebPages: once the load has ended and the clock has advanced, the
    // overlay is expected to be gone.
    EXPECT_TRUE(runUntil([&] { return loadingShown(); }));
    ASSERT_TRUE(ravo::test::ui::awaitWebPages());
    advance(5);
    settle();
    EXPECT_FALSE(loadingShown());
    ASSERT_TRUE(web->request());
    EXPECT_EQ(web->request()->url.path(), "/yinshi.htm");
    EXPECT_EQ(web->request()->url.host() + ":" + std::to_string(web->request()->url.port().value_or(0)),
              server().hostPort(devserver::Role::Web));
}

TEST_F(TermsPageTest, WithoutANetworkThePageStaysBlankAndNothingIsShown) {
    // Closed before the page opens, so that its very first load already finds no server.
    server().closeRole(devserver::Role::Web);
    openTerms();
    EXPECT_TRUE(runUntil([&] { return loadingShown(); }));
    auto web = terms->myWebView.lock();
    ASSERT_TRUE(ravo::test::ui::awaitWebPages());
    advance(5);
    settle();
    EXPECT_FALSE(loadingShown());
    EXPECT_TRUE(alertTexts().empty());
    EXPECT_EQ(web->contentHeight(), 0);
}

}  // namespace
}  // namespace ravo
