/*
 * Builds the stage on which the detail screens are tested and offers helpers to open, drive and
 * read them. SetUp clears the shared recorders and keeps the window and navigation of a fresh
 * ScreenStage; push then puts a configured screen on that navigation. The two open functions load
 * a scene from its storyboard, push it, and wait for its requests and overlay, so a test receives
 * a screen that has settled. The tab, cell and text helpers are meant for a screen opened this
 * way.
 */
#include "DetailTest.h"

#include "api/RVProductService.h"
#include "detail/DetailScreen.h"
#include "detail/RVFTCommentCell.h"
#include "detail/RVFTProductDetailVC.h"
#include "detail/RVSTProductDetailVC.h"
#include "detail/RVSTmenuView.h"
#include "kit/Animation.h"
#include "kit/Application.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/Storyboard.h"
#include "kit/TableView.h"
#include "kit/Toast.h"
#include "kit/URLOpener.h"
#include "kit/Window.h"
#include "sdk/EventHooks.h"
#include "support/UiDriver.h"
#include "support/app/ScreenStage.h"
#include "sys/RunLoop.h"

namespace ravo::test {

void DetailTest::SetUp() {
    AppTest::SetUp();
    kit::URLOpener::shared().reset();
    sdk::EventHooks::reset();
    sdk::EventHooks::setRecording(true);
    RVFTCommentCell::changShowState();
    const auto stage = ScreenStage::open();
    window = stage.window;
    navigation = stage.navigation;
    settle();
}

// Drops the fixture's hold on the screens before clearing the shared toast and application state.
// The main run loop is reset last, after the base class has finished its own teardown.
void DetailTest::TearDown() {
    navigation.reset();
    window.reset();
    kit::Toast::dismissAll();
    kit::Application::shared().reset();
    AppTest::TearDown();
    sys::RunLoop::main().reset();
}

// The service and breadcrumb are set before the push, so the screen already has them when the
// navigation controller shows it.
void DetailTest::push(const std::shared_ptr<DetailScreen>& screen, const std::string& productId,
                      const std::string& travelClass) {
    auto service = std::make_shared<RVProductService>();
    service->productId = productId;
    service->ravoProductClassId = travelClass;
    screen->setService(service);
    screen->setGAStr("首页->精选列表页->精选产品页");
    navigation->pushViewController(screen, false);
    settle();
}

void DetailTest::settleOverlay() {
    advance(kOverlayCycle);
    settle();
}

namespace {

// Gives null both when the storyboard is not found and when the scene is of another class than
// Screen. The open functions pass that null on, so tests assert the result before using it.
template <class Screen>
std::shared_ptr<Screen> scene(const char* storyboard, const char* identifier) {
    auto found = kit::Storyboard::storyboardWithName(storyboard);
    return std::dynamic_pointer_cast<Screen>(found ? found->instantiateViewControllerWithIdentifier(identifier)
                                                   : nullptr);
}

}  // namespace

std::shared_ptr<RVFTProductDetailVC> DetailTest::openGroupTour(const std::string& productId) {
    auto screen = scene<RVFTProductDetailVC>("RVFTProductDetail", "FTProductDetail");
    if (!screen) return nullptr;
    push(screen, productId, "跟团游");
    settleRequests();
    settleOverlay();
    return screen;
}

std::shared_ptr<RVSTProductDetailVC> DetailTest::openFreeTour(const std::string& productId) {
    auto screen = scene<RVSTProductDetailVC>("RVSTProductDetail", "STProductDetailVC");
    if (!screen) return nullptr;
    push(screen, productId, "自由行");
    settleRequests();
    settleOverlay();
    return screen;
}

// A tag that matches no view, or a view that is not a button, is passed over without a failure.
// The caller has to check that the tab really changed.
void DetailTest::selectTab(DetailScreen& screen, long tab) {
    auto button = std::dynamic_pointer_cast<kit::Button>(screen.menuView->viewWithTag(tab));
    if (button) button->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    settle();
}

// Scrolls without animation and forces the layout at once, so the row is in place before its cell
// is asked for.
std::shared_ptr<kit::TableViewCell> DetailTest::cellAt(kit::TableView& table, int section, int row) {
    table.scrollToRowAtIndexPath({section, row}, kit::TableViewScrollPosition::Top, false);
    table.layoutIfNeeded();
    return table.cellForRowAtIndexPath({section, row});
}

// Empty sections keep their place: a table with 1, 0 and 3 rows gives {1, 0, 3}, so an index in
// the result is the section number.
std::vector<int> DetailTest::rowCounts(kit::TableView& table) {
    std::vector<int> counts;
    for (int section = 0; section < table.numberOfSections(); ++section)
        counts.push_back(table.numberOfRowsInSection(section));
    return counts;
}

std::vector<std::string> DetailTest::textsIn(const std::shared_ptr<kit::View>& root) {
    std::vector<std::string> texts;
    // The search is used as a plain walk: the predicate collects texts and returns false for each
    // view, so no match ends it early.
    ui::findView(root, [&](const kit::View& view) {
        if (const auto* label = dynamic_cast<const kit::Label*>(&view)) {
            // Hidden and empty labels are left out, so the result holds only text that a user
            // could see.
            if (ui::isShown(view) && !label->text().empty()) texts.push_back(label->text());
        }
        return false;
    });
    return texts;
}

}  // namespace ravo::test
