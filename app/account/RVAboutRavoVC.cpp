/*
 * Shows the app's version and three link rows, and acts on a tapped row. The builder makes the
 * views from a table of tags and titles and hands the version label to the owning screen, which
 * fills it in viewDidLoad(). Each button carries its tag, and onclickAll() chooses the action by
 * that tag alone, so a new link needs both a table entry and a case there.
 */
#include "account/RVAboutRavoVC.h"

#include "account/AccountNibViews.h"
#include "foundation/ColorHelpers.h"
#include "foundation/EventHooks.h"
#include "foundation/Settings.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "kit/URLOpener.h"
#include "net/URL.h"
#include "parts/CallAction.h"
#include "sys/Bundle.h"

namespace ravo {

namespace {

struct Link {
    long tag;
    const char* title;
};
// The rows appear from top to bottom in this order.
const Link kLinks[] = {{RVAboutRavoVC::kWebSiteTag, "官方网站"},
                       {RVAboutRavoVC::kHotlineTag, "客服电话"},
                       {RVAboutRavoVC::kWeiboTag, "新浪微博"}};

// The interface file: the version under the app's name, then one row a link.
kit::Nib::Objects build(const std::shared_ptr<kit::Object>& owner) {
    const double width = kit::Screen::bounds().width();
    auto root = std::make_shared<kit::View>(kit::Screen::bounds());
    root->setBackgroundColor(ColorRGBWithString("#f5f5f5"));
    // With an owner of another class this is null: the views are still built, but the version
    // stays blank and taps do nothing.
    auto about = std::dynamic_pointer_cast<RVAboutRavoVC>(owner);
    auto name = nibLabel(kit::Rect(0, 40, width, 30), "Ravo", 24, "#3ba5cc");
    name->setTextAlignment(gfx::TextAlignment::Center);
    root->addSubview(name);
    auto version = nibLabel(kit::Rect(0, 76, width, 20), "", 14, "#999999");
    version->setTextAlignment(gfx::TextAlignment::Center);
    root->addSubview(version);
    double y = 130;
    for (const Link& link : kLinks) {
        auto row = nibButton(kit::Rect(0, y, width, 44), link.title, 16, "#333333");
        row->setTag(link.tag);
        row->setBackgroundColor(gfx::Color::whiteColor());
        row->setContentHorizontalAlignment(kit::ContentHorizontalAlignment::Left);
        row->setContentEdgeInsets({0, 15, 0, 15});
        // The buttons hold the screen weakly, since a strong pointer would let its own views keep
        // it alive. The cast to a button holds because this handler is attached only to rows made
        // by nibButton().
        row->addTarget(kit::ControlEvent::TouchUpInside, [weak = std::weak_ptr(about)](kit::Control& sender) {
            if (auto self = weak.lock()) self->onclickAll(static_cast<const kit::Button&>(sender));
        });
        root->addSubview(row);
        // Rows are 44 high in steps of 45, at 130, 175 and 220, so one point of the background
        // shows between them as a separator.
        y += 45;
    }
    if (about) about->versionLabel = version;
    return kit::Nib::Objects{root};
}

void openInBrowser(const std::string& address) {
    // An address that does not parse as a URL is dropped without a message.
    if (auto url = net::URL::fromString(address)) kit::URLOpener::shared().openURL(*url);
}

}  // namespace

void RVAboutRavoVC::registerNib() {
    kit::Nib::registerNib("RVAboutRavoVC", build);
}

void RVAboutRavoVC::viewDidLoad() {
    RVAnalyticsPageVC::viewDidLoad();
    setTitle("关于Ravo");
    // The label exists only if the builder ran with this screen as owner.
    if (versionLabel) versionLabel->setText("Navomar 版本：" + sys::Bundle::shortVersionString());
    sendViewNameWithName(GAStr);
}

void RVAboutRavoVC::onclickAll(const kit::Button& sender) {
    switch (sender.tag()) {
        case kHotlineTag:
            showCallSheet();
            break;
        case kWebSiteTag:
            // The settings are read at each tap, so a change made while the page is open takes
            // effect.
            openInBrowser(Settings::current().mainWebBase);
            break;
        // Takes the Weibo row and also any tag without a case of its own.
        default:
            openInBrowser(Settings::current().weiboPageUrl);
            break;
    }
}

}  // namespace ravo
