/*
 * Opens the call sheet in a test window, taps its entries and checks which URLs were opened and
 * which alerts appeared. The fixture installs a known hotline, clears the URL opener and shows an
 * empty screen, and each test then brings up the sheet through showSheet. Settings, device facts
 * and the opener are shared, so they are set before the sheet is used.
 */
#include <memory>
#include <string>
#include <vector>

#include "foundation/Settings.h"
#include "kit/AlertView.h"
#include "kit/URLOpener.h"
#include "kit/ViewController.h"
#include "parts/CallAction.h"
#include "support/UiDriver.h"
#include "support/UiTest.h"
#include "sys/Device.h"

namespace ravo {
namespace {

namespace ui = test::ui;

class CallActionTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto settings = Settings::current();
        settings.hotline = "400-820-6222";
        Settings::install(settings);
        kit::URLOpener::shared().reset();
        show(std::make_shared<kit::ViewController>());
    }

    void setModel(const std::string& model) {
        auto facts = sys::Device::facts();
        facts.model = model;
        sys::Device::setFacts(facts);
    }

    void showSheet() {
        showCallSheet();
        // Lets the sheet finish appearing before a test looks for its entries.
        advance(0.3);
        settle();
    }
};

TEST_F(CallActionTest, TheEntryDialsTheDigitsOnAPhoneAndShowsTheNumberElsewhere) {
    struct Case {
        std::string model;
        bool dials;
    };
    for (const Case& c : std::vector<Case>{{"iPhone", true}, {"iPad", false}, {"iPod touch", false}}) {
        setModel(c.model);
        // Without this, the URL opened in the iPhone round would still be listed and the iPad
        // round would fail.
        kit::URLOpener::shared().reset();
        showSheet();
        ASSERT_TRUE(ui::tapText("拨打电话（400-820-6222）")) << c.model;
        advance(0.3);
        settle();
        const auto& opened = kit::URLOpener::shared().openedURLs();
        const auto alerts = ui::alerts();
        if (c.dials) {
            ASSERT_EQ(opened.size(), 1u);
            // The URL drops the hyphens of "400-820-6222", while the sheet entry and the alert
            // title keep them.
            EXPECT_EQ(opened[0].absoluteString(), "tel://4008206222");
            EXPECT_TRUE(alerts.empty());
        } else {
            EXPECT_TRUE(opened.empty()) << c.model;
            ASSERT_EQ(alerts.size(), 1u) << c.model;
            EXPECT_EQ(alerts[0]->title(), "客服电话为: 400-820-6222");
            EXPECT_EQ(alerts[0]->message(), "本设备不支持电话功能");
            EXPECT_EQ(alerts[0]->numberOfButtons(), 1);
            EXPECT_EQ(alerts[0]->buttonTitleAtIndex(0), "我知道了");
            // Closes the alert, so that the iPod touch round finds one alert and not two.
            ui::tapAlertButton(alerts[0], "我知道了");
        }
    }
}

TEST_F(CallActionTest, CancellingTheSheetDoesNothing) {
    showSheet();
    ASSERT_TRUE(ui::tapText("取消"));
    advance(0.3);
    settle();
    EXPECT_TRUE(kit::URLOpener::shared().openedURLs().empty());
    EXPECT_TRUE(ui::alerts().empty());
    EXPECT_FALSE(ui::findShownLabel("拨打电话（400-820-6222）"));
}

}  // namespace
}  // namespace ravo
