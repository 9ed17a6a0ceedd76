/*
 * Shows the settings table, with an account section and a sign-out button for a signed-in user.
 * The session state is not stored here but read from RVClient whenever it is needed, so section 0
 * holds the account rows when signed in and the general rows when not; the cell and tap methods
 * must agree on this. viewDidLoad has to create buttonExit before viewWillAppear uses it. The
 * button raises an alert, whose answer arrives in clickedButtonAtIndex, and confirming leads to
 * signOut, which leaves the screen.
 */
#include "account/RVSystemSettingVC.h"

#include <vector>

#include "account/PageViews.h"
#include "account/RVAboutRavoVC.h"
#include "account/RVChangePassWordVC.h"
#include "account/SignOut.h"
#include "api/RVClient.h"
#include "api/RVLoginModel.h"
#include "api/RVMyHomeService.h"
#include "foundation/Conversion.h"
#include "foundation/EventHooks.h"
#include "foundation/Settings.h"
#include "gfx/Image.h"
#include "kit/AlertView.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "kit/TableView.h"
#include "kit/URLOpener.h"
#include "net/URL.h"
#include "parts/NoNetworkAlert.h"
#include "sys/NotificationCenter.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVSystemSettingVC";
constexpr const char* kCellIdentifier = "SystemSettingCell";

kit::Nib::Objects buildScreen(const std::shared_ptr<kit::Object>& owner) {
    const kit::Rect screen = kit::Screen::bounds();
    auto root = std::make_shared<kit::View>(screen);
    auto table = std::make_shared<kit::TableView>(kit::Rect(0, 0, screen.width(), screen.height()),
                                                  kit::TableViewStyle::Grouped);
    table->setScrollEnabled(false);
    root->addSubview(table);
    // Only a settings screen has the outlet; with another owner the table is still built and shown
    // by its root.
    if (auto settings = std::dynamic_pointer_cast<RVSystemSettingVC>(owner))
        settings->tableViewSystem = table;
    return {root};
}

// 390 points on a screen of 640 x 1136 pixels, 370 on any other.
double exitButtonTop() {
    const kit::Rect screen = kit::Screen::bounds();
    const double scale = kit::Screen::scale();
    // Compares pixels, not points: 320 x 568 at scale 2 is 640 x 1136 and gives 390, while 375 x
    // 667 at scale 2 is 750 x 1334 and gives 370.
    return screen.width() * scale == 640 && screen.height() * scale == 1136 ? 390 : 370;
}

}  // namespace

RVSystemSettingVC::RVSystemSettingVC(std::shared_ptr<RVMyHomeService> service)
    : service(std::move(service)) {}

void RVSystemSettingVC::registerNib() {
    kit::Nib::registerNib(kNibName, buildScreen);
}

bool RVSystemSettingVC::signedIn() {
    return RVClient::shareInstance()->isSignedIn();
}

void RVSystemSettingVC::viewDidLoad() {
    RVBaseVC::viewDidLoad();
    setTitle("系统设置");
    sendViewNameWithName(GAStr);
    if (auto table = tableViewSystem.lock()) {
        table->setDelegate(std::weak_ptr<kit::TableViewDelegate>(kit::sharedOf(this)));
        table->setDataSource(std::weak_ptr<kit::TableViewDataSource>(kit::sharedOf(this)));
    }
    const double width = kit::Screen::applicationFrame().width();
    // Centred across the screen: a width of 320 leaves (320 - 280) / 2 = 20 points on either side.
    buttonExit = std::make_shared<kit::Button>(kit::Rect((width - 280) / 2, exitButtonTop(), 280, 44),
                                               kit::ButtonType::Custom);
    buttonExit->setTitle("退出登录", kit::ControlState::Normal);
    buttonExit->setBackgroundImage(gfx::Image::named("cancelTX"), kit::ControlState::Normal);
    // The screen owns the button, so the button's closure holds the screen weakly to avoid a
    // cycle.
    buttonExit->addTarget(kit::ControlEvent::TouchUpInside, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->onclickExit();
    });
    // The button is created in either case, because viewWillAppear and signOut use it without
    // testing the pointer; only adding it to the view depends on the session.
    if (signedIn()) view()->addSubview(buttonExit);
}

void RVSystemSettingVC::viewWillAppear(bool animated) {
    RVBaseVC::viewWillAppear(animated);
    buttonExit->setHidden(!signedIn());
    // The session may have changed while another screen was on top, and both the number of
    // sections and the row texts depend on it.
    if (auto table = tableViewSystem.lock()) table->reloadData();
}

