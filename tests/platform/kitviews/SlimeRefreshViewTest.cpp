/*
 * Simulated touches pull a collection view down, and the checks cover when the refresh drop shows,
 * when it starts a refresh and where the content comes to rest. The touches scroll the collection
 * view, its delegate passes the scrolling and the end of each drag on to the drop, and the drop
 * calls that same object back when a refresh starts. Fixture and tests share this one object, so
 * its start count and offline switch steer and record each test. A gesture is a press, then moves,
 * then a lift.
 */
#include <memory>

#include "Pixels.h"
#include "kit/Application.h"
#include "kit/CollectionView.h"
#include "kit/CollectionViewDataSource.h"
#include "kit/CollectionViewDelegate.h"
#include "kit/SlimeRefreshView.h"
#include "kit/SlimeRefreshViewDelegate.h"
#include "kit/Window.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"

namespace {

using kit::Point;
using kit::Rect;
using kit::SlimeRefreshView;
namespace ui = ravo::test::ui;

// A home screen: it feeds the drop its collection view's scrolling, and ends a refresh at once
// while offline.
class Home : public kit::CollectionViewDataSource,
             public kit::CollectionViewDelegate,
             public kit::SlimeRefreshViewDelegate {
public:
    // Must be set before the collection view reports scrolling, since both scroll callbacks
    // dereference it without a check.
    std::shared_ptr<SlimeRefreshView> slime;
    bool offline = false;
    int starts = 0;

    int numberOfItemsInSection(kit::CollectionView&, int) override { return 30; }
    std::shared_ptr<kit::CollectionViewCell> cellForItemAtIndexPath(kit::CollectionView& view,
                                                                    const kit::IndexPath& ip) override {
        return view.dequeueReusableCellWithReuseIdentifier("shipRouteCell", ip);
    }
    void scrollViewDidScroll(kit::ScrollView&) override { slime->scrollViewDidScroll(); }
    void scrollViewDidEndDragging(kit::ScrollView&, bool) override { slime->scrollViewDidEndDragging(); }
    void slimeRefreshStartRefresh(SlimeRefreshView& view) override {
        ++starts;
        // Ends the refresh inside the start callback, while the finger is still down, so the rest
        // of the drag runs with no refresh in progress.
        if (offline) view.endRefresh();
    }
};

class SlimeRefreshViewTest : public ravo::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        collection = std::make_shared<kit::CollectionView>(Rect(0, 0, 375, 667), nullptr);
        collection->registerClass<kit::CollectionViewCell>("shipRouteCell");
        collection->setDataSource(home);
        collection->setDelegate(home);
        home->slime = std::make_shared<SlimeRefreshView>(Rect(0, 0, 375, 40));
        home->slime->bodyColor = kitviews::kBrandColor;
        home->slime->setDelegate(home);
        collection->addSubview(home->slime);
        // With a top inset of -20 the content rests at offset 20, the negated inset, which is the
        // value the tests expect after a refresh.
        collection->setContentInset({-20, 0, 0, 0});
        window()->addSubview(collection);
        settle();
    }
    void press() { kit::Application::shared().beginTouches({{187, 300}}); }
    void moveTo(double y) { kit::Application::shared().moveTouches({{187, y}}); }
    // Settles after the release, so checks that follow a lift see the final inset and offset.
    void lift(double y) {
        kit::Application::shared().endTouches({{187, y}});
        settle();
    }

    std::shared_ptr<Home> home = std::make_shared<Home>();
    std::shared_ptr<kit::CollectionView> collection;
};

TEST_F(SlimeRefreshViewTest, APullPastTheBreakStartsOneRefreshThatHoldsTheDropOpenUntilItEnds) {
    EXPECT_FALSE(home->slime->isDropShown()) << "at rest";
    press();
    moveTo(360);  // 60 points down: the content top 20 past the line, through the rubber band
    EXPECT_TRUE(home->slime->isDropShown());
    EXPECT_EQ(kitviews::colourAt(*collection, {187, 4 + SlimeRefreshView::kDropRadius}),
              kitviews::kBrandBlue);
    moveTo(420);
    moveTo(460);
    EXPECT_EQ(home->starts, 1);
    EXPECT_TRUE(home->slime->isRefreshing());
    lift(460);
    EXPECT_EQ(home->starts, 1);
    // The inset grows by the drop's own height of 40, from -20 to 20, and the resting offset moves
    // with it from 20 to -20.
    EXPECT_EQ(collection->contentInset().top, -20 + 40);
    EXPECT_EQ(collection->contentOffset().y, 20 - 40) << "the spinner stays in view";

    home->slime->endRefresh();
    EXPECT_FALSE(home->slime->isRefreshing());
    EXPECT_EQ(collection->contentInset().top, -20);
    EXPECT_EQ(collection->contentOffset().y, 20);
}

TEST_F(SlimeRefreshViewTest, ARefreshEndedAtOnceStartsAgainOnlyAfterTheContentCameBackToRest) {
    home->offline = true;
    ui::pull(collection, 300);
    EXPECT_EQ(home->starts, 1) << "the drag went on past the break after the refresh ended";
    EXPECT_EQ(collection->contentInset().top, -20);
    EXPECT_EQ(collection->contentOffset().y, 20);
    // The first pull has settled at offset 20, so this one begins from rest and may start a
    // refresh again.
    ui::pull(collection, 300);
    EXPECT_EQ(home->starts, 2);
}

TEST_F(SlimeRefreshViewTest, ADropThatVanishesWhenThePullGoesBackDoesNotBreakUntilRest) {
    home->slime->dropVanishesWhenGoingBack = true;
    press();
    moveTo(380);
    EXPECT_TRUE(home->slime->isDropShown());
    moveTo(370);
    EXPECT_FALSE(home->slime->isDropShown());
    // Goes 120 points further down than the highest point reached before, yet a drop that has
    // vanished must not come back within the same drag.
    moveTo(500);
    lift(500);
    EXPECT_EQ(home->starts, 0);

    home->slime->dropVanishesWhenGoingBack = false;
    press();
    moveTo(380);
    moveTo(370);
    EXPECT_TRUE(home->slime->isDropShown()) << "it shrinks back instead";
    // The finger went back by 10 points, so the drop is still stretched, but less than before.
    EXPECT_LT(home->slime->stretch(), 25);
    lift(370);
    EXPECT_FALSE(home->slime->isDropShown());
}

}  // namespace
