// The group-tour table: rows and heights per tab, the introduction's rows, the itinerary with its
// variants, overview pages and days, the notices and the reviews.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DetailTest.h"
#include "api/RVProductDetailService.h"
#include "api/RVProductService.h"
#include "booking/RVProdcutWebVC.h"
#include "booking/RVStartFlightVC.h"
#include "detail/DetailScenes.h"
#include "detail/RVFTBanListCell.h"
#include "detail/RVFTCommentCell.h"
#include "detail/RVFTProductDetailVC.h"
#include "detail/RVFTRouteCell.h"
#include "detail/RVFTXCDetailCell.h"
#include "detail/RVFTXCSepredCell.h"
#include "detail/RVFTXZContentCell.h"
#include "detail/RVRecommendCell.h"
#include "detail/RVSTmenuView.h"
#include "foundation/JsonRead.h"
#include "kit/Application.h"
#include "kit/AttributedLabel.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/PageControl.h"
#include "kit/PhotoBrowser.h"
#include "kit/RefreshView.h"
#include "kit/ScrollView.h"
#include "kit/TableView.h"
#include "kit/TextView.h"
#include "kit/Window.h"
#include "support/UiDriver.h"

namespace ravo::test {
namespace {

using devserver::Fault;

// Checks the rows, heights and cell contents of the group-tour screen's table under its tabs, with
// the test server's answers as input. The usual path is to open the screen, choose a tab with
// selectTab, and read sections, row rects and cells back by index path. Section 0 holds the menu,
// so a tab's own content starts at section 1. Cells come through the table, so a pointer kept
// across a tap or a tab change may no longer stand for the same row. The second fixture fills the
// day overview cell by hand, without opening the screen.
class GroupTourTableTest : public DetailTest {
protected:
    // Finds the first row of a day's section under tab 2. The day counts from 0 and four sections
    // come before the days, so day 6 is section 10. The result is null when the row holds another
    // kind of cell.
    std::shared_ptr<RVFTXCDetailCell> dayCell(RVFTProductDetailVC& screen, int day) {
        return std::dynamic_pointer_cast<RVFTXCDetailCell>(cellAt(*screen.tableView, 4 + day, 0));
    }
    // The search starts at the key window and not at the screen's view, so a browser laid over the
    // whole screen is found too. Null means that none is shown.
    static std::shared_ptr<kit::PhotoBrowser> shownBrowser() {
        return std::dynamic_pointer_cast<kit::PhotoBrowser>(
            ui::findView(kit::Application::shared().keyWindow(),
                         [](const kit::View& view) { return kit::isKindOf<kit::PhotoBrowser>(&view); }));
    }
};

TEST_F(GroupTourTableTest, EachTabHasItsSectionsAndRows) {
    auto screen = openGroupTour();
    ASSERT_TRUE(screen);
    auto& table = *screen->tableView;
    // After the menu come the recommendation and the tips as two rows of one section, then the
    // departure row and the row for the introduction's photos.
    EXPECT_EQ(rowCounts(table), (std::vector<int>{1, 2, 1, 1}));
    EXPECT_EQ(table.rectForRowAtIndexPath({0, 0}).height(), 60);
    EXPECT_EQ(table.rectForRowAtIndexPath({1, 1}).height(), 60);  // five tips
    EXPECT_EQ(table.rectForRowAtIndexPath({2, 0}).height(), 60);
    selectTab(*screen, 2);
    // Seven days: menu, variants, overview (header and pages), the itinerary's header, a section a day.
    EXPECT_EQ(rowCounts(table), (std::vector<int>{1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(table.rectForRowAtIndexPath({2, 0}).height(), 48);
    // Seven days are split into pages of three, and the row is as high as a full page, however
    // many pages there are.
    EXPECT_EQ(table.rectForRowAtIndexPath({2, 1}).height(), 260);
    EXPECT_EQ(table.rectForRowAtIndexPath({3, 0}).height(), 54);
    selectTab(*screen, 3);
    // Each notice is a section of its own with one row while it is closed; opening it adds a
    // second row for its body.
    EXPECT_EQ(rowCounts(table), (std::vector<int>{1, 1, 1, 1, 1, 1}));  // three common notices and two
    selectTab(*screen, 4);
    EXPECT_EQ(rowCounts(table), (std::vector<int>{1, 20}));
    EXPECT_TRUE(screen->lblNoMessage->isHidden());
    // Reviews come page by page, so the pull-up footer shows on their tab and has to be hidden
    // again on leaving it.
    EXPECT_FALSE(screen->footer->isHidden());
    selectTab(*screen, 1);
    EXPECT_TRUE(screen->footer->isHidden());
}

// Rows without content stay in the table at height 0 and are not left out, so the sections after
// them keep their numbers and row taps still mean the same thing.
TEST_F(GroupTourTableTest, ASparseProductShowsEmptyRowsAndTheNoReviewLabel) {
    auto screen = openGroupTour(kSparse);
    ASSERT_TRUE(screen);
    auto& table = *screen->tableView;
    // No recommendation, no tips and one photo without text: all three rows are 0 high.
    EXPECT_EQ(table.rectForRowAtIndexPath({1, 0}).height(), 0);
    EXPECT_EQ(table.rectForRowAtIndexPath({1, 1}).height(), 0);
    EXPECT_EQ(table.rectForRowAtIndexPath({3, 0}).height(), 0);
    // A height of 0 alone need not stop a cell's subviews from drawing over the next row, so the
    // cell has to be hidden as well.
    EXPECT_TRUE(cellAt(table, 1, 0)->isHidden());
    selectTab(*screen, 2);
    // One variant and one day: the selector is hidden and 0 high.
    EXPECT_EQ(rowCounts(table), (std::vector<int>{1, 1, 2, 1, 1}));
    EXPECT_EQ(table.rectForRowAtIndexPath({1, 0}).height(), 0);
    // One day takes 80 points on top of a fixed 20, the same sum that DaysArePagedByThree goes
    // through.
    EXPECT_EQ(table.rectForRowAtIndexPath({2, 1}).height(), 100);
    selectTab(*screen, 4);
    EXPECT_EQ(rowCounts(table), (std::vector<int>{1, 0}));
    EXPECT_FALSE(screen->lblNoMessage->isHidden());
    EXPECT_EQ(screen->lblNoMessage->text(), "暂无点评");
    // The label belongs to an empty review list, so choosing the notices has to hide it even
    // though there are still no reviews.
    selectTab(*screen, 3);
    EXPECT_TRUE(screen->lblNoMessage->isHidden());
}

TEST_F(GroupTourTableTest, TheRecommendationKeepsTextTitleAndHeightInStepAcrossReuse) {
    auto screen = openGroupTour();
    ASSERT_TRUE(screen);
    auto& table = *screen->tableView;
    // Three rounds take the fold through both states and back to the first, whichever it starts
    // in. Each round holds the model's isSpread, the button's title and the row's height against
    // each other.
    for (int toggle = 0; toggle < 3; ++toggle) {
        auto cell = std::dynamic_pointer_cast<RVRecommendCell>(cellAt(table, 1, 0));
        ASSERT_TRUE(cell);
        const bool open = screen->service->prodcut->isSpread;
        EXPECT_EQ(cell->moreButtonView->titleForState(kit::ControlState::Normal), open ? "收起更多" : "查看更多");
        const double row = table.rectForRowAtIndexPath({1, 0}).height();
        // The table's height comes from the model, while the button and the text are placed by the
        // cell. The button must end exactly at the row's lower edge and the text must stop above
        // the button, with one point allowed, so a change to one calculation without the other
        // fails here.
        EXPECT_EQ(row, RVRecommendCell::RowOfHight(*screen->service->prodcut));
        EXPECT_EQ(cell->moreButtonView->frame().maxY(), row);
        EXPECT_LE(cell->labelViews1->frame().maxY(), cell->moreButtonView->frame().y() + 1);
        // A position of 0 means that the text starts with the title line and the reason follows on
        // the next line; the rest is not compared.
        EXPECT_EQ(cell->labelViews1->text().find("推荐理由(产品编号RV30001)\n精选本州"), 0u);
        ASSERT_TRUE(ui::tap(cell->moreButtonView));
        settle();
        EXPECT_EQ(screen->service->prodcut->isSpread, !open);
        // Away and back: the row comes back through the table, perhaps in another cell.
        selectTab(*screen, 4);
        selectTab(*screen, 1);
    }
    // The toggle hid the pinned menu; the next scroll up shows it again.
    EXPECT_TRUE(screen->menuView1->isHidden());
    // Scrolling is what puts the menu back, so the test has to move the table before it looks
    // again.
    table.setContentOffset({0, 40});
    settle();
    EXPECT_FALSE(screen->menuView1->isHidden());
    EXPECT_EQ(screen->menuView1->superview(), screen->view());
}

// Three lines of text and the title line: whole already, so no "查看更多".
TEST_F(GroupTourTableTest, AWholeRecommendationHasNoFoldButton) {
    // This test opens no screen, so it registers the nib itself before it makes a cell.
    RVRecommendCell::registerNib();
    RVFTProductDetail detail;
    detail.ProductCode = "RV10021";
    detail.TuiJianReason = std::make_shared<const nlohmann::json>(nlohmann::json{
        {"Name", "产品经理 阿伦"},
        {"Desc", "日本本州经典6日游：精选行程，品质保证。优选航班与酒店，行程松弛有度，适合全家出游。优选航班与酒店，"
                 "行程松弛有度，适合全家出游。"}});
    auto cell = RVRecommendCell::create();
    ASSERT_TRUE(cell);
    cell->setDataSource(detail, [] {});
    EXPECT_TRUE(cell->moreButtonView->isHidden());
    // With no button below it, the text itself has to end inside the height that the row is given.
    EXPECT_LE(cell->labelViews1->frame().maxY(), RVRecommendCell::RowOfHight(detail));
}

TEST_F(GroupTourTableTest, TheDepartureRowBooksAndTheBadgeRowOpensThePanel) {
    auto screen = openGroupTour();
    ASSERT_TRUE(screen);
    screen->tableView->selectRowAtIndexPath({2, 0}, false, kit::TableViewScrollPosition::None);
    // The delegate method is called directly, with the row already selected, so the handler finds
    // the table as a tap would leave it.
    screen->didSelectRowAtIndexPath(*screen->tableView, {2, 0});
    // Time is moved on before the top screen is read, so that the push and its transition are
    // over.
    advance(0.5);
    settle();
    auto departure = std::dynamic_pointer_cast<RVStartFlightVC>(navigation->topViewController());
    ASSERT_TRUE(departure);
    // The departure screen works from what this screen hands over: the travel class in its product
    // service and the GAStr path, taken over unchanged.
    EXPECT_EQ(departure->productService->RavoTravelClassID, "跟团游");
    EXPECT_EQ(departure->GAStr, screen->GAStr);
}

TEST_F(GroupTourTableTest, AVariantTapShowsItsDaysAndDatesAndAnotherTapOnItDoesNothing) {
    auto screen = openGroupTour();
    ASSERT_TRUE(screen);
    selectTab(*screen, 2);
    auto& table = *screen->tableView;
    auto route = std::dynamic_pointer_cast<RVFTRouteCell>(cellAt(table, 1, 0));
    ASSERT_TRUE(route);
    settle();
    ASSERT_TRUE(ui::tapText("行程B"));
    settle();
    // The index counts from 0, so the second variant is 1.
    EXPECT_EQ(screen->service->selectIndex, 1u);
    // The four fixed sections are followed by three days; the seven day sections of the first
    // variant must be gone.
    EXPECT_EQ(rowCounts(table), (std::vector<int>{1, 1, 2, 1, 1, 1, 1}));
    // The cell is fetched again because the switch may have put another one in this row.
    route = std::dynamic_pointer_cast<RVFTRouteCell>(cellAt(table, 1, 0));
    ASSERT_TRUE(route);
    settle();
    EXPECT_EQ(route->dayLable.lock()->text(), "适用班期:每周六出发");
    // The buttons' tags count from 1 while selectIndex counts from 0, so the variant with index 1
    // has the button with tag 2.
    auto chosen = std::dynamic_pointer_cast<kit::Button>(route->contentView()->viewWithTag(2));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->titleColorForState(kit::ControlState::Normal), gfx::Color::whiteColor());
    // Refilling the cell without removing its former buttons would leave more than five subviews
    // here.
    EXPECT_EQ(route->contentView()->subviews().size(), 5u);  // the dates and four buttons, once
    // The number of requests is noted first, so that the second tap can be shown to send nothing
    // as well as to leave the choice alone.
    const auto before = server().requests().size();
    ASSERT_TRUE(ui::tap(chosen));
    settle();
    EXPECT_EQ(screen->service->selectIndex, 1u);
    EXPECT_EQ(server().requests().size(), before);
    auto first = dayCell(*screen, 0);
    ASSERT_TRUE(first);
    // The label's text ends in a tab, which the comparison has to include.
    EXPECT_EQ(first->dayLabel->text(), "第1天\t");
    EXPECT_EQ(first->lableView->text().find("时间:第1天 东京"), 0u);
}

TEST_F(GroupTourTableTest, AFourteenDayVariantShowsEachDayInItsOwnRowAfterScrollingToTheEndAndBack) {
    auto screen = openGroupTour(kSixVariants);
    ASSERT_TRUE(screen);
    selectTab(*screen, 2);
    auto& table = *screen->tableView;
    // Four sections come before the fourteen days, 18 in all.
    ASSERT_EQ(table.numberOfSections(), 4 + 14);
    for (int pass = 0; pass < 2; ++pass) {
        for (int step = 0; step < 14; ++step) {
            // The first pass asks for days 0 to 13 and the second for 13 down to 0, so cells are
            // reused in both directions. A cell that kept an earlier day's text fails with that
            // day in the trace.
            const int day = pass == 0 ? step : 13 - step;
            SCOPED_TRACE(day);
            auto cell = dayCell(*screen, day);
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->dayLabel->text(), "第" + std::to_string(day + 1) + "天\t");
            // The characters around the number keep days apart: the text for day 1 is not found
            // inside the text for day 11.
            EXPECT_NE(cell->lableView->text().find("第" + std::to_string(day + 1) + "天 "), std::string::npos);
        }
    }
}

TEST_F(GroupTourTableTest, DaysExpandAndCollapseAndTheLastDayClosesTheCard) {
    auto screen = openGroupTour();
    ASSERT_TRUE(screen);
    selectTab(*screen, 2);
    auto& table = *screen->tableView;
    auto last = dayCell(*screen, 6);
    ASSERT_TRUE(last);
    // While the last day is folded, its single row is the end of the card and has to say so.
    EXPECT_TRUE(last->isLastCell);
    auto first = dayCell(*screen, 0);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->isLastCell);
    ASSERT_TRUE(ui::tap(first->searchMoreButton));
    settle();
    // An open day has two rows in its section: the day itself at row 0 and its body at row 1.
    EXPECT_EQ(table.numberOfRowsInSection(4), 2);
    // The open state is kept in the service, one entry a day, and not in the cell, so it outlives
    // reuse.
    EXPECT_EQ((*screen->service->spreadList)[0], "yes");
    auto open = dayCell(*screen, 0);
    // The first row's button only opens the day. Once open, it gives way to the button in the
    // body, which folds the day again.
    EXPECT_TRUE(open->searchMoreButton->isHidden());
    auto body = std::dynamic_pointer_cast<RVFTXCSepredCell>(cellAt(table, 4, 1));
    ASSERT_TRUE(body);
    EXPECT_NE(body->lableView->text().find("友情提示:"), std::string::npos);
    // The fold button sits at the end of the body, so the row's lower edge is scrolled into view
    // before the tap.
    table.scrollToRowAtIndexPath({4, 1}, kit::TableViewScrollPosition::Bottom, false);
    settle();
    ASSERT_TRUE(ui::tap(body->sreashButton));
    settle();
    EXPECT_EQ(table.numberOfRowsInSection(4), 1);
    EXPECT_FALSE(dayCell(*screen, 0)->searchMoreButton->isHidden());

    // The last day, open: its body closes the card, its first row no longer does.
    ASSERT_TRUE(ui::tap(dayCell(*screen, 6)->searchMoreButton));
    settle();
    EXPECT_FALSE(dayCell(*screen, 6)->isLastCell);
    // Day 7 is section 4 + 6 = 10, and its body is row 1.
    EXPECT_TRUE(std::dynamic_pointer_cast<RVFTXCSepredCell>(cellAt(table, 10, 1))->isLastCell);
}

TEST_F(GroupTourTableTest, AnOpenDayPlacesLaterPartsPhotoStripsWhereThePartsStart) {
    auto screen = openGroupTour();
    ASSERT_TRUE(screen);
    selectTab(*screen, 2);
    auto& table = *screen->tableView;
    // Day 2: three parts; the first part's photos are in the first row, the second's in the body.
    ASSERT_TRUE(ui::tap(dayCell(*screen, 1)->searchMoreButton));
    settle();
    auto body = std::dynamic_pointer_cast<RVFTXCSepredCell>(cellAt(table, 5, 1));
    ASSERT_TRUE(body);
    // The label is laid out before its subviews are read, so that the strips are in their final
    // places.
    body->lableView->layoutIfNeeded();
    std::vector<std::shared_ptr<kit::ScrollView>> strips;
    for (const auto& view : body->lableView->subviews()) {
        if (auto strip = std::dynamic_pointer_cast<kit::ScrollView>(view)) strips.push_back(strip);
    }
    // Three parts give a single strip here: the first part's photos are not repeated in the body,
    // and the third part adds none.
    ASSERT_EQ(strips.size(), 1u);
    const auto& strip = strips.front();
    EXPECT_EQ(strip->frame().height(), 123);
    // 690 is 230 points for each of three photos.
    EXPECT_EQ(strip->contentSize().width, 690);  // three of the four photos
    // The strip starts below the first part's body and ends above the second part's time line.
    kit::AttributedLabel firstPart(kit::Rect(0, 0, body->lableView->frame().width(), 1));
    const auto parts = nlohmann::json::parse(
        R"({"Description":"游览富士山五合目、芦之湖，自由拍照留念。","Shopping":"x","FriendPrompt":"x"})");
    // The first part's text alone, written by appendStrings1 into a label of the same width, gives
    // the height that the strip has to start below.
    RVFTXCSepredCell::appendStrings1(parts, firstPart, 0, false);
    // A height limit of 1e6 lets the text wrap to as many lines as it needs, and the added point
    // takes up rounding.
    EXPECT_GE(strip->frame().y() + 1, firstPart.sizeThatFits({firstPart.frame().width(), 1e6}).height);
    const double row = table.rectForRowAtIndexPath({5, 1}).height();
    // The button has to end within the last 3 points of the row. Any lower and it would be cut
    // off; any higher and the row was measured taller than its content.
    EXPECT_LE(body->sreashButton->frame().maxY(), row);
    EXPECT_GT(body->sreashButton->frame().maxY(), row - 3);
    EXPECT_GE(body->lableView->frame().height(), strip->frame().maxY());
    // The first row, expanded with photos, keeps room for the text 5 points below the strip.
    auto first = dayCell(*screen, 1);
    EXPECT_EQ(first->lableView->frame().y(), 158);
    // The half point takes up rounding between the measured row and the label as laid out.
    EXPECT_GE(table.rectForRowAtIndexPath({5, 0}).height() + 0.5, first->lableView->frame().maxY());
}

TEST_F(GroupTourTableTest, HeightsFollowTheChosenVariantAfterASwitch) {
    auto screen = openGroupTour();
    ASSERT_TRUE(screen);
    selectTab(*screen, 2);
    auto& table = *screen->tableView;
    // Day 2 of 行程A has photos, day 2 of 行程B none.
    const double variantA = table.rectForRowAtIndexPath({5, 0}).height();
    ASSERT_TRUE(ui::tapText("行程B"));
    settle();
    // This is the same index path as before the switch, so a height remembered by path and not
    // dropped would make the difference 0.
    const double variantB = table.rectForRowAtIndexPath({5, 0}).height();
    // The difference is exactly the height of a photo strip, 123.
    EXPECT_EQ(variantA - variantB, 123);
    ASSERT_TRUE(ui::tapText("行程A"));
    settle();
    // Going back must give the first height again, not one left over from the other variant.
    EXPECT_EQ(table.rectForRowAtIndexPath({5, 0}).height(), variantA);
}

TEST_F(GroupTourTableTest, NoticesToggleAndTheVisaNoticeOpensItsPage) {
    auto screen = openGroupTour();
    ASSERT_TRUE(screen);
    selectTab(*screen, 3);
    auto& table = *screen->tableView;
    ASSERT_TRUE(ui::tapText("行程说明"));
    settle();
    // The menu is section 0, so the notice with index 3 is section 4.
    EXPECT_EQ(screen->selectCell[3], "yes");
    EXPECT_EQ(table.numberOfRowsInSection(4), 2);
    ASSERT_TRUE(ui::tapText("行程说明"));
    settle();
    EXPECT_EQ(table.numberOfRowsInSection(4), 1);

    // This notice has an address, so a tap pushes a page and does not unfold the row; its
    // selectCell entry is still "no" at the end.
    ASSERT_TRUE(ui::tapText("签证须知"));
    advance(0.5);
    settle();
    auto page = std::dynamic_pointer_cast<RVProdcutWebVC>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "签证须知");
    // The page's GAStr is this screen's path with the notice's title added, so it tells where the
    // page was opened from.
    EXPECT_EQ(page->GAStr, screen->GAStr + "->签证须知");
    EXPECT_NE(page->pdservice->infoStr->find("/visa/appvisadetail/30001?source=m"), std::string::npos);
    EXPECT_EQ(screen->selectCell[4], "no");
}

TEST_F(GroupTourTableTest, AVisaNoticeWithoutAnAddressTogglesAndNoNoticesLeaveOneEmptyBar) {
    auto screen = openGroupTour(kSparse);
    ASSERT_TRUE(screen);
    selectTab(*screen, 3);
    // Without an address there is no page to push, so the same notice unfolds in place and the
    // screen stays on top.
    ASSERT_TRUE(ui::tapText("签证须知"));
    settle();
    EXPECT_EQ(screen->selectCell.back(), "yes");
    EXPECT_EQ(navigation->topViewController(), screen);

    // The empty list is set up before the screen is opened a second time, since the notices are
    // asked for while it loads.
    server().inject(kNoticeAction, Fault::replacePayload(R"({"List":[]})"));
    screen = openGroupTour(kSparse);
    ASSERT_TRUE(screen);
    selectTab(*screen, 3);
    EXPECT_EQ(rowCounts(*screen->tableView), (std::vector<int>{1, 1}));
    // The one remaining row can still be tapped though no notice stands behind it, so the handler
    // must not use its section as an index into the list.
    screen->didSelectRowAtIndexPath(*screen->tableView, {1, 0});  // does nothing
    EXPECT_EQ(rowCounts(*screen->tableView), (std::vector<int>{1, 1}));
}

TEST_F(GroupTourTableTest, NoticeMarkupNeverReachesTheNetwork) {
    // The probe address is on the test's own server, so any attempt to load it would show in the
    // request list checked below. One notice names it as an external document type, the other as
    // an external entity that its text then uses.
    const std::string probe = server().baseUrl(devserver::Role::Web) + "/entity-probe";
    const std::string doctype = "<!DOCTYPE html SYSTEM \"" + probe + "\">";
    const std::string entity = "<!DOCTYPE x [<!ENTITY e SYSTEM \"" + probe + "\">]>";
    const std::string body = "<font>护照</font>有效期";
    // In these braces a list of string-keyed pairs becomes an object, so the nesting builds one
    // "List" array of two notices. Dropping a level of braces would change the shape of the
    // answer.
    server().inject(kNoticeAction,
                    Fault::replacePayload(nlohmann::json{{"List",
                                                          {{{"Title", "须知"}, {"Desc", doctype + body}, {"Url", ""}},
                                                           {{"Title", "实体"}, {"Desc", entity + "&e;"}, {"Url", ""}}}}}
                                              .dump()));
    auto screen = openGroupTour();
    ASSERT_TRUE(screen);
    selectTab(*screen, 3);
    // Opening both notices makes the table build their body cells, which is when the markup is
    // turned into text.
    ASSERT_TRUE(ui::tapText("须知"));
    ASSERT_TRUE(ui::tapText("实体"));
    settle();
    auto bodyCell = std::dynamic_pointer_cast<RVFTXZContentCell>(cellAt(*screen->tableView, 1, 1));
    ASSERT_TRUE(bodyCell);
    EXPECT_EQ(bodyCell->txtContent.lock()->attributedText()->string(), "护照有效期");
    // The second body has to exist too, or the missing request below would prove nothing about the
    // entity.
    ASSERT_TRUE(cellAt(*screen->tableView, 2, 1));
    EXPECT_TRUE(server().requestsTo("/entity-probe").empty());
    // The document type must add nothing to the text: the result is the same with and without it.
    EXPECT_EQ(RVFTXZContentCell::formatToAttributeWithString(doctype + body).string(),
              RVFTXZContentCell::formatToAttributeWithString(body).string());
    EXPECT_EQ(RVFTXZContentCell::formatToAttributeWithString(entity + "&e;").string().find("外部"), std::string::npos);
}

TEST_F(GroupTourTableTest, AReviewCellShowsOnlyItsOwnPhotosAndOpensTheBrowserAtTheTappedOne) {
    auto screen = openGroupTour();
    ASSERT_TRUE(screen);
    selectTab(*screen, 4);
    auto cell = RVFTCommentCell::create();
    ASSERT_TRUE(cell);
    // This cell is made outside the table so that it can be filled by hand, and it is put in the
    // window so that its photos can be tapped.
    window->addSubview(cell);
    cell->setFrame(kit::Rect(0, 100, 375, 400));
    UserReviewM three = screen->arrayTalks[3];  // three photos
    ASSERT_EQ(jsonElements(three.CommentImages.get()).size(), 3u);
    UserReviewM one = screen->arrayTalks[1];  // one photo
    // Filling the cell twice does what reuse in the table does: the first model's three photos
    // must be gone when the second brings one.
    cell->setDataWithModel(three);
    cell->setDataWithModel(one);
    settle();
    auto area = cell->myScrollView.lock();
    std::vector<std::shared_ptr<kit::View>> photos;
    for (const auto& view : area->subviews()) {
        // Image views with a negative tag are not counted as photos.
        if (view->tag() >= 0 && kit::isKindOf<kit::ImageView>(view.get())) photos.push_back(view);
    }
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_EQ(cell->lblSatisfaction.lock()->text(), "满意度:" + one.Satisfaction + "%");
    ASSERT_TRUE(ui::tap(photos.front()));
    settle();
    auto browser = shownBrowser();
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->photos().size(), 1u);
    // The browser's count comes from the one review shown, so it must not include photos of the
    // earlier model.
    EXPECT_EQ(browser->indexLabel()->text(), "1/1");
    // One guard for every review cell: a second tap within a second opens nothing.
    browser->close();
    settle();
    ASSERT_TRUE(ui::tap(photos.front()));
    settle();
    EXPECT_FALSE(shownBrowser());
    // A second of test time releases the guard, and the same photo opens the browser again.
    advance(1);
    ASSERT_TRUE(ui::tap(photos.front()));
    settle();
    EXPECT_TRUE(shownBrowser());
}

