// The My page's menu row: its title and icon, and the count badge.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "account/MyHomeInterfaces.h"
#include "account/MyRavoListCell.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "support/UiTest.h"

namespace ravo {
namespace {

// Checks one menu row by itself, without a table or the page around it. SetUp registers the
// interfaces first and then creates the row, and it keeps the badge label for the tests. They feed
// the row a title with an icon, or a count as text, and read its labels back.
class MyRavoListCellTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        registerMyHomeInterfaces();
        cell = MyRavoListCell::create();
        ASSERT_TRUE(cell);
        badge = cell->stateNumberLabel.lock();
        ASSERT_TRUE(badge);
    }

    std::shared_ptr<MyRavoListCell> cell;
    std::shared_ptr<kit::Label> badge;
};

TEST_F(MyRavoListCellTest, ShowsTheRowsTitleInSixteenPointsAndItsIcon) {
    cell->setDataSource({"全部订单", "AllDD1.png"});
    auto title = cell->textLable.lock();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "全部订单");
    EXPECT_EQ(title->font().pointSize(), 16);
    auto icon = cell->iconImageV.lock();
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->image());
}

TEST_F(MyRavoListCellTest, ACountAboveZeroShowsTheBadgeAndAnyOtherHidesIt) {
    struct Case {
        std::optional<std::string> count;
        std::optional<std::string> shown;  // none: hidden
    };
    // The text is read as a whole number from its start: " 12.7" skips the space and stops at the
    // point, giving 12, and "+5x" gives 5. "-2" is a number but not above zero.
    const std::vector<Case> cases = {
        {"3", "¥ 3"},         {" 12.7", "¥ 12"},  {"+5x", "¥ 5"},        {"0", std::nullopt},
        {"-2", std::nullopt}, {"", std::nullopt}, {"abc", std::nullopt}, {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count.value_or("(none)"));
        // Starting hidden proves that a shown badge is this call's doing. The next test covers
        // hiding a shown one.
        badge->setHidden(true);
        cell->setStateNumberLblState(c.count);
        EXPECT_EQ(badge->isHidden(), !c.shown);
        if (c.shown) {
            EXPECT_EQ(badge->text(), *c.shown);
            EXPECT_EQ(badge->textColor(), gfx::Color::orange());
        }
    }
}

TEST_F(MyRavoListCellTest, AHiddenBadgeKeepsItsOldText) {
    cell->setStateNumberLblState("7");
    cell->setStateNumberLblState("");
    EXPECT_TRUE(badge->isHidden());
    EXPECT_EQ(badge->text(), "¥ 7");
}

}  // namespace
}  // namespace ravo
