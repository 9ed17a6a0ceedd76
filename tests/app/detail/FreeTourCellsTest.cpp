// The package tab's flight and hotel cells and the itinerary-day view, on their own.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "detail/DetailScenes.h"
#include "detail/RVSTProductHotelCell.h"
#include "detail/RVSTProductIntroduceCell.h"
#include "detail/RVXCListDetailView.h"
#include "foundation/JsonRead.h"
#include "kit/AttributedLabel.h"
#include "kit/Label.h"
#include "kit/ScrollView.h"
#include "support/UiTest.h"

namespace ravo::test {
namespace {

using nlohmann::json;

// Fills a flight cell, a hotel cell and an itinerary-day view straight from small hand-made models
// and JSON, with no screen or server, then reads back texts, frames and hidden flags. Several
// tests fill the same object more than once, since a value or a shift left over from the former
// fill shows only then. Flights are built from the reply's own field names, and the carrier can be
// left out.
RVFlight leg(const std::string& group, const std::string& from, const std::string& to, bool carrier = true) {
    json fields = {{"StartPort", from}, {"EndPort", to}, {"StartTime", "08:00"}, {"EndTime", "10:30"}};
    // The key is left out rather than set to an empty string, so the cell meets an absent carrier.
    if (carrier) fields["CompanyName"] = "东方航空";
    return RVFlight::getFlightWithDic(&fields, group);
}

class FlightCellTest : public UiTest {};

TEST_F(FlightCellTest, LegsFillTheirBlocksAndAShortGroupHidesTheSecond) {
    auto cell = RVSTProductIntroduceCell::prototype();
    cell->setDataWithArray({leg("去程", "上海", "东京"), leg("去程", "东京", "大阪")}, 2);
    // The three escaped bytes are U+FFFC, the character that stands for an embedded object in
    // text; here it sits between the two ports.
    EXPECT_EQ(cell->lblPortTwo.lock()->text(), "东京\xEF\xBF\xBC大阪");
    EXPECT_FALSE(cell->lblDateTwo.lock()->isHidden());
    // One leg after two in the same cell: the second block still holds the former texts unless the
    // fill hides it.
    cell->setDataWithArray({leg("回程", "大阪", "上海", false)}, 2);
    EXPECT_EQ(cell->lblFlightName.lock()->text(), "回程");
    // No carrier: nothing shows, not the absent value's "(null)".
    EXPECT_EQ(cell->lblCompanyName.lock()->text(), "");
    EXPECT_EQ(cell->lblDate.lock()->text(), "08:00 - 10:30");
    // The labels are of different classes, and the braced list needs one element type, hence the
    // casts to the common view.
    for (const auto& second : {std::static_pointer_cast<kit::View>(cell->lblPortTwo.lock()),
                               std::static_pointer_cast<kit::View>(cell->lblCompanyNameTwo.lock()),
                               std::static_pointer_cast<kit::View>(cell->lblDateTwo.lock())}) {
        EXPECT_TRUE(second->isHidden());
    }
    // Three legs show the first and the last.
    cell->setDataWithArray({leg("联程", "A", "B"), leg("联程", "B", "C"), leg("联程", "C", "D")}, 2);
    // The literal is split because a hex escape takes in each hex digit that follows: "\xBCB"
    // would be read as one escape. "C" and "D" are hex digits too.
    EXPECT_EQ(cell->lblPort.lock()->text(), "A\xEF\xBF\xBC" "B");
    EXPECT_EQ(cell->lblPortTwo.lock()->text(), "C\xEF\xBF\xBC" "D");
}

TEST_F(FlightCellTest, ASingleGroupHidesTheNameAndMovesTheLegsUpOnce) {
    auto cell = RVSTProductIntroduceCell::prototype();
    const double port = cell->lblPort.lock()->frame().y();
    // The second fill must not move the legs again: a repeated shift would end at port - 66
    // instead of port - 33.
    for (int fill = 0; fill < 2; ++fill) cell->setDataWithArray({leg("往返", "上海", "东京")}, 1);
    EXPECT_TRUE(cell->lblFlightName.lock()->isHidden());
    EXPECT_EQ(cell->lblPort.lock()->frame().y(), port - 33);
    EXPECT_TRUE(cell->isUpadate);
    // An empty group writes nothing but still right-aligns the times.
    cell->setDataWithArray({}, 1);
    // The name is still the one from the fill before, though its label is hidden.
    EXPECT_EQ(cell->lblFlightName.lock()->text(), "往返");
}

class HotelCellTest : public UiTest {};

TEST_F(HotelCellTest, StarTextsFollowTheValue) {
    // Whole and half numbers get the suffix, "8" and "9" have names of their own, and "0", "-1",
    // "10", empty and JSON null give no text. The last entry is a JSON number, not a string.
    const std::vector<std::pair<json, std::string>> cases = {
        {"0", ""}, {"5", "5星级"}, {"8", "度假型酒店式公寓"}, {"9", "特色度假酒店"}, {"10", ""}, {"", ""},
        {"-1", ""}, {"3.5", "3.5星级"}, {json(), ""}, {4, "4星级"}};
    for (const auto& [star, text] : cases) {
        EXPECT_EQ(RVSTProductHotelCell::starText(std::make_shared<const json>(star)), text) << star.dump();
    }
    // A null pointer is a second kind of absence beside the JSON null above; both give an empty
    // text.
    EXPECT_EQ(RVSTProductHotelCell::starText(nullptr), "");
}

TEST_F(HotelCellTest, HeadingsRunThroughTheLettersAndASingleHotelMovesUp) {
    auto cell = RVSTProductHotelCell::prototype();
    auto hotel = std::make_shared<RVHotelModel>(RVHotelModel::getModelWithDic(
        {{"Hname", "酒店"}, {"Address", "地址"}, {"HotelImages", json::array()}, {"Star", "5"}}));
    // Index 26 of 30 hotels: 'A' + 26 is character 91, "[". The row is 27 because row 0 holds the
    // section's title.
    cell->setDataWithHotelModel(hotel, 26, 30, {2, 27});
    EXPECT_EQ(cell->lblHoelNum.lock()->text(), "酒店[");  // the character after "Z"
    const double strip = cell->myScrollView.lock()->frame().y();
    EXPECT_EQ(cell->myScrollView.lock()->contentSize().width, 0);
    cell->setDataWithHotelModel(hotel, 0, 1, {2, 1});
    cell->setDataWithHotelModel(hotel, 0, 1, {2, 1});
    EXPECT_TRUE(cell->lblHoelNum.lock()->isHidden());
    EXPECT_EQ(cell->myScrollView.lock()->frame().y(), strip - 28);  // once, however often it is filled
}

class DayViewTest : public UiTest {
protected:
    static json day(bool withTripName) {
        json entry = {{"Dinner", "含早餐"}, {"House", "酒店"}, {"ViewSpot", "浅草寺"}, {"Description", "全天游览。"},
                      {"Shopping", "无"}, {"FriendPrompt", "带护照"}};
        if (withTripName) entry["TripName"] = "上午";
        return entry;
    }
};

TEST_F(DayViewTest, LaysOutTheFirstDayOrAnOpenOneWithItsPhotosAndLines) {
    RVXCListDetailView view(kit::Rect(0, 0, 355, 400));
    // Day index 2 is closed, so nothing is laid out and the size is zero; index 0 below is laid
    // out although it is closed too.
    EXPECT_EQ(view.setDataSource({"a", "b", "c"}, day(true), false, 2), (kit::Size{0, 0}));
    EXPECT_EQ(view.labelView->text(), "");

    const kit::Size size = view.setDataSource({"a", "b", "c"}, day(true), false, 0);
    EXPECT_EQ(view.labelView->text(), "时间:上午\n用餐:含早餐\n住宿:酒店\n景点:浅草寺");
    // Each photo takes 230 points, 220 of picture and 10 of gap: three make 690, and the third
    // starts at 460.
    EXPECT_EQ(view.scrollView->contentSize(), (kit::Size{690, 123}));
    ASSERT_EQ(view.scrollView->subviews().size(), 3u);
    EXPECT_EQ(view.scrollView->subviews()[2]->frame(), kit::Rect(460, 0, 220, 123));
    EXPECT_EQ(size.height, view.labelView->frame().height() + 123);
    EXPECT_EQ(view.labelView->frame().y(), 123);

    // Open, without photos and without a time: the strip hides and the label moves up; the
    // next layout holds only its own day.
    view.setDataSource({}, day(false), true, 3);
    EXPECT_TRUE(view.scrollView->isHidden());
    EXPECT_EQ(view.labelView->frame().y(), 0);
    EXPECT_EQ(view.labelView->text(), "用餐:含早餐\n住宿:酒店\n景点:浅草寺\n全天游览。\n\n购物:无\n友情提示:带护照\n");
    view.setDataSource({"a"}, day(true), false, 0);
    EXPECT_FALSE(view.scrollView->isHidden());
    // The three photos of the first layout must be gone; if they had stayed, there would be four.
    EXPECT_EQ(view.scrollView->subviews().size(), 1u);
    EXPECT_EQ(view.labelView->text().find("时间:上午"), 0u);
}

}  // namespace
}  // namespace ravo::test
