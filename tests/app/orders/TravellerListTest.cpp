// The frequent-traveller list: its two modes, loading and merging, choosing and handing over,
// adding, editing and deleting.
#include <string>
#include <vector>

#include "TravellersTest.h"
#include "api/RVClient.h"
#include "api/RVMyHomeService.h"
#include "gfx/Image.h"
#include "kit/AlertView.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/TableView.h"
#include "kit/Toast.h"
#include "orders/RVAddNewHotelVC.h"
#include "orders/RVHotelCommonCell.h"
#include "orders/RVHotelCommonVC.h"
#include "support/UiDriver.h"
#include "sys/NotificationCenter.h"
#include "sys/Reachability.h"

namespace ravo::test {
namespace {

using nlohmann::json;
using Ids = std::vector<std::string>;

// Checks the traveller list in both of its modes, managing and choosing, against the fixture
// server. One reply fills two lists on RVMyHomeService, InContunyList and OutContunyList, split by
// each record's IsChina. Row 0 of the table adds a traveller, so row n shows record n - 1. Marks
// are kept on the records, and confirming posts the marked ones as "AddTours"; a "ReloadToursList"
// notification makes the list load again. A service passed to a second screen brings its lists and
// marks along, which several tests rely on.
const Ids kDomestic = {"501", "503", "504", "505", "506", "507"};
// Both constants are in reply order, as a managed list shows them; a first load for choosing is
// compared with them reversed.
const Ids kOutbound = {"502", "508", "509", "510", "511", "512", "513", "514"};

// A record as the server sends it, with the id as text and every listed value filled. `china`
// decides the list it lands on: "1" is domestic, "0" outbound.
json traveller(int id, const std::string& china) {
    return {{"Id", std::to_string(id)},   {"UserName", "旅客" + std::to_string(id)},
            {"UserPhone", "13000000000"}, {"UserPaper", "0"},
            {"UserPaperID", "E1234567"},  {"IsChina", china}};
}

class TravellerListTest : public TravellersTest {
protected:
    // Reads and closes the last alert, so the next call reports only a newer one. An empty string
    // means there was none, which tests also use to show that a tap was accepted.
    std::string alertMessage() {
        const auto alerts = ui::alerts();
        if (alerts.empty()) return {};
        const std::string message = alerts.back()->message();
        ui::tapAlertButton(alerts.back(), "确定");
        return message;
    }
};

TEST_F(TravellerListTest, TheStackDepthChoosesTheMode) {
    auto manage = openManage();
    EXPECT_FALSE(manage->isSelectMode());
    EXPECT_FALSE(manage->headerView.lock()->isHidden());
    // The managed table leaves 50 points at the top for the tab header; for choosing, the header
    // is hidden and the table starts at 0.
    EXPECT_EQ(manage->tableView->frame().y(), 50);
    EXPECT_FALSE(manage->navigationItem()->rightBarButtonItem());
    EXPECT_EQ(manage->pageIndex, 0u);
    // Each record goes to the list its code names: only "1" is domestic.
    EXPECT_EQ(ids(*manage->service->InContunyList), kDomestic);
    EXPECT_EQ(ids(*manage->service->OutContunyList), kOutbound);
    // Index 5 is traveller 512, whose code is neither "1" nor "0" and who still has to appear
    // somewhere.
    EXPECT_EQ(manage->service->OutContunyList->at(5)->IsChina, "<null>");
    // Six travellers and the add row; the outbound tab has eight and the add row.
    EXPECT_EQ(manage->tableView->numberOfRowsInSection(0), 7);
    ASSERT_TRUE(ui::tap(manage->rightButton.lock()));
    finish();
    EXPECT_EQ(manage->pageIndex, 1u);
    EXPECT_EQ(manage->tableView->numberOfRowsInSection(0), 9);
    // The marker under the tabs is as wide as one tab, so an x equal to its width puts it under
    // the second.
    EXPECT_EQ(manage->bottomView.lock()->frame().x(), manage->bottomView.lock()->frame().width());

    auto select = openSelect(std::make_shared<RVMyHomeService>(), false, 2);
    EXPECT_TRUE(select->isSelectMode());
    EXPECT_TRUE(select->headerView.lock()->isHidden());
    EXPECT_EQ(select->tableView->frame().y(), 0);
    EXPECT_TRUE(select->navigationItem()->rightBarButtonItem());
    EXPECT_EQ(select->pageIndex, 1u);
    // The first load into empty lists leaves each in reverse order.
    EXPECT_EQ(ids(*select->service->OutContunyList), (Ids(kOutbound.rbegin(), kOutbound.rend())));
}

TEST_F(TravellerListTest, ChoosingMergesNewTravellersAtTheHeadAndKeepsMarks) {
    auto service = std::make_shared<RVMyHomeService>();
    auto select = openSelect(service, true, 3);
    // Row 1 is record 0, which is 507 here because the first load reversed the list.
    tapRow(*select, 1);
    auto marked = service->InContunyList->at(0);
    ASSERT_TRUE(marked->isSelected);
    // A reply with a new traveller: it goes to the head; the others stay, marks and all.
    json reply = json::array();
    // The reply repeats the known ids before the new one, so a merge that did not compare ids
    // would list them twice.
    for (const auto& id : kDomestic) reply.push_back(traveller(std::stoi(id), "1"));
    reply.push_back(traveller(599, "1"));
    listOnce(reply);
    sys::NotificationCenter::defaultCenter().post("ReloadToursList");
    finish();
    Ids expected(kDomestic.rbegin(), kDomestic.rend());
    expected.insert(expected.begin(), "599");
    EXPECT_EQ(ids(*service->InContunyList), expected);
    // The same object one place further down. A record rebuilt from the reply would have lost its
    // mark.
    EXPECT_EQ(service->InContunyList->at(1), marked);
    EXPECT_TRUE(marked->isSelected);

    // A second visit with the needed list already held asks nothing and shows the marks.
    navigation->popViewController(false);
    settle();
    server().clearRequests();
    auto again = openSelect(service, true, 3);
    EXPECT_TRUE(touristRequests().empty());
    // Row 2, since 599 at the head moved the marked record to index 1.
    auto cell = std::dynamic_pointer_cast<RVHotelCommonCell>(cellAt(*again->tableView, 0, 2));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->selectStateButton.lock()->imageForState(kit::ControlState::Normal)->resourceName(),
              gfx::Image::named("btn_selected.png")->resourceName());
}

// Unlike the merge when choosing, a reload here drops what the reply does not name: the fixture's
// travellers are gone and only the three new ones remain.
TEST_F(TravellerListTest, ManagingRebuildsTheListsInReplyOrder) {
    auto manage = openManage();
    json reply = json::array({traveller(701, "1"), traveller(702, "0"), traveller(703, "1")});
    listOnce(reply);
    sys::NotificationCenter::defaultCenter().post("ReloadToursList");
    finish();
    EXPECT_EQ(ids(*manage->service->InContunyList), (Ids{"701", "703"}));
    EXPECT_EQ(ids(*manage->service->OutContunyList), (Ids{"702"}));
}

// Three complete travellers are tapped for each limit. With 2 the third tap is refused; with 0 all
// of them are, so zero does not mean unlimited.
TEST_F(TravellerListTest, MarksFollowTheTravellersTheBookingNeeds) {
    struct Case {
        std::uint64_t toursOfNum;
        int marked;
    };
    for (const Case c : {Case{2, 2}, Case{0, 0}}) {
        SCOPED_TRACE(c.toursOfNum);
        auto service = std::make_shared<RVMyHomeService>();
        auto select = openSelect(service, true, c.toursOfNum);
        // Only complete records can be marked at all.
        const auto& list = *service->InContunyList;
        std::vector<int> complete;
        for (int row = 1; row <= static_cast<int>(list.size()); ++row)
            if (select->checkInputNull(*list[static_cast<std::size_t>(row - 1)])) complete.push_back(row);
        // With fewer than three, the limit of 2 would never be passed and no alert could come.
        ASSERT_GE(complete.size(), 3u);
        for (int i = 0; i < 3; ++i) tapRow(*select, complete[static_cast<std::size_t>(i)]);
        const long marked =
            std::count_if(list.begin(), list.end(), [](const auto& r) { return r->isSelected; });
        EXPECT_EQ(marked, c.marked);
        EXPECT_EQ(alertMessage(), "选择的人数不能大于出行的人数");
        // Unmarking is always allowed.
        if (c.marked > 0) {
            // This happens with the limit reached, so the count must not be checked when a mark is
            // taken away.
            tapRow(*select, complete[0]);
            EXPECT_FALSE(list[static_cast<std::size_t>(complete[0] - 1)]->isSelected);
        }
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(TravellerListTest, AnIncompleteTravellerCannotBeChosen) {
    auto service = std::make_shared<RVMyHomeService>();
    // Nine is more than the list holds, so a refusal below can only come from the record and not
    // from the limit.
    auto select = openSelect(service, false, 9);
    // Finds the row by id because the order here is reversed. The result is one more than the
    // index; 0 means not found and would be the add row.
    auto rowOf = [&](const std::string& id) {
        const auto& list = *service->OutContunyList;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i]->Id == id) return static_cast<int>(i) + 1;
        return 0;
    };
    // An empty list code on the outbound list is incomplete; a missing phone is not empty.
    tapRow(*select, rowOf("511"));
    EXPECT_EQ(alertMessage(), "用户信息不完整，请补充");
    EXPECT_FALSE(service->OutContunyList->at(static_cast<std::size_t>(rowOf("511") - 1))->isSelected);
    tapRow(*select, rowOf("513"));
    EXPECT_EQ(alertMessage(), "");
    EXPECT_TRUE(service->OutContunyList->at(static_cast<std::size_t>(rowOf("513") - 1))->isSelected);
    // On the domestic list only the name, phone and number count: 503 has an empty phone.
    RVTouristList5_3 domestic;
    domestic.UserName = "张小小";
    domestic.UserPhone = "";
    domestic.UserPaperID = "1";
    // Switches the rules checkInputNull applies: for outbound records an empty IsChina counted as
    // incomplete, here it does not. Only emptiness matters, so "1" is enough as a phone or number.
    select->setIsGuoNei(true);
    EXPECT_FALSE(select->checkInputNull(domestic));
    domestic.UserPhone = "1";
    domestic.IsChina = "";
    EXPECT_TRUE(select->checkInputNull(domestic));
}

TEST_F(TravellerListTest, ConfirmingHandsOverTheVeryMarkedRecords) {
    std::vector<RVTouristRecords> received;
    // `received` is declared before the token and so outlives it, which the lambda needs because
    // it holds a reference.
    auto token = sys::NotificationCenter::defaultCenter().addObserver(
        nullptr, "AddTours", [&](const sys::Notification& n) {
            if (const auto* object = n.objectAs<RVTourListDictionary>())
                received.push_back(object->at("TourList"));
        });
    auto service = std::make_shared<RVMyHomeService>();
    auto select = openSelect(service, false, 3);
    // Rows 5 and 1 (510 and 514: the list is in reverse reply order).
    tapRow(*select, 5);
    tapRow(*select, 1);
    auto* list = &*service->OutContunyList;
    ASSERT_TRUE(select->navigationItem()->rightBarButtonItem());
    select->ChoiceTours();
    finish();
    // Row 5 was tapped before row 1, yet 514 comes before 510: the order is the list's, not that
    // of the taps. The comparison is by pointer, so copies with equal values would fail.
    ASSERT_EQ(received.size(), 1u);
    // The list's own records, in list order, still marked.
    EXPECT_EQ(received[0], (RVTouristRecords{(*list)[0], (*list)[4]}));
    EXPECT_TRUE((*list)[0]->isSelected);
    EXPECT_NE(top(), select);

    // Nothing marked still hands over an empty list.
    for (auto& record : *list) record->isSelected = false;
    auto again = openSelect(service, false, 3);
    again->ChoiceTours();
    finish();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_TRUE(received[1].empty());
}

// Eleven and twelve lie on the two sides of the limit: with 11 the add row still opens a form,
// with 12 it shows the alert and the list stays on top.
TEST_F(TravellerListTest, AFullListOffersNoNewTraveller) {
    for (const int count : {11, 12}) {
        SCOPED_TRACE(count);
        json reply = json::array();
        for (int i = 0; i < count; ++i) reply.push_back(traveller(800 + i, "1"));
        // Set before the list opens, so its first load gets this reply.
        listOnce(reply);
        auto manage = openManage();
        tapRow(*manage, 0);
        if (count == 11) {
            ASSERT_TRUE(form());
            EXPECT_TRUE(form()->IsGuoNei);
            EXPECT_FALSE(form()->IsUpdate);
            navigation->popViewController(false);
        } else {
            EXPECT_EQ(alertMessage(), "最多只能添加12位旅客");
            EXPECT_EQ(top(), manage);
        }
        navigation->popViewController(false);
        settle();
    }
}

TEST_F(TravellerListTest, TheEditButtonOpensTheFormOnThatRecord) {
    auto manage = openManage();
    manage->ClickOutContunyTravelButton();
    auto cell = std::dynamic_pointer_cast<RVHotelCommonCell>(cellAt(*manage->tableView, 0, 2));
    ASSERT_TRUE(cell);
    // The button carries its place in its tag: 3 for table row 2, which is record 1.
    EXPECT_EQ(cell->updateTours1.lock()->tag(), 3);
    EXPECT_TRUE(cell->selectStateButton.lock()->isHidden());
    // There is nothing to choose in this mode, so the mark is hidden and the name moves 22 points
    // left into its place.
    EXPECT_EQ(cell->tourNameLabel.lock()->frame().x(), cell->labelLayoutFrames[0].x() - 22);
    EXPECT_EQ(cell->tourShenFenZhengLabel.lock()->text(), "港澳通行证:C12345678");
    ASSERT_TRUE(ui::tap(cell->updateTours1.lock()));
    finish();
    ASSERT_TRUE(form());
    EXPECT_TRUE(form()->IsUpdate);
    EXPECT_FALSE(form()->IsGuoNei);
    // The form gets the list's own record, so what is typed there changes this list as well.
    EXPECT_EQ(form()->tours, manage->service->OutContunyList->at(1));
    // Back on the list, the next add starts empty.
    navigation->popViewController(false);
    finish();
    // The service hands the record to the form; one left behind would make the next add open on
    // the traveller just edited.
    EXPECT_FALSE(manage->service->tours);
}

TEST_F(TravellerListTest, DeletingASwipedTraveller) {
    auto manage = openManage();
    const auto first = manage->service->InContunyList->at(0);
    // Offline: nothing sent, the row stays.
    sys::Reachability::setOverride(false);
    server().clearRequests();
    // Row 1 is record 0. The call stands for a confirmed swipe and is made directly on the table's
    // delegate method.
    manage->commitEditingStyle(*manage->tableView, kit::TableViewCellEditingStyle::Delete, {0, 1});
    EXPECT_EQ(alertMessage(), "当前暂无网络");
    EXPECT_TRUE(touristRequests().empty());
    // The override is global, so it has to be lifted before the next delete can send anything.
    sys::Reachability::setOverride(true);
    // A failure leaves it too (whatever the server did meanwhile).
    server().inject(kTouristAction, devserver::Fault::httpStatus(500));
    manage->commitEditingStyle(*manage->tableView, kit::TableViewCellEditingStyle::Delete, {0, 1});
    settleRequests();
    EXPECT_EQ(ui::toastTexts(), std::vector<std::string>{"删除失败"});
    finish();
    EXPECT_EQ(manage->service->InContunyList->at(0), first);
    EXPECT_EQ(manage->tableView->numberOfRowsInSection(0), 7);
    // Success removes it.
    const auto second = manage->service->InContunyList->at(1);
    manage->commitEditingStyle(*manage->tableView, kit::TableViewCellEditingStyle::Delete, {0, 2});
    settleRequests();
    EXPECT_EQ(ui::toastTexts(), std::vector<std::string>{"删除成功"});
    finish();
    EXPECT_EQ(manage->tableView->numberOfRowsInSection(0), 6);
    // The first record is still in place and the second, 503, has gone: the row is turned into the
    // right index, one less.
    EXPECT_EQ(manage->service->InContunyList->at(0), first);
    EXPECT_NE(manage->service->InContunyList->at(1), second);
    const auto sent = touristRequests();
    ASSERT_FALSE(sent.empty());
    // Type 3 is the delete. It is also the last request, so the row goes from the lists in hand
    // without loading them again.
    EXPECT_EQ(sent.back()["Type"], 3);
    EXPECT_EQ(sent.back()["iD"], "503");
}

TEST_F(TravellerListTest, AFailedLoadLeavesOnlyTheAddRow) {
    auto manage = openManage();
    ASSERT_EQ(manage->tableView->numberOfRowsInSection(0), 7);
    // Set after the first load, so the fault meets the reload below and not the opening of the
    // list.
    server().inject(kTouristAction, devserver::Fault::httpStatus(500));
    manage->loadData();
    settleRequests();
    EXPECT_EQ(ui::toastTexts(), std::vector<std::string>{"加载失败"});
    finish();
    // The failed load has emptied the lists, and just the add row is left of the seven.
    EXPECT_EQ(manage->tableView->numberOfRowsInSection(0), 1);
    // Taps and scrolls on where the rows were reach nothing past the lists.
    manage->tableView->setContentOffset({0, 200});
    manage->tableView->layoutIfNeeded();
    // Row 3 would be record 2 of an empty list. Both the tap and the delete have to check the
    // range, as such a call can come from a row that was on screen before the reload.
    tapRow(*manage, 3);
    manage->commitEditingStyle(*manage->tableView, kit::TableViewCellEditingStyle::Delete, {0, 3});
    EXPECT_EQ(top(), manage);
}

TEST_F(TravellerListTest, TheListReloadsUnderTheFormAndStopsListeningWhenGone) {
    auto manage = openManage();
    tapRow(*manage, 0);
    ASSERT_TRUE(form());
    server().clearRequests();
    sys::NotificationCenter::defaultCenter().post("ReloadToursList");
    settleRequests();
    // The list loads although the form covers it, so it is up to date when the form closes.
    EXPECT_EQ(touristRequests().size(), 1u);

    navigation->popToRootViewController(false);
    finish();
    std::weak_ptr<RVHotelCommonVC> gone = manage;
    // The test's own pointer goes last. If the observer held the list strongly, it would live on
    // and the check below would fail.
    manage.reset();
    ASSERT_TRUE(gone.expired());
    server().clearRequests();
    sys::NotificationCenter::defaultCenter().post("ReloadToursList");
    settleRequests();
    // Nobody listens any more, so the same notification that caused one request above now causes
    // none.
    EXPECT_TRUE(touristRequests().empty());
}

}  // namespace
}  // namespace ravo::test
