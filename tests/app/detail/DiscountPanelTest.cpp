// The discount panel: the rules requested once per service, closing, failures and the rows.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "DetailTest.h"
#include "api/RVProductService.h"
#include "detail/RVFTProductDetailVC.h"
#include "detail/RVYouHuiView.h"
#include "foundation/TextHelpers.h"
#include "kit/Application.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/Screen.h"
#include "kit/TableView.h"
#include "kit/Window.h"
#include "model/PreferentailM.h"
#include "parts/LoadingView.h"
#include "parts/PreferentailCell.h"
#include "support/UiDriver.h"

namespace ravo::test {
namespace {

using devserver::Fault;

class DiscountPanelTest : public DetailTest {
protected:
    // Taps the discount-badge row; the panel that opens.
    std::shared_ptr<RVYouHuiView> openPanel(RVFTProductDetailVC& screen) {
        screen.didSelectRowAtIndexPath(*screen.tableView, {1, 1});
        settle();
        return shownPanel();
    }
    static std::shared_ptr<RVYouHuiView> shownPanel() {
        return std::dynamic_pointer_cast<RVYouHuiView>(ui::findView(
            kit::Application::shared().keyWindow(), [](const kit::View& view) { return kit::isKindOf<RVYouHuiView>(&view); }));
    }
    // The loading overlay shows and is not on its way out.
    static bool overlayShown(RVFTProductDetailVC& screen) {
        auto overlay = std::dynamic_pointer_cast<LoadingView>(screen.view()->viewWithTag(LoadingView::kTag));
        return overlay && !overlay->isStopping();
    }
    void closeByBackdrop() {
        ui::tapAt({20, 400});
        advance(1.1);
        settle();
    }
};

TEST_F(DiscountPanelTest, TheRulesAreRequestedOnceAndShownUnderTheTitle) {
    auto screen = openGroupTour();
    ASSERT_TRUE(screen);
    // A late reply, so that the overlay is seen before it comes.
    server().inject(kDiscountAction, Fault::delay(0.5));
    auto panel = openPanel(*screen);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(overlayShown(*screen));
    settleRequests();
    settleOverlay();
    const auto requests = requestsTo(kDiscountAction);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["tripid"], "30001");
    EXPECT_EQ(requests[0]["Tclassid"], "跟团游");
    const double width = kit::Screen::bounds().width();
    // The whole window below the status bar, the bottom bar included, is dimmed by the panel.
    EXPECT_EQ(panel->frame(), kit::Rect(0, 20, width, window->frame().height() - 20));
    EXPECT_EQ(panel->bgView->frame(), panel->bounds());
    EXPECT_EQ(panel->tableView->frame().height(), window->frame().height() - 20);
    EXPECT_EQ(panel->tableView->frame().x(), 50);
    EXPECT_EQ(panel->titleLabel->text(), "    优惠信息");
    EXPECT_EQ(panel->tableView->numberOfSections(), 2);
    EXPECT_FALSE(screen->view()->viewWithTag(LoadingView::kTag));

    // A tap on the dimmed bottom bar closes the panel and books nothing.
    const std::size_t depth = navigation->viewControllers().size();
    ui::tapAt({20, window->frame().height() - 20});
    advance(1.1);
    settle();
    EXPECT_FALSE(shownPanel());
    EXPECT_EQ(navigation->viewControllers().size(), depth);
    panel = openPanel(*screen);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->tableView->numberOfSections(), 2);
    EXPECT_EQ(requestCount(kDiscountAction), 1u);
    // A swipe to the left does nothing, one to the right closes.
    const kit::Rect list = panel->tableView->convertRect(panel->tableView->bounds(), nullptr);
    ui::drag({list.x() + 150, list.y() + 300}, {-120, 0});
    advance(1.1);
    settle();
    EXPECT_TRUE(shownPanel());
    ui::drag({list.x() + 50, list.y() + 300}, {120, 0});
    advance(1.1);
    settle();
    EXPECT_FALSE(shownPanel());
}

TEST_F(DiscountPanelTest, AReplyArrivingAfterAReopenFillsTheOpenPanelAndIsRequestedOnce) {
    auto screen = openGroupTour();
    ASSERT_TRUE(screen);
    server().inject(kDiscountAction, Fault::delay(0.5));
    ASSERT_TRUE(openPanel(*screen));
    closeByBackdrop();
    EXPECT_FALSE(overlayShown(*screen));  // closing takes the overlay away
    auto panel = openPanel(*screen);
    ASSERT_TRUE(panel);
    settleRequests();
    settleOverlay();
    EXPECT_EQ(requestCount(kDiscountAction), 1u);
    EXPECT_EQ(screen->service->costArray.size(), 2u);
    EXPECT_EQ(panel->tableView->numberOfSections(), 2);
}

TEST_F(DiscountPanelTest, AFailureShowsLoadFailedAndTheNextOpeningAsksAgain) {
    auto screen = openGroupTour();
    ASSERT_TRUE(screen);
    server().inject(kDiscountAction, Fault::dropConnection());
    auto panel = openPanel(*screen);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(runUntil([] { return ui::toastTexts() == std::vector<std::string>{"加载失败"}; }));
    settle();
    EXPECT_FALSE(overlayShown(*screen));
    EXPECT_EQ(panel->tableView->numberOfSections(), 0);
    closeByBackdrop();
    panel = openPanel(*screen);
    settleRequests();
    EXPECT_EQ(requestCount(kDiscountAction), 2u);
    EXPECT_EQ(panel->tableView->numberOfSections(), 2);
}

TEST(DiscountRowTest, RowsTakeTheDescriptionAndTwentyFiveOrSixtyFivePoints) {
    struct Case {
        const char* type;
        const char* second;
        double extra;
    };
    // Without a second line a kind "2" rule is 40 points taller than one with it.
    const Case cases[] = {{"1", "100元", 25}, {"1", "<null>", 25}, {"2", "满减", 25}, {"2", "<null>", 65},
                          {"3", "<null>", 65}};
    for (const Case& c : cases) {
        PreferentailM rule;
        rule.preType = c.type;
        rule.preTagBodyColour = c.second;
        rule.preDesc = "手机预订每人立减100元";
        const double text = std::ceil(
            sizeofWithFont(rule.preDesc, gfx::Font::systemFont(16), {kit::Screen::bounds().width() - 65, 1e7}).height);
        EXPECT_EQ(PreferentailCell::rowOfHightForPreferentail(rule), text + c.extra) << c.type << c.second;
    }
}

}  // namespace
}  // namespace ravo::test
