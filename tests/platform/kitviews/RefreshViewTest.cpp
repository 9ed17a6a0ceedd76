/*
 * Pulls tables past their ends and checks how refresh headers and footers change state, insets and
 * offset. Three tables share one data source and sit side by side on a pager, each with its own
 * header and footer, and every start of a refresh is appended to one list, which shows whether the
 * right view reacted. A test brings a page into view, pulls its table, then ends the refresh by
 * hand, since nothing here ends it by itself.
 */
#include <memory>
#include <vector>

#include "kit/RefreshFooterView.h"
#include "kit/RefreshHeaderView.h"
#include "kit/ScrollView.h"
#include "kit/TableView.h"
#include "kit/TableViewDataSource.h"
#include "kit/Window.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"

namespace {

using kit::Rect;
using kit::RefreshState;
using kit::RefreshView;
using kit::TableView;
namespace ui = ravo::test::ui;

class Rows : public kit::TableViewDataSource {
public:
    // Read on each reload, so a test changes it and then calls reloadData; the three tables share
    // it, but only a reloaded one takes it up.
    int count = 10;
    int numberOfRowsInSection(TableView&, int) override { return count; }
    std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(TableView& table,
                                                              const kit::IndexPath&) override {
        auto cell = table.dequeueReusableCellWithIdentifier("row");
        // The new cell carries the identifier used for the lookup above, without which it could
        // not be found for reuse.
        return cell ? cell : std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, "row");
    }
};

// A list page: three tables side by side on a pager, each with its own header and footer, rows
// of 96 and insets of 64 at the top and 30 at the bottom.
class RefreshViewTest : public ravo::test::UiTest {
protected:
    // The table's size. Inside the fixture a bare kHeight means this 603; the height of a header
    // or footer is written RefreshView::kHeight.
    static constexpr double kWidth = 375, kHeight = 603;

    void SetUp() override {
        UiTest::SetUp();
        pager = std::make_shared<kit::ScrollView>(Rect(0, 64, kWidth, kHeight));
        pager->setPagingEnabled(true);
        pager->setContentSize({3 * kWidth, kHeight});
        window()->addSubview(pager);
        for (int i = 0; i < 3; ++i) {
            auto table = std::make_shared<TableView>(Rect(i * kWidth, 0, kWidth, kHeight));
            table->setRowHeight(96);
            // Insets and offset are set before the header and footer are attached, so these are
            // the resting values a finished refresh returns to.
            table->setContentInset({64, 0, 30, 0});
            // Minus the top inset, which places the first row just below the inset instead of
            // under it.
            table->setContentOffset({0, -64});
            table->setDataSource(rows);
            pager->addSubview(table);
            tables.push_back(table);
            headers.push_back(attach<kit::RefreshHeaderView>(table));
            footers.push_back(attach<kit::RefreshFooterView>(table));
        }
        settle();
    }

    template <class View>
    std::shared_ptr<View> attach(const std::shared_ptr<TableView>& table) {
        auto view = std::make_shared<View>();
        view->setScrollView(table);
        // Stores a plain pointer for comparison only; the headers and footers vectors keep the
        // views alive.
        view->beginRefreshingBlock = [this](RefreshView& pulled) { began.push_back(&pulled); };
        return view;
    }

    // Page 2 means an offset of 750. Taps and drags act on the screen, so a table must be shown
    // before it is pulled.
    void showPage(int page) {
        pager->setContentOffset({page * kWidth, 0});
        settle();
    }

    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    std::shared_ptr<kit::ScrollView> pager;
    std::vector<std::shared_ptr<TableView>> tables;
    std::vector<std::shared_ptr<kit::RefreshHeaderView>> headers;
    std::vector<std::shared_ptr<kit::RefreshFooterView>> footers;
    std::vector<RefreshView*> began;
};

TEST_F(RefreshViewTest, AttachingStartsNothing) {
    EXPECT_TRUE(began.empty());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(headers[i]->state(), RefreshState::Normal);
        EXPECT_EQ(footers[i]->state(), RefreshState::Normal);
        EXPECT_EQ(tables[i]->contentInset(), (kit::EdgeInsets{64, 0, 30, 0}));
        EXPECT_EQ(tables[i]->contentOffset().y, -64);
        // In the table's content coordinates the header lies directly above the first row and the
        // footer directly below the last, at 10 x 96 = 960.
        EXPECT_EQ(headers[i]->frame(), Rect(0, -RefreshView::kHeight, kWidth, RefreshView::kHeight));
        EXPECT_EQ(footers[i]->frame().y(), 960);
    }
}

