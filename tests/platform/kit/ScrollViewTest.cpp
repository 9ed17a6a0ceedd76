/*
 * Checks scroll views by setting offsets, simulating drags and pulls, and zooming, then comparing
 * the resulting offsets with the callbacks the delegate received. One Recorder acts as delegate
 * and table data source, and turns callbacks into strings prefixed with "pager" or "table". The
 * prefix depends on the pointer that the fixture's pager() stores, so a test that builds its own
 * scroll view sees its events under "table". End-of-motion callbacks are expected only after the
 * test advances time by 0.3, while offsets are already final before that.
 */
#include <memory>
#include <string>
#include <vector>

#include "kit/ScrollView.h"
#include "kit/ScrollViewDelegate.h"
#include "kit/TableView.h"
#include "kit/TableViewDataSource.h"
#include "kit/TableViewDelegate.h"
#include "kit/Window.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"

namespace {

using kit::Point;
using kit::Rect;
using kit::ScrollView;
namespace ui = ravo::test::ui;

// One delegate serving a pager and the table on it, recording who said what.
class Recorder : public kit::TableViewDelegate, public kit::TableViewDataSource {
public:
    std::vector<std::string> events;
    std::vector<Point> scrolledTo;
    ScrollView* pager = nullptr;
    std::shared_ptr<kit::View> zoomView;

    // Compares addresses only. While pager is null, whatever view reports is called "table", even
    // a plain scroll view.
    std::string who(ScrollView& s) const { return &s == pager ? "pager" : "table"; }
    void scrollViewDidScroll(ScrollView& s) override {
        events.push_back(who(s) + ".scroll");
        // Offsets are kept without the sender's name, so a test that reads them should have only
        // one view scrolling or clear the list first.
        scrolledTo.push_back(s.contentOffset());
    }
    void scrollViewWillBeginDragging(ScrollView& s) override { events.push_back(who(s) + ".beginDrag"); }
    void scrollViewDidEndDragging(ScrollView& s, bool decelerate) override {
        events.push_back(who(s) + (decelerate ? ".endDrag+decelerate" : ".endDrag"));
    }
    void scrollViewDidEndDecelerating(ScrollView& s) override {
        events.push_back(who(s) + ".endDecelerating");
    }
    void scrollViewDidEndScrollingAnimation(ScrollView& s) override {
        events.push_back(who(s) + ".endAnimation");
    }
    std::shared_ptr<kit::View> viewForZoomingInScrollView(ScrollView&) override { return zoomView; }
    void scrollViewDidEndZooming(ScrollView& s, kit::View* view, double scale) override {
        // The scale is multiplied by ten and truncated to keep one decimal without printing a
        // point: 3 gives "30" and 2.55 gives "25".
        events.push_back(who(s) + ".endZoom " + std::to_string(int(scale * 10)));
    }
    int numberOfRowsInSection(kit::TableView&, int) override { return 40; }
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView&,
                                                              const kit::IndexPath&) override {
        return std::make_shared<kit::TableViewCell>();
    }
    bool has(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }
};

