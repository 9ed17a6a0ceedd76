// The photo header and the four-tab menu, on their own and on the group-tour screen.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "DetailTest.h"
#include "detail/DetailScenes.h"
#include "detail/RVFTProductDetailVC.h"
#include "detail/RVFTYouhuiCell.h"
#include "detail/RVSTHeaderView.h"
#include "detail/RVSTmenuView.h"
#include "foundation/ColorHelpers.h"
#include "foundation/TextHelpers.h"
#include "gfx/Image.h"
#include "kit/AttributedLabel.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/Screen.h"
#include "kit/TableView.h"
#include "kit/Window.h"
#include "model/RVFTProductDetail.h"
#include "parts/DisRVLabel.h"
#include "parts/RVBaseImageView.h"
#include "parts/RVPriceLable.h"
#include "support/UiTest.h"
#include "sys/Device.h"

namespace ravo::test {
namespace {

// Checks the photo header, the discount row and the four-tab menu, first as single views and then
// on the opened group-tour screen. The single views are filled with products made here, often
// several in turn, because some parts are built once and kept while others follow each product.
// The chosen menu tab is recognised by the resource name of its button's image, which is an empty
// string when the button has no image. The last fixture opens the whole screen, so there the
// scrolling and the taps pass through the controller that keeps the header and the two menus in
// step.
std::string imageName(const kit::Button& button) {
    auto image = button.imageForState(kit::ControlState::Normal);
    return image ? image->resourceName() : std::string();
}

class HeaderViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The scenes are registered before makeHeader asks for a view.
        registerDetailScenes();
        header = makeHeader();
    }
    // A header as the screens make it, its loading pass run.
    std::shared_ptr<RVSTHeaderView> makeHeader() {
        auto made = RVSTHeaderView::create();
        if (made) window()->addSubview(made);
        settle();
        return made;
    }
    // The prices are optional strings so that a test can tell an absent price from an empty one
    // and from "0".
    static RVFTProductDetail product(std::optional<std::string> cheap, std::optional<std::string> min) {
        RVFTProductDetail detail;
        detail.ProductType = "跟团游";
        detail.GoCity = "上海";
        detail.ProductName = "日本本州";
        detail.CheapPrice = std::move(cheap);
        detail.MinPrice = std::move(min);
        return detail;
    }
    // The price area's inline views: the upper line's text, and the struck-through lower line's.
    std::vector<std::string> priceLines() const {
        std::vector<std::string> lines;
        for (const auto& view : header->priceLableView->subviews()) {
            // RVPriceLable is tried first: if it is a kind of Label, the second cast would accept
            // it too and report the lower line as the upper one.
            if (auto lower = std::dynamic_pointer_cast<RVPriceLable>(view)) {
                lines.push_back("lower " + lower->text() + (lower->lineType == 2 ? " struck" : ""));
            } else if (auto upper = std::dynamic_pointer_cast<kit::Label>(view)) {
                lines.push_back("upper " + (upper->attributedText() ? upper->attributedText()->string() : "") +
                                " " + std::to_string(static_cast<int>(upper->frame().height())));
            }
        }
        return lines;
    }

    std::shared_ptr<RVSTHeaderView> header;
};

TEST_F(HeaderViewTest, ThePriceAreaIsFilledOnceFromTheFirstProductWithAPrice) {
    struct Case {
        std::optional<std::string> cheap, min;
        std::vector<std::string> lines;
        std::string text;
    };
    const Case cases[] = {
        {"2999", "3999", {"upper ￥2999 20", "lower ￥ 3999 struck"}, "\xEF\xBF\xBC\n\xEF\xBF\xBC"},
        {"3999.00", "3999", {"upper ￥3999.00 40"}, "\xEF\xBF\xBC"},
        {std::nullopt, "3999", {"upper  20", "lower ￥ 3999 struck"}, "\xEF\xBF\xBC\n\xEF\xBF\xBC"},
        {"2999", "0", {}, "请电询"},
        {"2999", "", {}, ""},
        {"2999", std::nullopt, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.min.value_or("(none)"));
        // A price area that has been filled stays as it is, so each case needs a new header.
        header = makeHeader();
        header->setDataSource({}, product(c.cheap, c.min));
        header->reloadViewSize(header->frame());
        EXPECT_EQ(priceLines(), c.lines);
        EXPECT_EQ(header->priceLableView->text(), c.text);
        // Later products add nothing once a price was shown; without one the next price fills it.
        header->setDataSource({}, product("1", "2"));
        // "0" has text but no lines, so it counts as filled and still has no lines after the
        // second product. The two cases without text take the second product's price.
        if (!c.text.empty()) EXPECT_EQ(priceLines(), c.lines);
        else EXPECT_EQ(priceLines(), (std::vector<std::string>{"upper ￥1 20", "lower ￥ 2 struck"}));
    }
}

