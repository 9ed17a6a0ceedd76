/*
 * Plays a user at the search tab and checks the history, the suggestions, the query handed to the
 * list and the switch between idle and active looks. Tests go through the keyboard and taps, then
 * read the rows, the service's query and the stored history. History a test needs beforehand is
 * written to the user defaults before the launch. The last fixture needs no app: it sets device
 * facts and asks for the matching background pictures.
 */
#include <memory>
#include <string>
#include <vector>

#include "HomeSearchTest.h"
#include "api/RVHomeService.h"
#include "gfx/Image.h"
#include "home/RVHistoryListCell.h"
#include "home/RVListPageVC.h"
#include "home/RVSearchVC.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Keyboard.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/SearchBar.h"
#include "kit/TableView.h"
#include "kit/TextField.h"
#include "support/UiDriver.h"
#include "sys/Device.h"
#include "sys/Reachability.h"
#include "sys/UserDefaults.h"

namespace ravo::test {
namespace {

namespace ui = test::ui;

constexpr const char* kClearing = "清空历史";
constexpr int kSearchTab = 1;

class SearchScreenTest : public HomeSearchTest {
protected:
    static std::vector<std::string> storedHistory() {
        // Reads the defaults directly rather than the screen, so a test can tell what was saved
        // from what is merely shown.
        return sys::UserDefaults::standard().stringArrayForKey(RVSearchVC::kHistoryKey);
    }
    static void storeHistory(const std::vector<std::string>& entries) {
        sys::UserDefaults::standard().setStringArray(RVSearchVC::kHistoryKey, entries);
    }

    std::shared_ptr<kit::TableView> table() { return search()->tableView.lock(); }

    // Launches and opens the search tab with the keyboard up on the bar.
    void startSearching() {
        launch();
        selectTab(kSearchTab);
        // Tapping the bar is what turns the idle screen active.
        focusBar();
    }
    void focusBar() {
        ASSERT_TRUE(ui::tap(search()->searchBar->searchField()));
        settle();
    }
    void typeText(const std::string& text) {
        ASSERT_TRUE(ui::type(text));
        settle();
    }
    void deleteText(int characters) {
        // Each call removes one character, not one byte, so a Chinese character counts as one.
        for (int i = 0; i < characters; ++i) ASSERT_TRUE(kit::Keyboard::deleteBackward());
        settle();
    }
    // Types the text and presses the search key; the list it opens has loaded.
    void searchFor(const std::string& text) {
        typeText(text);
        ASSERT_TRUE(ui::pressReturn());
        settleRequests();
    }
    // Back from a list to an idle search screen, then active again with an empty bar.
    void backToAnEmptyBar() {
        goBack(kSearchTab);
        // Going back from a search leaves the bar active with its old text. Cancel empties it and
        // returns to idle, and the new tap activates it again.
        ASSERT_TRUE(ui::tap(search()->searchBar->cancelButton()));
        settle();
        focusBar();
    }

    // What the rows show, top to bottom.
    std::vector<std::string> rows() {
        std::vector<std::string> texts;
        auto list = table();
        for (int row = 0; row < list->numberOfRowsInSection(0); ++row) {
            auto cell = std::dynamic_pointer_cast<RVHistoryListCell>(list->cellForRowAtIndexPath({0, row}));
            if (!cell) {
                // A placeholder keeps later rows at their index and makes a comparison fail
                // visibly instead of shortening the list.
                texts.push_back("(not shown)");
                continue;
            }
            auto name = cell->historyNameLabel.lock();
            // A row's text is in one of two labels: the history name label or, when that one is
            // hidden, the cell's own textLabel.
            texts.push_back(name->isHidden() ? cell->textLabel()->text() : name->text());
        }
        return texts;
    }

    void tapRow(int row) {
        ASSERT_TRUE(ui::tap(table()->cellForRowAtIndexPath({0, row})));
        settleRequests();
    }

    // Whether the screen shows its active look: blurred picture, table, cancel button.
    bool isActive() {
        auto screen = search();
        const auto picture = screen->bgImageView.lock()->image();
        // The look is told by the picture's name: anything but the plain background's name counts
        // as blurred, while a missing picture does not.
        const bool blurred = picture && picture->resourceName() != RVSearchVC::backgroundImageName();
        const bool active = blurred && !table()->isHidden() && screen->textLabel.lock()->isHidden() &&
                            screen->searchBar->showsCancelButton();
        const bool idle = !blurred && table()->isHidden() && !screen->textLabel.lock()->isHidden() &&
                          !screen->searchBar->showsCancelButton();
        // All four signs have to agree. A mix records a failure and is then reported as not
        // active.
        EXPECT_TRUE(active || idle) << "a mix of the two looks";
        return active;
    }
};

TEST_F(SearchScreenTest, TheSearchKeyKeepsEachTextOnceInOrderAcrossARestart) {
    startSearching();
    EXPECT_TRUE(isActive());
    // Texts are compared exactly. The second "上海" adds nothing, "上海迪士尼" is kept although it begins
    // with a stored text, and the two spellings of "shanghai" differ in case and both stay.
    const std::vector<std::string> texts = {"上海", "上海", "上海迪士尼", "shanghai", "Shanghai"};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        // The first round finds the bar already focused and empty from startSearching.
        if (i > 0) backToAnEmptyBar();
        searchFor(texts[i]);
        auto list = listOnTab(kSearchTab);
        ASSERT_NE(list, nullptr);
        // The list shares the search screen's service, so the query written by the search is the
        // one the list works with.
        EXPECT_EQ(list->service, search()->service);
        EXPECT_TRUE(list->hidesBottomBarWhenPushed());
        const auto& query = search()->service->listPageModel;
        EXPECT_EQ(query.destination, texts[i]);
        EXPECT_EQ(query.travelClassID, "0");
        EXPECT_TRUE(query.isSearch);
        EXPECT_FALSE(query.city);
    }
    const std::vector<std::string> stored = {"上海", "上海迪士尼", "shanghai", "Shanghai"};
    EXPECT_EQ(storedHistory(), stored);

