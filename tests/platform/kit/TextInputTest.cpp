/*
 * Drives text fields, text views and search bars through simulated taps and key presses, and
 * checks both the resulting text and the order in which delegates are called. Each delegate class
 * here answers the control's questions and logs the calls as short strings, so that a test can
 * compare a whole sequence at once. Tests on the shared fixture get fields that are already in the
 * window and wired to one common delegate. The log keeps growing during a test, so a test that
 * cares only about a later step clears it first. The last test checks how a screen moves when the
 * keyboard would cover its field.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "gfx/TextLayout.h"
#include "kit/Button.h"
#include "kit/ImageView.h"
#include "kit/Keyboard.h"
#include "kit/KeyboardManager.h"
#include "kit/PlaceholderTextView.h"
#include "kit/SearchBar.h"
#include "kit/SearchBarDelegate.h"
#include "kit/TextField.h"
#include "kit/TextFieldDelegate.h"
#include "kit/TextView.h"
#include "kit/TextViewDelegate.h"
#include "kit/ViewController.h"
#include "kit/Window.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"
#include "sys/Device.h"

namespace {

using kit::Rect;
using Events = std::vector<std::string>;
namespace ui = ravo::test::ui;

// Answers from flags and logs the questions in call order. Text changes go into a list of their
// own, so typing does not disturb the comparisons of begin, end and return events.
class FieldDelegate : public kit::TextFieldDelegate {
public:
    Events events;
    // Read at the moment of each question, so a test can flip one while the field is being edited.
    bool allowBegin = true, allowEnd = true, allowChange = true;
    // The range to be replaced, before the change is made, with its replacement. An insertion has
    // length 0; a deletion has the length of what goes away.
    std::vector<std::pair<gfx::Range, std::string>> changes;
    bool textFieldShouldBeginEditing(kit::TextField&) override {
        events.push_back("shouldBegin");
        return allowBegin;
    }
    void textFieldDidBeginEditing(kit::TextField&) override { events.push_back("didBegin"); }
    bool textFieldShouldEndEditing(kit::TextField&) override {
        events.push_back("shouldEnd");
        return allowEnd;
    }
    void textFieldDidEndEditing(kit::TextField&) override { events.push_back("didEnd"); }
    bool shouldChangeCharactersInRange(kit::TextField&, gfx::Range range, const std::string& text) override {
        changes.emplace_back(range, text);
        return allowChange;
    }
    bool textFieldShouldReturn(kit::TextField&) override {
        events.push_back("shouldReturn");
        return true;
    }
};

class TextInputTest : public ravo::test::UiTest {
protected:
    // Puts a new field into the window with the fixture's delegate. Two fields made in one test
    // share that delegate, so their events land in the same log and their answers come from the
    // same flags.
    std::shared_ptr<kit::TextField> field(const Rect& frame = Rect(20, 100, 300, 40)) {
        auto f = std::make_shared<kit::TextField>(frame);
        f->setDelegate(delegate);
        window()->addSubview(f);
        return f;
    }
    // The framework builds a new fixture for each test, so every test starts with an empty log and
    // permissive flags. The fixture's own reference keeps the delegate alive for the whole test
    // body.
    std::shared_ptr<FieldDelegate> delegate = std::make_shared<FieldDelegate>();
};

TEST_F(TextInputTest, ATapStartsEditingAndTypingIsOfferedCharacterByCharacter) {
    auto f = field();
    EXPECT_FALSE(kit::Keyboard::isVisible());
    EXPECT_TRUE(ui::tap(f));
    EXPECT_EQ(delegate->events, (Events{"shouldBegin", "didBegin"}));
    EXPECT_TRUE(f->isFirstResponder());
    EXPECT_TRUE(kit::Keyboard::isVisible());

    ui::type("a中😀");
    EXPECT_EQ(f->text(), "a中😀");
    ASSERT_EQ(delegate->changes.size(), 3u);
    // The first two characters take one unit each, so the third is offered at 2. The emoji itself
    // takes two units, which is why the paste below is offered at 4, not at 3.
    EXPECT_EQ(delegate->changes[2].first, (gfx::Range{2, 0}));  // UTF-16 units
    kit::Keyboard::paste("13800138000");
    EXPECT_EQ(delegate->changes.back().second, "13800138000");  // a paste arrives whole
    EXPECT_EQ(delegate->changes.back().first, (gfx::Range{4, 0}));
    // Also drops the pasted digits, so that the emoji is the last character again and the next
    // delete must remove it whole.
    f->setText("a中😀");  // setting the text reaches no delegate
    std::size_t offered = delegate->changes.size();
    kit::Keyboard::deleteBackward();
    EXPECT_EQ(delegate->changes.size(), offered + 1);
    EXPECT_EQ(delegate->changes.back().first, (gfx::Range{2, 2}));  // the emoji, two units
    EXPECT_EQ(f->text(), "a中");

    // A refused change must leave the text as it was, although the delegate was asked.
    delegate->allowChange = false;
    ui::type("x");
    EXPECT_EQ(f->text(), "a中");
}

// The keyboard shows the keys of the field's keyboard type (the letters again after the digits
// page), and its keys type what they show.
TEST_F(TextInputTest, TheKeyboardShowsTheKeysOfTheFieldsType) {
    const std::string letters = "q w e r t y u i o p a s d f g h j k l z x c v b n m ⇧ ⌫ 123 空格  ";
    const std::string digits = "1 2 3 4 5 6 7 8 9 0 - / : ; ( ) $ & @ \" . , ? ! ' ⌫ ABC 空格  ";
    const std::string phone = "1 2 3 + 4 5 6 7 8 9 * 0 # ⌫ ";
    // The order matters: the digits page comes first, so that the following case shows the letters
    // returning after it. The same field serves every case, so a page left over from the case
    // before would be caught.
    const std::pair<kit::KeyboardType, std::string> cases[] = {
        {kit::KeyboardType::NumbersAndPunctuation, digits},
        {kit::KeyboardType::Default, letters},
        {kit::KeyboardType::ASCIICapable, letters},
        {kit::KeyboardType::URL, letters},
        {kit::KeyboardType::EmailAddress, letters},
        {kit::KeyboardType::NumberPad, "1 2 3 4 5 6 7 8 9 0 ⌫ "},
        {kit::KeyboardType::DecimalPad, "1 2 3 4 5 6 7 8 9 . 0 ⌫ "},
        {kit::KeyboardType::PhonePad, phone},
        {kit::KeyboardType::NamePhonePad, phone},
    };
    auto f = field();
    for (const auto& [type, shown] : cases) {
        f->setText("");
        f->setKeyboardType(type);
        ASSERT_TRUE(ui::tap(f));
        EXPECT_EQ(ui::keyboardKeys(), shown) << static_cast<int>(type);
        // One byte is a whole character here, because the first key in each list is an ASCII
        // letter or digit.
        const std::string first = shown.substr(0, 1);
        // Type, delete, type again: exactly one character must remain. Had the delete key done
        // nothing, the field would hold "qq" rather than "q".
        for (const std::string& key : {first, std::string("⌫"), first}) EXPECT_TRUE(ui::pressKey(key)) << key;
        EXPECT_EQ(f->text(), first) << static_cast<int>(type);
        // Ends editing so that the next case changes the keyboard type on an unfocused field and
        // opens the keyboard afresh with its tap.
        f->resignFirstResponder();
    }
}

TEST_F(TextInputTest, EndingEditingByCodeCallsDidEndBeforeItReturns) {
    auto f = field();
    ASSERT_TRUE(f->becomeFirstResponder());
    // Drops the two events from beginning, so the log below holds only what ending produces.
    delegate->events.clear();
    delegate->allowEnd = false;
    EXPECT_FALSE(f->resignFirstResponder());
    EXPECT_TRUE(f->isFirstResponder());
    EXPECT_TRUE(window()->endEditing(true));  // forced: not asked
    // The two entries come from different calls: the refused resign asked and got no further, then
    // the forced end reported without asking. A second "shouldEnd" would mean that the forced end
    // had asked as well.
    EXPECT_EQ(delegate->events, (Events{"shouldEnd", "didEnd"}));
    EXPECT_FALSE(kit::Keyboard::isVisible());

    delegate->allowEnd = true;
    f->becomeFirstResponder();
    delegate->events.clear();
    EXPECT_TRUE(f->resignFirstResponder());
    // With permission given, a single call produces both entries, and they are in the log as soon
    // as it returns.
    EXPECT_EQ(delegate->events, (Events{"shouldEnd", "didEnd"}));
}

TEST_F(TextInputTest, FieldsThatMayNotBeginOrAreOutsideAWindowStayUnfocused) {
    delegate->allowBegin = false;
    auto refused = field();
    EXPECT_FALSE(refused->becomeFirstResponder());
    // Has neither a window nor a delegate, so the refusing flag cannot be what keeps this one
    // unfocused.
    auto loose = std::make_shared<kit::TextField>();
    EXPECT_FALSE(loose->becomeFirstResponder());
    auto disabled = field();
    disabled->setEnabled(false);
    EXPECT_FALSE(disabled->becomeFirstResponder());
}

TEST_F(TextInputTest, ReturnAsksTheDelegateAndEndsEditingWhenSomethingListens) {
    auto f = field();
    f->setReturnKeyType(kit::ReturnKeyType::Next);
    f->becomeFirstResponder();
    EXPECT_TRUE(ui::pressReturn());
    // The delegate agreed to the return, yet that alone does not end editing: nothing listens for
    // the exit event yet.
    EXPECT_TRUE(f->isFirstResponder());
    // An empty handler is enough. What counts is that a target is registered for the event, not
    // what it does.
    f->addTarget(kit::ControlEvent::EditingDidEndOnExit, [] {});
    ui::pressReturn();
    EXPECT_FALSE(f->isFirstResponder());
    // The delegate is asked on both presses, whether or not editing then ends. Counting is needed
    // because the log also holds the begin and end events.
    EXPECT_EQ(std::count(delegate->events.begin(), delegate->events.end(), "shouldReturn"), 2);
}

TEST_F(TextInputTest, SideViewsShowAlwaysAndKeepTheTextClear) {
    auto f = field();
    f->setLeftView(std::make_shared<kit::View>(Rect(0, 0, 8, 40)));
    f->setLeftViewMode(kit::TextFieldViewMode::Always);
    f->setRightView(std::make_shared<kit::View>(Rect(0, 0, 8, 40)));
    f->setRightViewMode(kit::TextFieldViewMode::Always);
    settle();
    EXPECT_EQ(f->leftView()->superview(), f);
    // The text starts after the 8 points of the left view and stops before the 8 of the right one:
    // 300 - 8 - 8 = 284.
    EXPECT_EQ(f->textRectForBounds(Rect(0, 0, 300, 40)), Rect(8, 0, 284, 40));
    f->setRightViewMode(kit::TextFieldViewMode::WhileEditing);
    settle();
    // The field is not being edited, so in this mode the right view is taken out of the tree and
    // not merely hidden.
    EXPECT_EQ(f->rightView()->superview(), nullptr);
}

TEST_F(TextInputTest, ThePlaceholderHookDrawsOnlyWhileTheTextIsEmpty) {
    // Counts the calls to both drawing hooks and passes them on, so the field still draws as
    // usual.
    struct Field : kit::TextField {
        using TextField::TextField;
        int placeholders = 0, texts = 0;
        void drawPlaceholderInRect(const Rect& r) override {
            ++placeholders;
            TextField::drawPlaceholderInRect(r);
        }
        void drawTextInRect(const Rect& r) override {
            ++texts;
            TextField::drawTextInRect(r);
        }
    };
    auto f = std::make_shared<Field>(Rect(0, 0, 200, 30));
    f->setPlaceholder("手机号");
    window()->addSubview(f);
    settle();
    EXPECT_EQ(f->placeholders, 1);
    f->setText("138");
    settle();
    // Exactly one in total, which also shows that the text hook did not run in the earlier pass,
    // when the field was empty.
    EXPECT_EQ(f->texts, 1);
    EXPECT_EQ(f->placeholders, 1);
}

TEST_F(TextInputTest, AFieldWithInteractionOffLetsTheTapReachTheRowUnderIt) {
    auto row = std::make_shared<kit::Button>(Rect(0, 200, 375, 44));
    int taps = 0;
    row->addTarget(kit::ControlEvent::TouchUpInside, [&] { ++taps; });
    // The frame is in the row's coordinates. In the window the field covers (100, 200) to (300,
    // 244), wholly inside the row, so a touch that the field declines still has the row beneath
    // it.
    auto f = std::make_shared<kit::TextField>(Rect(100, 0, 200, 44));
    f->setUserInteractionEnabled(false);
    row->addSubview(f);
    window()->addSubview(row);
    ui::tap(f);
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(f->isFirstResponder());
}

// Logs begin, end and each changed text, and treats the return key as the end of editing.
// Resigning happens inside the change question, so the view must cope with losing focus before it
// has its answer.
class ViewDelegate : public kit::TextViewDelegate {
public:
    Events events;
    bool textViewShouldBeginEditing(kit::TextView&) override { return true; }
    void textViewDidBeginEditing(kit::TextView&) override { events.push_back("didBegin"); }
    void textViewDidEndEditing(kit::TextView&) override { events.push_back("didEnd"); }
    bool shouldChangeTextInRange(kit::TextView& view, gfx::Range, const std::string& text) override {
        // Matches only a replacement that is a lone line break. Longer text that contains one is
        // accepted like any other.
        if (text == "\n") {
            view.resignFirstResponder();  // return means Done
            return false;
        }
        return true;
    }
    void textViewDidChange(kit::TextView& view) override { events.push_back("changed:" + view.text()); }
};

TEST_F(TextInputTest, TextViewsMeasureTheirContentAndOfferEveryChange) {
    auto view = std::make_shared<kit::PlaceholderTextView>(Rect(10, 100, 200, 55));
    view->setFont(gfx::Font::systemFont(14));
    view->setPlaceholder("请您分享一下您对该产品的看法");
    auto d = std::make_shared<ViewDelegate>();
    view->setDelegate(d);
    window()->addSubview(view);
    std::string text = "第一行的文字比较长，一定会换到第二行去显示。";
    view->setText(text);
    gfx::TextStyle style;
    style.font = gfx::Font::systemFont(14);
    style.numberOfLines = 0;
    // The view's text wraps 10 points narrower than its frame and its content is 16 points taller
    // than the text. The expected height is measured with the same font and no line limit.
    double measured = gfx::TextLayout::measure(text, style, {200 - 10, 0}).height + 16;
    EXPECT_DOUBLE_EQ(view->contentSize().height, measured);
    view->sizeToFit();
    // Fitting keeps the width of 200 and changes only the height, rounded up to a whole point.
    EXPECT_EQ(view->bounds().size, (kit::Size{200, std::ceil(measured)}));

    view->setText("");
    ASSERT_TRUE(view->becomeFirstResponder());
    ui::type("好");
    ui::type("\n");
    // The log starts with "didBegin", so neither call to setText was reported as a change. The
    // line break leaves no "changed" entry because the delegate refused it.
    EXPECT_EQ(d->events, (Events{"didBegin", "changed:好", "didEnd"}));
    EXPECT_EQ(view->text(), "好");

    view->setEditable(false);
    EXPECT_FALSE(view->becomeFirstResponder());
}

// Logs each call with the text it carries, so one comparison covers both the order of the calls
// and their contents.
class BarDelegate : public kit::SearchBarDelegate {
public:
    Events events;
    void searchBarTextDidBeginEditing(kit::SearchBar&) override { events.push_back("begin"); }
    void textDidChange(kit::SearchBar&, const std::string& text) override {
        events.push_back("text:" + text);
    }
    void searchBarSearchButtonClicked(kit::SearchBar& bar) override {
        events.push_back("search:" + bar.text());
    }
    void searchBarCancelButtonClicked(kit::SearchBar&) override { events.push_back("cancel"); }
};

TEST_F(TextInputTest, SearchBarsKeepTheSearchKeyOffWhileEmptyAndReportTextSearchAndCancel) {
    auto bar = std::make_shared<kit::SearchBar>(Rect(0, 20, 375, 44));
    auto d = std::make_shared<BarDelegate>();
    bar->setDelegate(d);
    bar->setPlaceholder("搜索");
    window()->addSubview(bar);
    ASSERT_TRUE(bar->becomeFirstResponder());
    EXPECT_FALSE(kit::Keyboard::isReturnKeyEnabled());
    // With no text the key is off, so the press fails and no "search:" entry appears in the log
    // below.
    EXPECT_FALSE(ui::pressReturn());
    ui::type("邮轮");
    EXPECT_TRUE(ui::pressReturn());
    // Each typed character reports the full text so far, not just the character added.
    EXPECT_EQ(d->events, (Events{"begin", "text:邮", "text:邮轮", "search:邮轮"}));

    bar->setShowsCancelButton(true, true);
    settle();
    EXPECT_EQ(bar->cancelButton()->currentTitle(), "取消");
    EXPECT_TRUE(ui::tap(bar->cancelButton()));
    EXPECT_EQ(d->events.back(), "cancel");
    bar->resignFirstResponder();
    EXPECT_FALSE(bar->searchField()->isFirstResponder());
}

TEST_F(TextInputTest, SearchBarSubviewsAreReachableAsOnThePlatform) {
    for (const char* version : {"7.0", "6.1"}) {
        auto facts = sys::Device::facts();
        facts.systemVersion = version;
        // Set before the bar is created, so that the bar is built under the version being checked.
        sys::Device::setFacts(facts);
        auto bar = std::make_shared<kit::SearchBar>(Rect(0, 0, 320, 44));
        // Under 7.0 the parts sit one level deeper, inside the bar's first subview; under 6.1 they
        // are direct children. In both, the image view comes first and the field second.
        kit::View* container = std::string(version) == "7.0" ? bar->subviews().front().get() : bar.get();
        ASSERT_GE(container->subviews().size(), 2u);
        EXPECT_TRUE(kit::isKindOf<kit::ImageView>(container->subviews()[0].get())) << version;
        EXPECT_EQ(container->subviews()[1], bar->searchField()) << version;
    }
}

TEST_F(TextInputTest, TheKeyboardManagerLiftsACoveredFieldsScreenAndCanBeSwitchedOff) {
    auto screen = std::make_shared<kit::ViewController>();
    show(screen);
    auto f = std::make_shared<kit::TextField>(Rect(20, 560, 300, 40));
    screen->view()->addSubview(f);
    f->becomeFirstResponder();
    // The top edge of the keyboard plus its toolbar on a screen 667 points high.
    double keyboardTop = 667 - kit::Keyboard::kHeight - kit::KeyboardManager::kToolbarHeight;
    // The field ends at 560 + 40 = 600 and keeps a gap of 10 above the toolbar. If the toolbar
    // began at 400, the view would move to 400 - 610 = -210.
    EXPECT_DOUBLE_EQ(screen->view()->frame().y(), keyboardTop - (600 + 10));
    f->resignFirstResponder();
    EXPECT_EQ(screen->view()->frame().y(), 0);

    kit::KeyboardManager::shared().setEnabled(false);
    f->becomeFirstResponder();
    // The same field is just as covered as before, so an unmoved view shows that the switch took
    // effect.
    EXPECT_EQ(screen->view()->frame().y(), 0);
}

}  // namespace
