/*
 * Puts up alerts, action sheets and toasts, answers them through the UI driver and checks what the
 * delegate hears and what stays on screen. One Clicks object per test serves as delegate for
 * alerts and sheets alike and records the button indexes. Those indexes follow from which buttons
 * exist, so the tests vary the titles. Toasts have no delegate; they come and go by the test
 * clock, which advance() moves.
 */
#include <memory>
#include <string>
#include <vector>

#include "kit/ActionSheet.h"
#include "kit/ActionSheetDelegate.h"
#include "kit/AlertView.h"
#include "kit/AlertViewDelegate.h"
#include "kit/Application.h"
#include "kit/Button.h"
#include "kit/Keyboard.h"
#include "kit/TextField.h"
#include "kit/Toast.h"
#include "kit/Window.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"

namespace {

using kit::AlertView;
namespace ui = ravo::test::ui;

// Both interfaces name their callback clickedButtonAtIndex, and the first parameter's type tells
// the two overrides apart. Alert clicks keep the tag as well, since several alerts can be up
// together and the index alone would not say which one was answered.
class Clicks : public kit::AlertViewDelegate, public kit::ActionSheetDelegate {
public:
    std::vector<std::pair<long, int>> alertClicks;
    std::vector<int> sheetClicks;
    void clickedButtonAtIndex(AlertView& alert, int index) override {
        alertClicks.emplace_back(alert.tag(), index);
    }
    void clickedButtonAtIndex(kit::ActionSheet&, int index) override { sheetClicks.push_back(index); }
};

class AlertToastTest : public ravo::test::UiTest {
protected:
    // Held by the fixture, so the recorder lives through the test however a view keeps its
    // delegate.
    std::shared_ptr<Clicks> clicks = std::make_shared<Clicks>();
};

TEST_F(AlertToastTest, AlertsShowAtWindowLevelWithNoScreenAndAnswerByButtonIndex) {
    auto first =
        std::make_shared<AlertView>("温馨提示", "当前暂无网络", clicks, "确定", std::vector<std::string>{});
    first->setTag(100);
    first->show();  // no app window at all
    auto second =
        std::make_shared<AlertView>("", "支付成功", clicks, "取消", std::vector<std::string>{"查看订单"});
    second->setTag(101);
    second->show();
    EXPECT_TRUE(logs().contains(sys::LogStream::System, "当前暂无网络"));
    // Listed in the order shown: tag 100 first, then 101.
    auto up = ui::alerts();
    ASSERT_EQ(up.size(), 2u);
    EXPECT_EQ(up[0]->tag(), 100);
    EXPECT_EQ(up[1]->message(), "支付成功");
    EXPECT_EQ(second->cancelButtonIndex(), 0);
    EXPECT_EQ(second->firstOtherButtonIndex(), 1);

    // The later alert is answered first. Its cancel button is 0, so 查看订单 reports index 1.
    EXPECT_TRUE(ui::tapAlertButton(second, "查看订单"));
    EXPECT_EQ(clicks->alertClicks, (std::vector<std::pair<long, int>>{{101, 1}}));
    EXPECT_FALSE(second->isVisible());
    // The earlier alert is still up and can be answered; its single button is the cancel button,
    // index 0.
    EXPECT_TRUE(ui::tapAlertButton(first, "确定"));
    EXPECT_EQ(clicks->alertClicks.back(), (std::pair<long, int>{100, 0}));
    EXPECT_TRUE(ui::alerts().empty());
    EXPECT_TRUE(kit::Application::shared().windows().empty());  // the overlay went away too
}

TEST_F(AlertToastTest, AnAlertCoversTheAppAndWithoutCancelTheFirstOtherButtonIsZero) {
    // The button fills the window, so a tap at (10, 10) reaches it unless something lies above.
    auto button = std::make_shared<kit::Button>(kit::Rect(0, 0, 375, 667));
    int pressed = 0;
    button->addTarget(kit::ControlEvent::TouchUpInside, [&] { ++pressed; });
    window()->addSubview(button);
    // An empty cancel title makes no button, so the others count from 0: 好 is 0 and 重试 is 1.
    auto alert =
        std::make_shared<AlertView>("3次验证错误", "", clicks, "", std::vector<std::string>{"好", "重试"});
    alert->show();
    ui::tapAt({10, 10});
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(alert->firstOtherButtonIndex(), 0);
    ui::tapAlertButton(alert, "重试");
    EXPECT_EQ(clicks->alertClicks.back().second, 1);
    // The same tap now gets through, which shows that the alert had stopped the first one.
    ui::tapAt({10, 10});
    EXPECT_EQ(pressed, 1);
}

TEST_F(AlertToastTest, TextInputAlertsFocusTheirFieldWithItsKeyboardAndText) {
    auto alert =
        std::make_shared<AlertView>("输入验证码", "", clicks, "取消", std::vector<std::string>{"确定"});
    // This style gives the alert its field, which exists before show() and can be set up in
    // advance.
    alert->setAlertViewStyle(kit::AlertViewStyle::PlainTextInput);
    auto field = alert->textFieldAtIndex(0);
    ASSERT_NE(field, nullptr);
    field->setKeyboardType(kit::KeyboardType::NumberPad);
    field->setText("12");
    alert->show();
    EXPECT_TRUE(field->isFirstResponder());
    // Typing goes to the focused field and adds to the preset text: "12" becomes "1234".
    ui::type("34");
    EXPECT_EQ(alert->textFieldAtIndex(0)->text(), "1234");
    ui::tapAlertButton(alert, "确定");
    EXPECT_FALSE(kit::Keyboard::isVisible());
}

TEST_F(AlertToastTest, ActionSheetsPutTheDestructiveButtonFirstAndCancelLast) {
    auto sheet =
        std::make_shared<kit::ActionSheet>("", clicks, "取消", "删除照片", std::vector<std::string>{});
    sheet->setActionSheetStyle(kit::ActionSheetStyle::BlackTranslucent);
    sheet->showInView(window());
    // With no other buttons, the destructive one takes 0 and cancel follows at 1.
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet->cancelButtonIndex(), 1);
    EXPECT_TRUE(ui::tapText("删除照片"));
    EXPECT_EQ(clicks->sheetClicks, std::vector<int>{0});
    EXPECT_FALSE(sheet->isVisible());
}