    // Back from the list: still active, the text in the bar and only the clearing row.
    goBack(kSearchTab);
    EXPECT_TRUE(isActive());
    EXPECT_EQ(search()->searchBar->text(), "Shanghai");
    EXPECT_EQ(rows(), std::vector<std::string>{kClearing});

    launch();
    selectTab(kSearchTab);
    EXPECT_FALSE(isActive());
    focusBar();
    // The rows now come from storage alone. With an empty bar the whole history is shown, without
    // the clearing row.
    EXPECT_EQ(rows(), stored);
}

// The search key is off while the bar is empty: pressing it opens nothing and stores nothing.
TEST_F(SearchScreenTest, TheSearchKeyIsOffForEmptyText) {
    startSearching();
    EXPECT_FALSE(kit::Keyboard::isReturnKeyEnabled());
    // The result is not checked, since with the key switched off there is nothing to press; what
    // counts is that no list opens.
    ui::pressReturn();
    settleRequests();
    EXPECT_EQ(listOnTab(kSearchTab), nullptr);
    EXPECT_TRUE(storedHistory().empty());

    typeText("三亚");
    EXPECT_TRUE(kit::Keyboard::isReturnKeyEnabled());
    // "三亚" is two characters, so this empties the bar and the key must go off again.
    deleteText(2);
    EXPECT_FALSE(kit::Keyboard::isReturnKeyEnabled());
}

TEST_F(SearchScreenTest, ATextStartingWithANonZeroNumberIsAProductSearch) {
    struct Case {
        const char* text;
        bool productSearch;
    };
    // A number at the start is enough: "12abc" counts as 12, and " -7" shows that a leading space
    // and a minus sign are accepted. "0" is an ordinary search, the same as a text with no number
    // at all.
    const Case cases[] = {{"123", true}, {"12abc", true}, {" -7", true}, {"邮轮", false}, {"0", false}};
    startSearching();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        searchFor(c.text);
        const auto& query = search()->service->listPageModel;
        EXPECT_EQ(query.isProductSearch, c.productSearch);
        EXPECT_TRUE(query.isSearch);
        EXPECT_EQ(query.travelClassID, "0");
        backToAnEmptyBar();
    }
}

TEST_F(SearchScreenTest, SuggestionsMatchTheHistoryByTextOrPinyinAndEndInTheClearingRow) {
    storeHistory({"北京", "上海", "三亚"});
    startSearching();
    EXPECT_EQ(rows(), (std::vector<std::string>{"北京", "上海", "三亚"}));
    // The pinyin of "上海" is shanghai and that of "三亚" is sanya, so "sh" fits the first alone.
    typeText("sh");
    EXPECT_EQ(rows(), (std::vector<std::string>{"上海", kClearing}));
    deleteText(1);
    // Back to "s", which both names begin with; "北京" (beijing) stays out.
    EXPECT_EQ(rows(), (std::vector<std::string>{"上海", "三亚", kClearing}));
    // The bar now holds "sy". That is not a run of letters within sanya but the initials of its
    // two syllables, so initials match as well.
    typeText("y");
    EXPECT_EQ(rows(), (std::vector<std::string>{"三亚", kClearing}));
    deleteText(2);
    // An emptied bar brings back the full history, and the clearing row goes because it belongs to
    // typed text.
    EXPECT_EQ(rows(), (std::vector<std::string>{"北京", "上海", "三亚"}));
    // Here the character itself matches, not its pinyin, and it need not be the first one.
    typeText("海");
    EXPECT_EQ(rows(), (std::vector<std::string>{"上海", kClearing}));
    EXPECT_TRUE(isActive());

    // A tap under the rows empties the bar and returns to idle.
    ui::tapAt(table()->convertPoint({table()->bounds().midX(), table()->contentSize().height - 20}, nullptr));
    settle();
    EXPECT_FALSE(isActive());
    EXPECT_EQ(search()->searchBar->text(), "");
    EXPECT_FALSE(search()->searchBar->searchField()->isFirstResponder());
    EXPECT_EQ(storedHistory(), (std::vector<std::string>{"北京", "上海", "三亚"}));
}

