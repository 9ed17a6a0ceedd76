// The traveller-count row: counts changed in the shared calendar, their floors, and the text.
#include <nlohmann/json.hpp>

#include "booking/BookingScenes.h"
#include "booking/RVTravelListCell.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Screen.h"
#include "support/UiTest.h"

namespace ravo::test {

namespace {

// Drives one traveller-count row through its plus and minus handlers and checks the shared
// TravelLine, the callbacks and the label texts. Section 1 edits the adults in `persons`, section
// 2 the children in `childs`. Each test sets the line first, then calls configure() to bind the
// row to it, and clicks after that. The tests that read the count label after a click configure
// the row again first.
class TravelRowTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        registerBookingScenes();
        row = RVTravelListCell::create();
        line = std::make_shared<TravelLine>();
    }

    void configure(int section, const std::optional<Travels>& travels = std::nullopt) {
        row->setDataSource(travels, [this] { ++adds; }, [this] { ++removes; }, kit::IndexPath{section, 0}, line);
    }

    // Counts travel as JSON strings of digits, not JSON numbers; a null JsonValue stands for no
    // value at all.
    static JsonValue text(const std::string& value) { return std::make_shared<const nlohmann::json>(value); }

    std::string count() const { return row->personNumberLabel.lock()->text(); }

    std::shared_ptr<RVTravelListCell> row;
    std::shared_ptr<TravelLine> line;
    int adds = 0;
    int removes = 0;
};

TEST_F(TravelRowTest, MinusStopsAtTheMinimumOfAdultsAndAtNoChildren) {
    const struct {
        const char* name;
        // Null means no minimum, so the floor is 0 and one adult can go down to none. With "2", 3
        // adults become 2, and 2 stay 2.
        JsonValue minPerson;
        std::string adults;
        std::string children;
        int section;
        std::string expected;
    } cases[] = {
        {"adults above the minimum", text("2"), "3", "0", 1, "2"},
        {"adults at the minimum", text("2"), "2", "0", 1, "2"},
        {"no minimum", nullptr, "1", "0", 1, "0"},
        {"minimum 0, none left", text("0"), "0", "0", 1, "0"},
        {"children", text("2"), "2", "1", 2, "0"},
        {"no children", text("2"), "2", "0", 2, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        line->MinPerson = c.minPerson;
        line->persons = text(c.adults);
        line->childs = c.children;
        configure(c.section);
        // The counter runs on through all cases of the one fixture, so each case compares with its
        // own start.
        const int before = removes;
        row->ClickDeleteButton();
        EXPECT_EQ(c.section == 1 ? line->persons->get<std::string>() : line->childs, c.expected);
        // The remove callback fires even when the floor kept the count unchanged.
        EXPECT_EQ(removes, before + 1);
    }
}

TEST_F(TravelRowTest, PlusHasNoLimitAndTheCountKeepsItsColumn) {
    line->MinPerson = text("2");
    line->persons = text("8");
    Travels travels;
    travels.PersonPrice = "2999";
    travels.ChildPrice = "2099";
    configure(1, travels);
    EXPECT_EQ(row->titleLabel.lock()->text(), "成人");
    EXPECT_EQ(row->priceLabel.lock()->text(), "2999元/人");
    // Each extra digit takes the place of two spaces: 7 after "8", 5 after "10", 3 after "100".
    EXPECT_EQ(count(), "8       人");
    row->ClickAddButton();
    configure(1, travels);
    EXPECT_EQ(count(), "9       人");
    row->ClickAddButton();
    configure(1, travels);
    EXPECT_EQ(count(), "10     人");
    line->persons = text("99");
    row->ClickAddButton();
    configure(1, travels);
    EXPECT_EQ(count(), "100   人");
    // The three clicks were 8 to 9, 9 to 10 and 99 to 100.
    EXPECT_EQ(adds, 3);

    configure(2, travels);
    EXPECT_EQ(row->titleLabel.lock()->text(), "儿童");
    EXPECT_EQ(row->priceLabel.lock()->text(), "2099元/人");
    // This test has not set `childs` yet, and the row shows 0.
    EXPECT_EQ(count(), "0       人");
    row->ClickAddButton();
    EXPECT_EQ(line->childs, "1");

    // A count from the server that cannot grow further stays where it is.
    line->persons = text("9223372036854775807");
    configure(1, travels);
    row->ClickAddButton();
    // This is the largest signed 64-bit value, so adding one would overflow.
    EXPECT_EQ(line->persons->get<std::string>(), "9223372036854775807");
}

TEST_F(TravelRowTest, TheCountAndItsButtonsLineUpFromTheRightEdge) {
    const double width = kit::Screen::bounds().width();
    // The frames are read before any configure(), so create() alone must have placed the views.
    const auto right = row->rightButton->frame();
    const auto label = row->personNumberLabel.lock()->frame();
    const auto left = row->leftButton->frame();
    EXPECT_EQ(right.x(), width - right.width() - 7);
    // The button keeps 7 from the edge; 17 here and 27 below leave gaps of 10 between neighbours.
    EXPECT_EQ(label.x(), width - right.width() - 17 - label.width());
    EXPECT_EQ(left.x(), width - right.width() - 27 - label.width() - left.width());
    // "+" on the right, "-" on the left.
    line->persons = text("1");
    configure(1);
    // Sending the touch event, not calling the handler, also checks that the button is wired to
    // it.
    row->rightButton->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    EXPECT_EQ(line->persons->get<std::string>(), "2");
}

}  // namespace

}  // namespace ravo::test
