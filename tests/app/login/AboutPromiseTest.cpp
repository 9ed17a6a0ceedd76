// The about page's links and the promise page's picture.
#include <string>
#include <vector>

#include "LoginTest.h"
#include "account/RVAboutRavoVC.h"
#include "account/RVPromistVC.h"
#include "foundation/Settings.h"
#include "gfx/Image.h"
#include "kit/AlertView.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/URLOpener.h"
#include "support/UiDriver.h"
#include "sys/Device.h"

namespace ravo::test {
namespace {

// Checks what the about page opens and what picture the promise page picks, by building the real
// controllers and reading back what they recorded. Settings and device facts are process-wide, so
// a test installs them before it builds the controller that depends on them. Links end up in the
// shared URL opener, and opened() turns them into plain addresses for comparison. The hotline and
// picture tests walk case tables and build a new controller for each case.
class AboutPromiseTest : public LoginTest {
protected:
    std::vector<std::string> opened() const {
        std::vector<std::string> addresses;
        for (const auto& url : kit::URLOpener::shared().openedURLs()) addresses.push_back(url.absoluteString());
        return addresses;
    }

    // Starts from the current facts, so the fields not named here keep their values when the whole
    // set is put back.
    void setDevice(double width, double height, double scale, const std::string& model) {
        auto facts = sys::Device::facts();
        facts.screenWidth = width;
        facts.screenHeight = height;
        facts.scale = scale;
        facts.model = model;
        sys::Device::setFacts(facts);
    }
};

TEST_F(AboutPromiseTest, TheAboutPageShowsTheVersionAndOpensTheSiteAndTheWeiboPage) {
    Settings settings = Settings::current();
    // The address has to be installed before the page is built and tapped. The local copy also
    // supplies the expected site address, mainWebBase, below.
    settings.weiboPageUrl = "http://weibo.example/ravo";
    Settings::install(settings);
    auto about = std::make_shared<RVAboutRavoVC>();
    push(about);
    EXPECT_EQ(about->title(), "关于Ravo");
    EXPECT_EQ(about->versionLabel->text(), "Navomar 版本：5.3.0");

    ASSERT_TRUE(ui::tapText("官方网站"));
    ASSERT_TRUE(ui::tapText("新浪微博"));
    EXPECT_EQ(opened(), (std::vector<std::string>{settings.mainWebBase, "http://weibo.example/ravo"}));
}

TEST_F(AboutPromiseTest, TheHotlineDialsTheDigitsOnAPhoneAndExplainsElsewhere) {
    struct Case {
        const char* model;
        std::vector<std::string> dialled;
        std::vector<std::string> alerts;
    };
    const std::vector<Case> cases = {
        {"iPhone", {"tel://4000000000"}, {}},
        {"iPad", {}, {"客服电话为: 400-000-0000|本设备不支持电话功能"}},
        {"iPod touch", {}, {"客服电话为: 400-000-0000|本设备不支持电话功能"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        // The opener outlives a case. Without the reset, the tel link from the iPhone case would
        // still be listed for the iPad, which expects none.
        kit::URLOpener::shared().reset();
        setDevice(375, 667, 2, c.model);
        auto about = std::make_shared<RVAboutRavoVC>();
        push(about);
        ASSERT_TRUE(ui::tapText("客服电话"));
        settleAll();
        ASSERT_TRUE(ui::tapText("拨打电话（400-000-0000）"));
        settleAll();
        EXPECT_EQ(opened(), c.dialled);
        EXPECT_EQ(alertTexts(), c.alerts);
        // On the iPhone there is no alert, so this loop has nothing to check there.
        for (const auto& alert : ui::alerts()) EXPECT_EQ(alert->buttonTitleAtIndex(0), "我知道了");
        dismissAlerts();
    }
}

TEST_F(AboutPromiseTest, OnlyA640By960PixelScreenGetsTheSmallPromisePicture) {
    struct Case {
        double width, height, scale;
        const char* picture;
    };
    // Points times scale decide: 320x480 at 2 and 640x960 at 1 both come to 640x960 pixels and get
    // the small picture. 320x480 at 1 has the same points as the first case but half the pixels,
    // so it gets the other one.
    const std::vector<Case> cases = {
        {320, 480, 2, "bg_Promist@2x.png"},     {320, 568, 2, "bg_promist_568@2x.png"},
        {375, 667, 2, "bg_promist_568@2x.png"}, {414, 736, 3, "bg_promist_568@2x.png"},
        {320, 480, 1, "bg_promist_568@2x.png"}, {640, 960, 1, "bg_Promist@2x.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "@" + std::to_string(c.scale));
        setDevice(c.width, c.height, c.scale, "iPhone");
        auto promise = std::make_shared<RVPromistVC>();
        // Loads the view without pushing the controller, so that the image view exists when it is
        // read below.
        promise->loadViewIfNeeded();
        EXPECT_EQ(promise->title(), "Ravo承诺");
        auto image = promise->promistImageView.lock()->image();
        ASSERT_TRUE(image);
        EXPECT_EQ(image->resourceName(), c.picture);
    }
}

}  // namespace
}  // namespace ravo::test