// An error stays two seconds, long enough to read; a success may be asked to go sooner.
TEST_F(AlertToastTest, ToastsShowOnAnyViewOrTheKeyWindowAndGoAfterTheirDuration) {
    // Creates the app window, which the toast without a view needs as its key window.
    window();
    auto offscreen = std::make_shared<kit::View>(kit::Rect(0, 0, 375, 667));
    // The first toast starts at 0 and the second at 0.3 seconds. At 0.7 the short one has gone. At
    // 2.2 the second has been up for 1.9 seconds and still shows; at 2.3 its two seconds are over.
    kit::Toast::show("登录成功", offscreen, kit::Toast::kShortDuration);
    advance(0.3);
    kit::Toast::show("网络错误", nullptr);
    EXPECT_EQ(ui::toastTexts(), (std::vector<std::string>{"登录成功", "网络错误"}));
    EXPECT_EQ(offscreen->subviews().size(), 1u);
    EXPECT_NE(ui::findShownLabel("网络错误"), nullptr);  // on the key window
    advance(0.4);
    EXPECT_EQ(ui::toastTexts(), std::vector<std::string>{"网络错误"});
    EXPECT_TRUE(offscreen->subviews().empty());
    advance(1.5);
    EXPECT_EQ(ui::toastTexts(), std::vector<std::string>{"网络错误"});
    advance(0.1);
    EXPECT_TRUE(ui::toastTexts().empty());
    EXPECT_EQ(ui::findShownLabel("网络错误"), nullptr);
}

}  // namespace