TEST_F(RefreshViewTest, PullingOneTablesHeaderRefreshesThatTableAlone) {
    showPage(1);
    ui::pull(tables[1], 60);  // 30 points past the top: less than the header
    EXPECT_TRUE(began.empty());

    ui::pull(tables[1], 200);
    ASSERT_EQ(began, (std::vector<RefreshView*>{headers[1].get()}));
    EXPECT_TRUE(headers[1]->isRefreshing());
    EXPECT_EQ(headers[1]->currentText(), "正在刷新…");
    // The inset grows by the header's height while refreshing, and without that the table would
    // spring back and hide the header.
    EXPECT_EQ(tables[1]->contentInset().top, 64 + RefreshView::kHeight);
    EXPECT_EQ(tables[1]->contentOffset().y, -64 - RefreshView::kHeight) << "the header rests in view";
    // The neighbours have identical headers and the same data source, so they would show any state
    // leaking between tables.
    for (int i : {0, 2}) {
        EXPECT_EQ(headers[i]->state(), RefreshState::Normal);
        EXPECT_EQ(tables[i]->contentInset().top, 64);
    }

    headers[1]->endRefreshing();
    EXPECT_EQ(headers[1]->state(), RefreshState::Normal);
    EXPECT_EQ(tables[1]->contentInset().top, 64);
    EXPECT_EQ(tables[1]->contentOffset().y, -64);
    // The inset is taken back once only; a second subtraction would leave it below 64.
    headers[1]->endRefreshing();  // ending twice changes nothing
    EXPECT_EQ(tables[1]->contentInset().top, 64);
}

TEST_F(RefreshViewTest, AFootersEndLeavesTheOffsetAndTheFooterCanBePulledAgain) {
    showPage(2);
    auto& table = tables[2];
    double bottom = table->maximumContentOffset().y;
    // Starts at the very end, so the whole pull goes past the content and counts for the footer.
    table->setContentOffset({0, bottom});
    ui::pull(table, -200);
    ASSERT_EQ(began, (std::vector<RefreshView*>{footers[2].get()}));
    EXPECT_EQ(table->contentInset().bottom, 30 + RefreshView::kHeight);
    // Kept from before the end of the refresh, to prove below that the offset stays put, unlike a
    // header's end, which moves the table back.
    double resting = table->contentOffset().y;
    EXPECT_EQ(resting, bottom + RefreshView::kHeight);

    // The next page came back empty: the footer ends where it is.
    footers[2]->endRefreshing();
    EXPECT_EQ(table->contentInset().bottom, 30);
    EXPECT_EQ(table->contentOffset().y, resting);
    EXPECT_EQ(footers[2]->state(), RefreshState::Normal);

    // The footer is ready again without the content having grown, so a second pull adds the same
    // pointer to the list once more.
    ui::pull(table, -200);
    EXPECT_EQ(began.size(), 2u);
    EXPECT_EQ(began.back(), footers[2].get());
}

TEST_F(RefreshViewTest, TheFooterFollowsTheContentAndAHiddenOneTakesNoPull) {
    rows->count = 20;
    tables[0]->reloadData();
    // The frame is right as soon as the reload returns, with no settling in between: 20 x 96 =
    // 1920.
    EXPECT_EQ(footers[0]->frame().y(), 20 * 96);

    footers[0]->setHidden(true);
    tables[0]->setContentOffset({0, tables[0]->maximumContentOffset().y});
    // The same pull that starts a visible footer; hidden, it must neither begin nor enlarge the
    // bottom inset.
    ui::pull(tables[0], -200);
    EXPECT_TRUE(began.empty());
    EXPECT_EQ(tables[0]->contentInset().bottom, 30);

    rows->count = 2;  // shorter than the table: the footer waits at the bottom of the view
    tables[0]->reloadData();
    // Two rows fill 192 points, less than the 603 - 64 - 30 = 509 visible between the insets, so
    // the footer takes the larger value.
    EXPECT_EQ(footers[0]->frame().y(), kHeight - 64 - 30);
}

}  // namespace