TEST_F(SearchScreenTest, TheClearingRowWipesTheStoredHistoryAndKeepsTheSuggestionsShown) {
    storeHistory({"北京", "上海"});
    startSearching();
    typeText("北");
    EXPECT_EQ(rows(), (std::vector<std::string>{"北京", kClearing}));
    // Row 1 is the clearing row, below the single suggestion.
    tapRow(1);
    // The key remains with an empty list; clearing does not remove it from the defaults.
    EXPECT_TRUE(sys::UserDefaults::standard().hasKey(RVSearchVC::kHistoryKey));
    EXPECT_TRUE(storedHistory().empty());
    // The rows on screen were worked out for the text "北" and are not worked out again until the
    // text changes.
    EXPECT_EQ(rows(), (std::vector<std::string>{"北京", kClearing}));
    EXPECT_EQ(navigationOfTab(kSearchTab)->viewControllers().size(), 1u);
    // With no history left, any text offers only the clearing row.
    typeText("京");
    EXPECT_EQ(rows(), std::vector<std::string>{kClearing});
}

TEST_F(SearchScreenTest, OpeningAnEntryNeedsTheNetworkAndLeavesTheHistoryAsItWas) {
    storeHistory({"北京", "上海", "三亚"});
    startSearching();
    sys::Reachability::setOverride(false);
    // Refused offline: the alert appears, no list is pushed and the screen keeps its active look.
    tapRow(1);
    expectOfflineAlert();
    EXPECT_EQ(navigationOfTab(kSearchTab)->viewControllers().size(), 1u);
    EXPECT_TRUE(isActive());

    sys::Reachability::setOverride(true);
    typeText("s");
    EXPECT_EQ(rows(), (std::vector<std::string>{"上海", "三亚", kClearing}));
    // Row 1 is counted among the suggestions: it is "三亚" here, while row 1 of the full history
    // above was "上海".
    tapRow(1);
    ASSERT_NE(listOnTab(kSearchTab), nullptr);
    EXPECT_EQ(search()->service->listPageModel.destination, "三亚");
    // Opening an entry returns the screen to idle, unlike the search key, after which it is still
    // active on the way back.
    EXPECT_FALSE(isActive());
    // The opened entry is neither moved nor stored a second time.
    EXPECT_EQ(storedHistory(), (std::vector<std::string>{"北京", "上海", "三亚"}));
}

TEST_F(SearchScreenTest, ScrollingTheRowsEmptiesTheTextButKeepsTheRows) {
    std::vector<std::string> many;
    for (int i = 1; i <= 20; ++i) many.push_back("上海" + std::to_string(i));
    storeHistory(many);
    startSearching();
    typeText("s");
    const int shown = table()->numberOfRowsInSection(0);
    // All 20 entries match "s" through the pinyin of "上海", and the clearing row makes 21.
    EXPECT_EQ(shown, 21);
    // The negative distance drags the other way from a refresh pull, so the table scrolls towards
    // its later rows.
    ui::pull(table(), -200);
    settle();
    EXPECT_EQ(search()->searchBar->text(), "");
    EXPECT_FALSE(search()->searchBar->searchField()->isFirstResponder());
    // Emptying the bar by scrolling does not bring back the unfiltered history; a reload would
    // take the rows away from under the finger.
    EXPECT_EQ(table()->numberOfRowsInSection(0), shown);
    EXPECT_TRUE(search()->isSearchState);
}

// Uses the plain platform fixture because only static functions of the search screen are called.
class SearchBackgroundTest : public PlatformTest {};

TEST_F(SearchBackgroundTest, EachScreenHasItsPictureInTheBundle) {
    struct Case {
        double width, height, scale;
        const char* picture;
    };
    // Size alone does not decide: 320 by 480 has its own picture at scale 2, but at scale 1 it
    // gets the one used for 320 by 568.
    const Case cases[] = {{320, 480, 2, "bg-iphone4-640x960.jpg"},
                          {320, 480, 1, "bg-iphone5-640x1136.jpg"},
                          {320, 568, 2, "bg-iphone5-640x1136.jpg"},
                          {375, 667, 2, "bg-iphone6-750x1334.jpg"},
                          {414, 736, 3, "bg-plus-1080x1920.jpg"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        sys::DeviceFacts facts;
        facts.screenWidth = c.width;
        facts.screenHeight = c.height;
        facts.scale = c.scale;
        // The picture is chosen from the current device facts, so they have to be set before the
        // name or an image is asked for.
        sys::Device::setFacts(facts);
        EXPECT_EQ(RVSearchVC::backgroundImageName(), c.picture);
        const auto plain = RVSearchVC::getStateImage(false);
        ASSERT_NE(plain, nullptr);
        const auto blurred = RVSearchVC::getStateImage(true);
        ASSERT_NE(blurred, nullptr);
        // The blurred picture has to be as wide in pixels as the plain one it takes turns with.
        EXPECT_EQ(blurred->pixelWidth(), plain->pixelWidth());
    }
}

}  // namespace
}  // namespace ravo::test
