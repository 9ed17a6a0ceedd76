/*
 * Registers nibs and storyboard scenes as C++ builder functions or classes under a name, then
 * loads them by that name and checks the objects that come out. A builder makes the views and
 * wires outlets and actions itself; the kit then wakes the objects, and a screen takes its view
 * from the result. Screens load their view on first use, so the tests set properties before asking
 * for it. Nib registrations are shared by name, so each test that adds one removes it at its end.
 */
#include <memory>
#include <string>
#include <vector>

#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/Nib.h"
#include "kit/Storyboard.h"
#include "kit/TableView.h"
#include "kit/TableViewDataSource.h"
#include "kit/ViewController.h"
#include "support/UiTest.h"

namespace {

using kit::Rect;

class BuilderTest : public ravo::test::UiTest {};

// A screen whose view comes from the nib named after its class.
class ProfileVC : public kit::ViewController {
public:
    // Does not keep the label alive. The label lasts because the root view holds it as a subview,
    // which is why the test must still be able to lock this after loading.
    std::weak_ptr<kit::Label> nameLabel;      // weak outlet
    std::shared_ptr<kit::Button> saveButton;  // strong outlet
    int saves = 0;
    std::string setBeforeLoad;
    std::string seenInViewDidLoad;
    // Copies the value at load time, so the test can tell that a property set after construction
    // but before the first `view()` call is already there.
    void viewDidLoad() override { seenInViewDidLoad = setBeforeLoad; }
};

// A view that notes whether its outlet was wired when it woke.
class Card : public kit::View {
public:
    std::shared_ptr<kit::Label> title;
    bool wiredAtAwake = false;
    void awakeFromNib() override { wiredAtAwake = title != nullptr; }
};

TEST_F(BuilderTest, AScreenWithoutANibNameLoadsTheNibNamedAfterItsClassWithOutletsAndActions) {
    // The builder receives the screen being loaded as its owner. It uses the cast result directly,
    // so this nib must be loaded for a `ProfileVC`.
    kit::Nib::registerNib("ProfileVC", [](const std::shared_ptr<kit::Object>& owner) {
        auto vc = std::dynamic_pointer_cast<ProfileVC>(owner);
        auto root = std::make_shared<kit::View>(Rect(0, 0, 375, 667));
        auto label = std::make_shared<kit::Label>(Rect(10, 10, 100, 20));
        auto button = std::make_shared<kit::Button>(Rect(10, 40, 100, 44));
        root->addSubview(label);
        root->addSubview(button);
        vc->nameLabel = label;
        vc->saveButton = button;
        // The screen owns the button and the button owns this action. A strong capture would close
        // that circle and the screen would never be freed.
        button->addTarget(kit::ControlEvent::TouchUpInside, [weak = std::weak_ptr<ProfileVC>(vc)] {
            if (auto self = weak.lock()) ++self->saves;
        });
        auto spare = std::make_shared<kit::View>();
        // The root comes first, and the screen must take it as its view: the test looks for its
        // 375 by 667 bounds.
        return kit::Nib::Objects{root, spare};
    });
    auto vc = std::make_shared<ProfileVC>();
    vc->setBeforeLoad = "set early";
    EXPECT_FALSE(vc->isViewLoaded());
    // This first call to `view()` sets off the load: the builder runs, the outlets are filled and
    // `viewDidLoad` follows.
    auto view = vc->view();
    EXPECT_EQ(view->bounds().size, (kit::Size{375, 667}));
    EXPECT_EQ(vc->seenInViewDidLoad, "set early");
    ASSERT_NE(vc->nameLabel.lock(), nullptr);
    vc->saveButton->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    EXPECT_EQ(vc->saves, 1);
    kit::Nib::unregisterNib("ProfileVC");
}

TEST_F(BuilderTest, NibsReturnEveryTopLevelObjectAndWakeThemAfterWiring) {
    kit::Nib::registerNib("CardNib", [](const std::shared_ptr<kit::Object>&) {
        auto card = std::make_shared<Card>();
        card->title = std::make_shared<kit::Label>();
        card->addSubview(card->title);
        auto inner = std::make_shared<Card>();
        card->addSubview(inner);
        // The plain view is placed before the card on purpose of the lookup below:
        // `loadFirst<Card>` has to pass over it and pick by type, not by position.
        return kit::Nib::Objects{std::make_shared<kit::View>(), card};
    });
    auto objects = kit::Nib::loadNibNamed("CardNib");
    ASSERT_EQ(objects.size(), 2u);
    auto card = kit::Nib::loadFirst<Card>("CardNib");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->wiredAtAwake);
    // An unknown name gives an empty list and a log line, not a failure, so callers have to check
    // for emptiness.
    EXPECT_TRUE(kit::Nib::loadNibNamed("Missing").empty());
    EXPECT_TRUE(logs().contains(sys::LogStream::System, "no nib named Missing"));
    kit::Nib::unregisterNib("CardNib");
}

TEST_F(BuilderTest, StoryboardScenesAreMadeWithoutTheirViewsAndWokenUp) {
    struct HomeVC : kit::ViewController {
        bool awoke = false;
        void awakeFromNib() override { awoke = true; }
    };
    kit::Storyboard::registerScene<HomeVC>("RVHomeSB", "homeVC");
    auto board = kit::Storyboard::storyboardWithName("RVHomeSB");
    ASSERT_NE(board, nullptr);
    auto vc = std::dynamic_pointer_cast<HomeVC>(board->instantiateViewControllerWithIdentifier("homeVC"));
    ASSERT_NE(vc, nullptr);
    EXPECT_TRUE(vc->awoke);
    EXPECT_FALSE(vc->isViewLoaded());
    // No scene is marked as initial; the one registered scene is what the board hands out.
    EXPECT_NE(std::dynamic_pointer_cast<HomeVC>(board->instantiateInitialViewController()), nullptr);
    EXPECT_EQ(board->instantiateViewControllerWithIdentifier("nope"), nullptr);
    EXPECT_EQ(kit::Storyboard::storyboardWithName("NoSuchSB"), nullptr);
}

TEST_F(BuilderTest, ACellNibCarriesTheReuseIdentifierAndRegisteredPrototypesAlwaysDequeue) {
    kit::Nib::registerNib("HistoryCellNib", [](const std::shared_ptr<kit::Object>&) {
        auto cell = std::make_shared<kit::TableViewCell>(Rect(0, 0, 320, 90));
        return kit::Nib::Objects{cell};
    });
    auto table = std::make_shared<kit::TableView>(Rect(0, 0, 320, 480));
    table->registerNib("HistoryCellNib", "historyListCell");
    // No cell has been shown or recycled yet, so the table has to build one from the nib. The
    // builder sets no reuse identifier, so the one checked below comes from the registration.
    auto cell = table->dequeueReusableCellWithIdentifier("historyListCell");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->reuseIdentifier(), "historyListCell");
    EXPECT_EQ(cell->bounds().height(), 90);  // the nib's height until the table sizes it

    table->registerClass<kit::TableViewCell>("stProductIntroduceCell");
    EXPECT_NE(table->dequeueReusableCellWithIdentifier("stProductIntroduceCell"), nullptr);
    // For an identifier that was never registered, the short form returns null, while the form
    // that takes an index path still returns a cell.
    EXPECT_EQ(table->dequeueReusableCellWithIdentifier("unknown"), nullptr);
    EXPECT_NE(table->dequeueReusableCellWithIdentifier("unknown", {0, 0}), nullptr);
    kit::Nib::unregisterNib("HistoryCellNib");
}

}  // namespace