TEST_F(HeaderViewTest, TheTagIsBuiltOnceAndTheNameBadgeAndFavouriteFollowEachProduct) {
    const double width = kit::Screen::bounds().width();
    auto detail = product("2999", "0");
    detail.IsPraise = "1";
    detail.IsFavoriteProductP = "1";
    header->setDataSource({"http://127.0.0.1:9/a.png"}, detail);
    settle();
    ASSERT_TRUE(header->labeView);
    EXPECT_EQ(header->labeView->text(), "跟团游 | 上海出发");
    EXPECT_EQ(imageName(*header->saveButton), "btn_saveSelected.png");
    auto badge = header->isOrvexProductImageView.lock();
    ASSERT_TRUE(badge);
    EXPECT_FALSE(badge->isHidden());
    // The name is kept clear of the price, so its width depends on the price text, measured here
    // in the name label's font.
    const double price = sizeofWithFont("请电询", header->productNameLabel->font(), {1000, 2000}).width;
    // With the badge shown the name starts at 33, and without it at 8. Its top is 40 points above
    // the header's lower edge, which is three quarters of the screen's width down.
    EXPECT_EQ(header->productNameLabel->frame(), kit::Rect(33, width * 3 / 4 - 40, width - 40 - price, 40));
    EXPECT_EQ(header->productNameLabel->text(), "日本本州");

    // Just "1" marks a favourite: both "0" and "2" must bring the plain image back after the first
    // product's selected one.
    for (const char* flag : {"0", "2"}) {
        auto other = product("1", "2");
        other.ProductType = "自由行";
        other.ProductName = "另一个";
        other.IsFavoriteProductP = flag;
        header->setDataSource({}, other);
        settle();
        // The tag still names the first product's type although this product has another; the name
        // and the badge below do change.
        EXPECT_EQ(header->labeView->text(), "跟团游 | 上海出发");
        EXPECT_EQ(imageName(*header->saveButton), "btn_save.png");
        EXPECT_TRUE(badge->isHidden());
        EXPECT_EQ(header->productNameLabel->text(), "另一个");
        EXPECT_EQ(header->productNameLabel->frame().x(), 8);
        EXPECT_EQ(header->priceLableView->text(), "请电询");  // the first product's
    }
}

TEST_F(HeaderViewTest, TheDiscountRowShowsTheBadgesOfItsLastProductOnly) {
    RVFTYouhuiCell::registerNib();
    auto row = RVFTYouhuiCell::create();
    ASSERT_TRUE(row);
    const auto badges = [&] {
        std::vector<std::string> texts;
        for (const auto& view : row->contentView()->subviews()) {
            if (auto badge = std::dynamic_pointer_cast<DisRVLabel>(view)) texts.push_back(badge->text());
        }
        return texts;
    };
    RVFTProductDetail first;
    first.CheapTips = std::make_shared<const nlohmann::json>(nlohmann::json{"手机特惠", "早订优惠"});
    row->setDataSource(first);
    // The same product is set twice because adding badges without removing the old ones would show
    // four here.
    row->setDataSource(first);
    EXPECT_EQ(badges(), (std::vector<std::string>{"手机特惠", "早订优惠"}));
    RVFTProductDetail second;
    second.CheapTips = std::make_shared<const nlohmann::json>(nlohmann::json{"限时抢购"});
    row->setDataSource(second);
    EXPECT_EQ(badges(), std::vector<std::string>{"限时抢购"});
}

// Five badges on a 320-point screen: the last that would cross the card's edge starts a second
// line, and the row is a line taller; on 375 points they share one line of a 60-point row.
TEST_F(HeaderViewTest, DiscountBadgesWrapInsideTheCardAndTheRowFollows) {
    RVFTYouhuiCell::registerNib();
    RVFTProductDetail detail;
    detail.CheapTips = std::make_shared<const nlohmann::json>(
        nlohmann::json{"手机特惠", "早订优惠", "老带新立减", "儿童特价", "限时抢购"});
    // The device facts are shared by whatever reads the screen's size, so they are kept and put
    // back after the loop.
    const sys::DeviceFacts saved = sys::Device::facts();
    for (const auto& [width, lines] : std::vector<std::pair<double, int>>{{375, 1}, {320, 2}}) {
        SCOPED_TRACE(width);
        sys::DeviceFacts facts = saved;
        facts.screenWidth = width;
        sys::Device::setFacts(facts);
        // The row is made after the width is changed, so that it is laid out for the new screen.
        auto row = RVFTYouhuiCell::create();
        ASSERT_TRUE(row);
        row->setDataSource(detail);
        std::set<double> rows;
        int badges = 0;
        for (const auto& view : row->contentView()->subviews()) {
            if (!std::dynamic_pointer_cast<DisRVLabel>(view)) continue;
            ++badges;
            // Badges on one line share the same y, so the number of different values is the number
            // of lines.
            rows.insert(view->frame().y());
            // The card ends 10 points before the screen's edge: at 365 on the wide screen and at
            // 310 on the narrow one.
            EXPECT_LE(view->frame().maxX(), width - 10) << std::dynamic_pointer_cast<DisRVLabel>(view)->text();
        }
        EXPECT_EQ(badges, 5);
        EXPECT_EQ(static_cast<int>(rows.size()), lines);
        // Each further line adds 24 points, so two lines make 84. The height is worked out without
        // the cell and has to agree with the wrapping seen above.
        EXPECT_EQ(RVFTYouhuiCell::rowHeight(detail), 60 + 24 * (lines - 1));
    }
    sys::Device::setFacts(saved);
    // A product without tips takes no room at all.
    EXPECT_EQ(RVFTYouhuiCell::rowHeight(RVFTProductDetail{}), 0);
}