TEST_F(GroupTourTableTest, ReviewRowsAreMeasuredWithACell) {
    auto screen = openGroupTour();
    ASSERT_TRUE(screen);
    selectTab(*screen, 4);
    auto& table = *screen->tableView;
    // A photo is 80 points high on a 320-point screen and grows with the width, to 93.75 on 375
    // points. Four photos take two lines of 103.75 with their gaps, so that row is 60 + 207.5 + 10
    // = 277.5.
    const double hp = 375.0 * 80 / 320;
    // "行程安排合理，导游很专业。" is one line: 60 and a line of photos or 10 points.
    EXPECT_EQ(table.rectForRowAtIndexPath({1, 0}).height(), 60 + 10);          // no photo
    EXPECT_EQ(table.rectForRowAtIndexPath({1, 4}).height(), 60 + 2 * (hp + 10) + 10);  // four photos
    auto cell = std::dynamic_pointer_cast<RVFTCommentCell>(cellAt(table, 1, 19));
    ASSERT_TRUE(cell);
    // Of the 20 loaded reviews, the one in row 19 is marked as the last and the one before it is
    // not.
    EXPECT_TRUE(cell->isLast);
    EXPECT_FALSE(std::dynamic_pointer_cast<RVFTCommentCell>(cellAt(table, 1, 18))->isLast);
}