class ScrollViewTest : public ravo::test::UiTest {
protected:
    std::shared_ptr<ScrollView> pager() {
        auto p = std::make_shared<ScrollView>(Rect(0, 0, 375, 667));
        p->setPagingEnabled(true);
        // Three pages side by side, so the page offsets are 0, 375 and 750.
        p->setContentSize({3 * 375, 667});
        p->setDelegate(recorder);
        // The recorder needs this address before the first callback, or the pager's own events
        // would be filed under "table".
        recorder->pager = p.get();
        window()->addSubview(p);
        return p;
    }
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(ScrollViewTest, AnAnimatedOffsetIsSetAtOnceAndReportedBeforeTheCallReturns) {
    auto p = pager();
    p->setContentOffset({2 * 375, 0}, true);
    EXPECT_EQ(p->contentOffset(), (Point{750, 0}));
    EXPECT_EQ(recorder->scrolledTo, (std::vector<Point>{Point{750, 0}}));
    // Time has not moved yet: the offset is final, but the end of the animation must still be
    // pending.
    EXPECT_FALSE(recorder->has("pager.endAnimation"));
    advance(0.3);
    EXPECT_TRUE(recorder->has("pager.endAnimation"));
    p->setContentOffset({750, 0});
    EXPECT_EQ(recorder->scrolledTo.size(), 1u);  // no change, no report
}

TEST_F(ScrollViewTest, PagingStopsOnPageBoundariesAndReportsTheEndOfDeceleration) {
    auto p = pager();
    ui::drag({300, 300}, {-120, 0});
    EXPECT_EQ(p->contentOffset(), (Point{375, 0}));  // more than 50 points: the next page
    EXPECT_EQ(recorder->events.front(), "pager.beginDrag");
    EXPECT_TRUE(recorder->has("pager.endDrag+decelerate"));
    EXPECT_TRUE(p->isDecelerating());
    EXPECT_FALSE(recorder->has("pager.endDecelerating"));
    advance(0.3);
    EXPECT_TRUE(recorder->has("pager.endDecelerating"));

    ui::drag({300, 300}, {-30, 0});
    advance(0.3);
    EXPECT_EQ(p->contentOffset(), (Point{375, 0}));  // a short drag falls back
    // From offset 375, following the finger for 600 points would lead to -225, so this checks the
    // clamp at the first page as well as the paging.
    ui::drag({100, 300}, {600, 0});
    advance(0.3);
    EXPECT_EQ(p->contentOffset(), (Point{0, 0}));  // never past the first page
}

TEST_F(ScrollViewTest, TableScrollingOnAPagerIsReportedAsTheTables) {
    auto p = pager();
    auto table = std::make_shared<kit::TableView>(Rect(375, 0, 375, 667));
    table->setDataSource(recorder);
    table->setDelegate(recorder);
    p->addSubview(table);
    // The table fills the second page, so the pager has to show that page before a touch at x 200
    // can land on the table.
    p->setContentOffset({375, 0});
    table->reloadData();
    settle();
    // Moving the pager above may have logged "pager.scroll", which would make the check for its
    // absence fail.
    recorder->events.clear();
    ui::drag({200, 500}, {0, -200});
    EXPECT_TRUE(recorder->has("table.beginDrag"));
    EXPECT_FALSE(recorder->has("pager.beginDrag"));
    EXPECT_FALSE(recorder->has("pager.scroll"));
    EXPECT_EQ(table->contentOffset().y, 200);
    EXPECT_EQ(p->contentOffset().x, 375);
}

TEST_F(ScrollViewTest, PullingPastTheTopBouncesBackAfterTheDrag) {
    auto s = std::make_shared<ScrollView>(Rect(0, 0, 375, 667));
    s->setContentSize({375, 2000});
    s->setDelegate(recorder);
    window()->addSubview(s);
    // Starts at the resting offset, so it stays 0 and fails the check below if no negative offset
    // is ever reported.
    double lowest = 0;
    recorder->scrolledTo.clear();
    ui::pull(s, 120);
    for (auto& p : recorder->scrolledTo) lowest = std::min(lowest, p.y);
    // Half of 120 would be -60, and the limit of -50 leaves some slack for how the pull is split
    // into steps.
    EXPECT_LT(lowest, -50);  // rubber band: half the pull
    EXPECT_EQ(s->contentOffset().y, 0);
    s->setBounces(false);
    recorder->scrolledTo.clear();
    ui::pull(s, 120);
    // The view is already at offset 0, so without bouncing the pull has nowhere to go and not even
    // an unchanged offset may be reported.
    EXPECT_TRUE(recorder->scrolledTo.empty());
}

TEST_F(ScrollViewTest, RectsScrollIntoViewAndZoomingScalesTheZoomView) {
    auto s = std::make_shared<ScrollView>(Rect(0, 0, 300, 300));
    s->setContentSize({300, 1200});
    s->setDelegate(recorder);
    s->scrollRectToVisible(Rect(0, 900, 300, 100), false);
    // The rect ends at 1000 and the view is 300 high, so 1000 - 300 = 700 is the smallest move
    // that shows it whole.
    EXPECT_EQ(s->contentOffset().y, 700);
    s->scrollRectToVisible(Rect(0, 750, 300, 10), false);
    // The range 750 to 760 already lies within the visible 700 to 1000, so nothing moves.
    EXPECT_EQ(s->contentOffset().y, 700);

    EXPECT_EQ(s->maximumZoomScale(), 1.0);
    recorder->zoomView = std::make_shared<kit::View>(Rect(0, 0, 300, 300));
    s->addSubview(recorder->zoomView);
    // The limit starts at 1.0, so without raising it the zoom below could not take effect.
    s->setMaximumZoomScale(3);
    // A 100 point rect has to fill 300 points, which gives scale 3. Its origin moves to 100 * 3 =
    // 300, and the content size becomes the zoom view's 300 by 300 times 3, replacing the earlier
    // 1200 height.
    s->zoomToRect(Rect(100, 100, 100, 100), true);
    EXPECT_EQ(s->zoomScale(), 3);
    EXPECT_EQ(s->contentSize(), (kit::Size{900, 900}));
    EXPECT_EQ(s->contentOffset(), (Point{300, 300}));
    advance(0.3);
    EXPECT_TRUE(recorder->has("table.endZoom 30"));
    // A scale above the maximum is clamped to 3, not rejected or applied.
    s->setZoomScale(10);
    EXPECT_EQ(s->zoomScale(), 3);
}

}  // namespace