TEST_F(HeaderViewTest, HeightsBelow240TakeThreeQuartersOfTheWidth) {
    const double width = kit::Screen::bounds().width();
    header->setDataSource({}, product("1", "1"));
    // On a 375-point screen a given height of 239 becomes 281.25, while 240 is the first to be
    // taken as it is. The photo fills whatever height results, and the price area stays 40 points
    // above the lower edge.
    for (const auto& [given, taken] : std::vector<std::pair<double, double>>{{239, width * 3 / 4}, {240, 240}, {400, 400}}) {
        header->reloadViewSize(kit::Rect(0, -10, width, given));
        EXPECT_EQ(header->frame().height(), taken) << given;
        EXPECT_EQ(header->productImageView.lock()->frame().height(), taken) << given;
        EXPECT_EQ(header->priceLableView->frame().y(), taken - 40) << given;
    }
    int taps = 0;
    header->saveButton->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);  // no handler: nothing
    // The handler is read when the button is tapped, so setting it after the header was filled is
    // enough, and the earlier tap is not made up for.
    header->saveButtonData = [&] { ++taps; };
    header->saveButton->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    EXPECT_EQ(taps, 1);
}

// Menus are tested without a window: the tabs are found by their tags, 1 to 4, and taps are sent
// to them as control events.
class MenuViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        registerDetailScenes();
    }
    static std::shared_ptr<kit::Button> tab(RVSTmenuView& menu, long number) {
        return std::dynamic_pointer_cast<kit::Button>(menu.viewWithTag(number));
    }
    static std::vector<std::string> images(RVSTmenuView& menu) {
        std::vector<std::string> names;
        for (long n = 1; n <= 4; ++n) names.push_back(imageName(*tab(menu, n)));
        return names;
    }
};

TEST_F(MenuViewTest, TapsMoveTheChoiceAndAreReportedTheOtherMenuOnlyMirrors) {
    auto menu = RVSTmenuView::create();
    auto other = RVSTmenuView::create();
    ASSERT_TRUE(menu && other);
    EXPECT_EQ(images(*menu), (std::vector<std::string>{"btn_menu_selected1.png", "btn_menu2.png", "btn_menu3.png",
                                                        "btn_menu4.png"}));
    EXPECT_EQ(tab(*menu, 1)->titleColorForState(kit::ControlState::Normal), ColorRGBWithString("#3ba5cc"));
    EXPECT_EQ(tab(*menu, 2)->titleColorForState(kit::ControlState::Normal), ColorRGBWithString("#666666"));

    // With no handler a tap still moves the choice.
    tab(*menu, 2)->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    EXPECT_EQ(imageName(*tab(*menu, 2)), "btn_menu_selected2.png");

    std::vector<long> reported;
    int mirrored = 0;
    // This wires the menus as a pair: a tap on one marks the same tab on the other through
    // selectButtonIndex.
    menu->selectMenublock = [&](long number) {
        reported.push_back(number);
        other->selectButtonIndex(static_cast<std::uint64_t>(number));
    };
    // selectButtonIndex must mark the tab without calling the handler. Otherwise two menus that
    // mirror each other would go on calling one another.
    other->selectMenublock = [&](long) { ++mirrored; };
    tab(*menu, 3)->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    tab(*menu, 3)->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    // A tap on the tab already chosen is reported again, so it is up to the handler to tell
    // whether there is anything to do.
    EXPECT_EQ(reported, (std::vector<long>{3, 3}));
    EXPECT_EQ(mirrored, 0);
    EXPECT_EQ(images(*other), (std::vector<std::string>{"btn_menu1.png", "btn_menu2.png", "btn_menu_selected3.png",
                                                         "btn_menu4.png"}));
    EXPECT_EQ(menu->bottomSliderView->frame().x(), tab(*menu, 3)->frame().x());

    menu->selectButtonIndex(9);  // no such tab: every tab plain, the underline stays
    EXPECT_EQ(images(*menu), (std::vector<std::string>{"btn_menu1.png", "btn_menu2.png", "btn_menu3.png",
                                                        "btn_menu4.png"}));
}