void RVSystemSettingVC::viewDidAppear(bool animated) {
    RVBaseVC::viewDidAppear(animated);
    logPageStart(*this);
}

void RVSystemSettingVC::viewDidDisappear(bool animated) {
    RVBaseVC::viewDidDisappear(animated);
    logPageEnd(*this);
}

int RVSystemSettingVC::numberOfSectionsInTableView(kit::TableView&) {
    // The account section comes first when there is one, which moves the general section from
    // index 0 to 1.
    return signedIn() ? 2 : 1;
}

std::shared_ptr<kit::TableViewCell> RVSystemSettingVC::cellForRowAtIndexPath(
    kit::TableView& tableView, const kit::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, kCellIdentifier);
    // The remainder keeps the index at 0 or 1, so arrayWithData must hold at least two texts.
    const auto row = static_cast<std::size_t>(indexPath.row % 2);
    // Starts from the general row's text and arrow; the account section then replaces what
    // differs.
    std::string text = arrayWithData[row];
    auto accessory = kit::TableViewCellAccessoryType::DisclosureIndicator;
    if (signedIn() && indexPath.section == 0) {
        if (row == 0) {
            const auto& profile = RVClient::shareInstance()->userInfo;
            // There may be no profile object even here, in which case shown receives an empty
            // optional instead of a name.
            text = "我的账号：" + shown(profile ? profile->userName() : std::nullopt);
            // No arrow, since tapping the account name leads nowhere.
            accessory = kit::TableViewCellAccessoryType::None;
        } else {
            text = "修改密码";
        }
    }
    cell->textLabel()->setText(text);
    cell->textLabel()->setFont(gfx::Font::systemFont(16));
    cell->setAccessoryType(accessory);
    return cell;
}

void RVSystemSettingVC::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    // Signed out there is only the general section, so the row alone decides.
    if (!signedIn()) {
        if (indexPath.row == 0) {
            if (RVClient::shareInstance()->isNetworkActive()) {
                pushToAppStore();
            } else {
                showNoNetworkAlert();
            }
        } else {
            pushToAboutRavo();
        }
        return;
    }
    if (indexPath.section == 0) {
        // Row 0 is the account name and has no action.
        if (indexPath.row == 1) pushToChangePasswd();
    } else if (indexPath.row == 0) {
        pushToAppStore();
    } else {
        pushToAboutRavo();
    }
}

void RVSystemSettingVC::pushToAppStore() {
    // A configured address that does not parse as a URL opens nothing.
    if (auto url = net::URL::fromString(Settings::current().appStoreUrl))
        kit::URLOpener::shared().openURL(*url);
}

void RVSystemSettingVC::pushToAboutRavo() {
    auto about = std::make_shared<RVAboutRavoVC>();
    // Extends the breadcrumb by one step: a GAStr of "A" becomes "A->关于Ravo". It is set before the
    // push so that the new screen has it when it loads.
    about->GAStr = GAStr + "->关于Ravo";
    if (auto navigation = navigationController()) navigation->pushViewController(about, true);
}

void RVSystemSettingVC::pushToChangePasswd() {
    auto change = std::make_shared<RVChangePassWordVC>(service);
    change->GAStr = GAStr + "->修改密码";
    if (auto navigation = navigationController()) navigation->pushViewController(change, true);
}

// Only asks the question. The session is untouched until the alert reports its answer to this
// screen, its delegate.
void RVSystemSettingVC::onclickExit() {
    std::make_shared<kit::AlertView>("退出提示", "确定退出登录么",
                                     std::weak_ptr<kit::AlertViewDelegate>(kit::sharedOf(this)), "取消",
                                     std::vector<std::string>{"确定"})
        ->show();
}

void RVSystemSettingVC::clickedButtonAtIndex(kit::AlertView&, int buttonIndex) {
    // The cancel button has index 0, so 1 is the confirming "确定"; any other index leaves the user
    // signed in.
    if (buttonIndex == 1) signOut();
}

void RVSystemSettingVC::signOut() {
    RVClient::shareInstance()->password.reset();
    // The qualification is needed: inside this method a plain signOut() would name the method
    // itself and recurse without end.
    ravo::signOut();
    buttonExit->setHidden(true);
    // Reloads only after the session has been ended, because the table methods ask for the
    // signed-in state again and would otherwise still build the account section.
    if (auto table = tableViewSystem.lock()) table->reloadData();
    RVLoginModel::recordSignOut();
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

}  // namespace ravo