// A separate fixture for the overview cell, which is filled with days made in the test, so that
// day counts can be tried without a product for each.
class DayOverviewTest : public DetailTest {};

TEST_F(DayOverviewTest, DaysArePagedByThree) {
    struct Case {
        int days;
        double height;
        int pages;
        std::vector<int> rows;
    };
    // A row is 20 points plus 80 for each day up to three, and 0 without days. Pages are the days
    // divided by three and rounded up: 7 days give 3 pages with 3, 3 and 1 rows, at 20 + 3 * 80 =
    // 260.
    const Case cases[] = {{0, 0, 0, {}},        {1, 100, 1, {1}},          {2, 180, 1, {2}},
                          {3, 260, 1, {3}},     {4, 260, 2, {3, 1}},       {7, 260, 3, {3, 3, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        std::vector<RVProductSimpleTrip> days;
        for (int d = 0; d < c.days; ++d) {
            days.push_back(RVProductSimpleTrip::SimpleTripWithDict(
                {{"Day", std::to_string(d + 1)}, {"DayTitle", {"上海", "1", "北京"}}, {"SpotTitle", "外滩"}}));
        }
        EXPECT_EQ(RVFTBanListCell::rowHight(days), c.height);
        auto cell = RVFTBanListCell::create();
        ASSERT_TRUE(cell);
        cell->setDatasource(days);
        // Lets any work that the cell has put off run before its pages are counted.
        runUntilIdle();
        EXPECT_EQ(cell->pageController->numberOfPages(), c.pages);
        EXPECT_EQ(cell->isHidden(), c.days == 0);
        std::vector<int> rows;
        for (const auto& view : cell->scrollView->subviews()) {
            if (auto page = std::dynamic_pointer_cast<kit::TableView>(view)) {
                page->layoutIfNeeded();
                rows.push_back(page->numberOfRowsInSection(0));
            }
        }
        // Without days the cell is hidden, and its pages are left unchecked.
        if (!c.rows.empty()) {
            EXPECT_EQ(rows, c.rows);
        }
        if (c.days == 7) {
            // The last page of seven days starts after two full pages, so its row 0 is day 7.
            auto page = std::dynamic_pointer_cast<kit::TableView>(cell->scrollView->subviews().back());
            page->layoutIfNeeded();
            auto day = page->cellForRowAtIndexPath({0, 0});
            ASSERT_TRUE(day);
            EXPECT_TRUE(ui::findLabel(day, "第7天"));
            // Half a page keeps page 0; a whole page makes page 1 current.
            const double width = cell->scrollView->frame().width();
            cell->scrollView->setContentOffset({width / 2, 0});
            EXPECT_EQ(cell->pageController->currentPage(), 0);
            cell->scrollView->setContentOffset({width, 0});
            EXPECT_EQ(cell->pageController->currentPage(), 1);
        }
    }
}

}  // namespace
}  // namespace ravo::test