TEST_F(MenuViewTest, OnANarrowScreenEachTabIsAQuarterWithItsIconInTheMiddle) {
    auto facts = sys::Device::facts();
    facts.screenWidth = 320;
    facts.screenHeight = 568;
    sys::Device::setFacts(facts);
    auto menu = RVSTmenuView::create();
    ASSERT_TRUE(menu);
    // Gives layout that the menu puts off the time to run before the frames are read.
    advance(0.2);
    for (long n = 1; n <= 4; ++n) {
        auto button = tab(*menu, n);
        EXPECT_EQ(button->frame().x(), (n - 1) * 80);
        EXPECT_EQ(button->frame().width(), 80);
        // The side insets of 30 leave the icon 20 of the tab's 80 points, and the larger bottom
        // inset leaves room for the title under it.
        EXPECT_EQ(button->imageEdgeInsets(), (kit::EdgeInsets{5, 30, 25, 30}));
    }
}

// Opens the real screen, so the header and the menus are moved by the table's scrolling.
class ScreenHeaderTest : public DetailTest {};

TEST_F(ScreenHeaderTest, APullStretchesTheHeaderAndComingBackRestoresIt) {
    auto screen = openGroupTour();
    ASSERT_TRUE(screen);
    const double width = kit::Screen::bounds().width();
    auto& table = *screen->tableView;
    // The header lies above the table's content, so the resting offset is negative: -281.25 on a
    // 375-point screen.
    EXPECT_EQ(table.contentOffset().y, -width * 3 / 4);
    // Pulling 100 points past the resting offset makes the header 100 points taller, 381.25 on
    // that screen.
    table.setContentOffset({0, -width * 3 / 4 - 100});
    settle();
    EXPECT_EQ(screen->headerView->frame().height(), width * 3 / 4 + 100);
    table.setContentOffset({0, -width * 3 / 4 + 30});  // back up: the height stays as last set
    settle();
    EXPECT_EQ(screen->headerView->frame().height(), width * 3 / 4 + 100);

    // Covering the screen and coming back makes it appear again, which puts the header back to its
    // resting frame. Both moves are unanimated, so settle is enough.
    navigation->pushViewController(std::make_shared<kit::ViewController>(), false);
    navigation->popViewController(false);
    settle();
    EXPECT_EQ(screen->headerView->frame(), kit::Rect(0, -width * 3 / 4, width, width * 3 / 4));
}

TEST_F(ScreenHeaderTest, TheMenusStayInStepAndTheCopyIsPinnedWhileScrolledUp) {
    auto screen = openGroupTour();
    ASSERT_TRUE(screen);
    selectTab(*screen, 3);
    EXPECT_EQ(screen->menuIndex, 3u);
    // The copy is marked even while it is not on the screen, so it already shows the right tab
    // when it is pinned.
    EXPECT_EQ(imageName(*std::dynamic_pointer_cast<kit::Button>(screen->menuView1->viewWithTag(3))),
              "btn_menu_selected3.png");
    EXPECT_EQ(screen->menuView1->superview(), nullptr);
    // The table's own menu is at the top of its content, so any offset above 0 begins to scroll it
    // away and the copy takes its place at the top of the view.
    screen->tableView->setContentOffset({0, 10});
    settle();
    EXPECT_EQ(screen->menuView1->superview(), screen->view());
    EXPECT_EQ(screen->menuView1->frame(), kit::Rect(0, 0, screen->view()->frame().width(), 60));
    auto pinned = std::dynamic_pointer_cast<kit::Button>(screen->menuView1->viewWithTag(1));
    // The link works the other way too: a tap on the pinned copy changes the screen's tab and
    // marks the menu in the table.
    pinned->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    settle();
    EXPECT_EQ(screen->menuIndex, 1u);
    EXPECT_EQ(imageName(*std::dynamic_pointer_cast<kit::Button>(screen->menuView->viewWithTag(1))),
              "btn_menu_selected1.png");
    // Below 0 the table's own menu is in full view again, so the copy is taken out; otherwise two
    // menus would show.
    screen->tableView->setContentOffset({0, -5});
    settle();
    EXPECT_EQ(screen->menuView1->superview(), nullptr);
}

}  // namespace
}  // namespace ravo::test
