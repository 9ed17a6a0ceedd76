/*
 * Runs the "我的" tab: a header for the user or for signing in, order badges, and a fixed menu of
 * three sections. viewDidLoad does the one-time setup, and viewWillAppear picks the header by
 * sign-in state and refreshes the profile. Taps on the header and on most menu rows pass through
 * guarded, which tests network and user before a screen is pushed. Many of the pushed screens
 * share this screen's service, so state left in it, such as orderState, reaches them. The menu's
 * order in loadArrData and the cases in openMenuRow must stay in step.
 */
#include "account/RVMyHomeVC.h"

#include <functional>
#include <optional>

#include "account/PageViews.h"
#include "account/RVDyqVC.h"
#include "account/RVFeedBack.h"
#include "account/RVLoginVC.h"
#include "account/RVMyAttentionVC.h"
#include "account/RVPromistVC.h"
#include "account/RVSystemMessageVC.h"
#include "account/RVSystemSettingVC.h"
#include "account/RVUserInfoVC.h"
#include "api/RVClient.h"
#include "api/RVLoginService.h"
#include "api/RVMyHomeService.h"
#include "foundation/ColorHelpers.h"
#include "foundation/Conversion.h"
#include "foundation/EventHooks.h"
#include "foundation/Settings.h"
#include "gfx/Image.h"
#include "kit/ImageView.h"
#include "kit/Label.h"
#include "kit/Layer.h"
#include "kit/NavigationController.h"
#include "kit/Screen.h"
#include "kit/ScrollView.h"
#include "kit/TabBar.h"
#include "kit/TabBarController.h"
#include "kit/TableView.h"
#include "kit/TapGestureRecognizer.h"
#include "kit/Window.h"
#include "orders/RVHotelCommonVC.h"
#include "orders/RVOrderListVC.h"
#include "parts/AppWindow.h"
#include "parts/CallAction.h"
#include "parts/NoNetworkAlert.h"
#include "parts/RVBaseImageView.h"
#include "parts/RVBottomCellView.h"
#include "sys/Device.h"
#include "sys/NumberScan.h"

namespace ravo {

namespace {

// Exactly the height of the whole menu: 8 rows of 47 make 376, and 3 section headers of 15 make
// 45, together 421. The table does not scroll by itself, so a row added in loadArrData would be
// cut off unless this grows by 47, and kContentHeight with it.
constexpr double kMenuHeight = 421;
constexpr double kContentHeight = 707;
constexpr double kRowHeight = 47;
constexpr double kSectionHeaderHeight = 15;

// Whether a screen needs a signed-in user.
enum class UserTest { None, SignedIn };

bool passes(UserTest test) {
    return test == UserTest::None || RVClient::shareInstance()->isSignedIn();
}

// Decides whether a badge is shown: "3" counts, while "0" or an absent count does not.
bool hasCount(const std::optional<std::string>& count) {
    return sys::integerValue(count.value_or("")) != 0;
}

// Takes any outlet that converts to a view, and skips one whose view no longer exists.
void setShown(const std::weak_ptr<kit::View>& view, bool shown) {
    if (auto shownView = view.lock()) shownView->setHidden(!shown);
}

// Runs `open` after the network test (when asked) and the user test; a failed user test shows the
// login gate, whose success opens the screen.
void guarded(RVMyHomeVC& page, bool networkTest, UserTest userTest, const std::function<void()>& open) {
    // The network comes first, so without one neither the screen nor the login gate appears.
    if (networkTest && !RVClient::shareInstance()->isNetworkActive()) {
        showNoNetworkAlert();
        return;
    }
    if (passes(userTest)) {
        open();
    } else {
        // After a login, open runs later and without a second test. It may outlive this call, so
        // callers pass functions that hold the page weakly.
        RVLoginVC::showWithController(kit::sharedOf(&page), open, nullptr);
    }
}

}  // namespace

RVMyHomeVC::RVMyHomeVC() : service(std::make_shared<RVMyHomeService>()) {
    setTitle("我的");
}

void RVMyHomeVC::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    // With the city 上海 the breadcrumb is "启动页->上海站首页->我的"; with no city, or one without a name,
    // the general form is used. Pushed screens extend this text, so it is set once here before any
    // of them opens.
    const auto& city = RVClient::shareInstance()->city;
    GAStr =
        city && !city->CityName.empty() ? "启动页->" + city->CityName + "站首页->我的" : "启动页->首页->我的";
    sendViewNameWithName(GAStr);

    auto menu = tableviewWithRavo.lock();
    if (menu) {
        menu->setDataSource(std::weak_ptr<kit::TableViewDataSource>(kit::sharedOf(this)));
        menu->setDelegate(std::weak_ptr<kit::TableViewDelegate>(kit::sharedOf(this)));
    }
    // loadArrData appends, so the array is emptied first; otherwise a second load of the view
    // would double the menu.
    dataArr.clear();
    loadArrData();
    if (sys::Device::majorVersion() >= 7) setAutomaticallyAdjustsScrollViewInsets(true);

    // The backdrop is only prepared here. viewWillAppear puts it into the window and
    // viewDidDisappear takes it out, so both rely on this having run.
    bgView = std::make_shared<kit::View>(kit::Screen::bounds());
    bgView->setBackgroundColor(gfx::Color::white(0.95));
    bgView->setOpaque(true);
    const kit::Rect frame = kit::Screen::applicationFrame();
    auto backdrop = std::make_shared<kit::ImageView>(kit::Rect(0, 0, frame.width(), frame.height()));
    backdrop->setImage(gfx::Image::named("bgImage-640"));
    bgView->addSubview(backdrop);

    if (auto user = userInfoView.lock()) {
        user->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>([weak = kit::weakOf(this)] {
            if (auto self = weak.lock()) self->tapUserInfo();
        }));
    }
    // The corner radius shapes the layer, and clipping makes the label's own drawing follow it.
    for (const auto& badge : {lblNoPayNum.lock(), lblNoEvaluate.lock()}) {
        if (!badge) continue;
        badge->layer().setCornerRadius(10);
        badge->setClipsToBounds(true);
    }
    layoutHeader();
    // The table gets its full height and stops scrolling, leaving the outer scroll view as the one
    // that moves.
    if (menu) {
        kit::Rect menuFrame = menu->frame();
        menuFrame.size.height = kMenuHeight;
        menu->setFrame(menuFrame);
        menu->setScrollEnabled(false);
    }
    // The content height is fixed, so on a view 480 points high the page scrolls by 227. If the
    // root view is not a scroll view, the cast gives null and this is skipped.
    if (auto scroll = std::dynamic_pointer_cast<kit::ScrollView>(view())) {
        scroll->setContentSize({frame.width(), kContentHeight});
    }
    // Switches the header as soon as the notification arrives, not just at the next appearance.
    // The weak capture keeps the registration from holding the screen alive.
    otherLoginObserver_ = sys::NotificationCenter::defaultCenter().addObserver(
        this, "otherLogin", [weak = kit::weakOf(this)](const sys::Notification&) {
            if (auto self = weak.lock()) self->otherLogin();
        });
    // A photo picked by one user is never the next user's: the header loads the new user's own.
    logoffObserver_ = sys::NotificationCenter::defaultCenter().addObserver(
        this, "logoff", [weak = kit::weakOf(this)](const sys::Notification&) {
            if (auto self = weak.lock()) self->service->imagePhoto.reset();
        });
}

// Places the header's parts by screen width. At 320 points the line goes to x = 213.3; a container
// 100 wide is centred in its half, so the first starts at (160 - 100) / 2 = 30 and the second at
// 160 + 30 = 190.
void RVMyHomeVC::layoutHeader() {
    const double width = kit::Screen::applicationFrame().width();
    if (auto line = viewLine2.lock()) {
        kit::Rect frame = line->frame();
        frame.origin.x = 2 * width / 3;
        line->setFrame(frame);
    }
    if (auto unpaid = viewContainer1.lock()) {
        kit::Rect frame = unpaid->frame();
        frame.origin.x = (width / 2 - frame.width()) / 2;
        unpaid->setFrame(frame);
    }
    if (auto uncommented = viewContainer2.lock()) {
        kit::Rect frame = uncommented->frame();
        frame.origin.x = width / 2 + (width / 2 - frame.width()) / 2;
        uncommented->setFrame(frame);
    }
}

void RVMyHomeVC::viewWillAppear(bool animated) {
    kit::ViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, true);
    // The order list kept in the shared service is dropped on each appearance, so an order screen
    // opened next does not start from an earlier one's list.
    service->orderList.reset();
    if (!RVClient::shareInstance()->isSignedIn()) {
        setShown(loginView, true);
        setShown(userInfoView, false);
        setShown(lblNoPayNum, false);
        setShown(lblNoEvaluate, false);
    } else {
        // The header is filled at once from the profile already held, then again when the server's
        // answer has updated it, so the user does not look at an empty header meanwhile.
        setUserInfos();
        setShown(loginView, false);
        setShown(userInfoView, true);
        // Failures are ignored: the header keeps what it shows.
        RVLoginService::shareInstance()->UsersInfoWithSuccessBlock(
            [weak = kit::weakOf(this)] {
                if (auto self = weak.lock()) self->setUserInfos();
            },
            nullptr);
    }
    // The backdrop goes into the window itself, just above its lowest subview, and not into this
    // screen's view.
    if (auto window = appDelegateWindow()) window->insertSubview(bgView, 1);
}

void RVMyHomeVC::viewDidAppear(bool animated) {
    kit::ViewController::viewDidAppear(animated);
    if (auto tabs = tabBarController()) tabs->tabBar()->setHidden(false);
    logPageStart(*this);
}

void RVMyHomeVC::viewDidDisappear(bool animated) {
    kit::ViewController::viewDidDisappear(animated);
    logPageEnd(*this);
    // Being in the window, the backdrop would stay behind other screens if it were not removed
    // here.
    bgView->removeFromSuperview();
}

void RVMyHomeVC::setUserInfos() {
    const auto client = RVClient::shareInstance();
    const auto& profile = client->userInfo;
    // Reads one optional member of the profile. A missing profile and a missing member both come
    // back as nullopt, so each use below needs just one fallback: without a profile the coin line
    // reads "Ravo币:0个".
    auto field = [&](auto read) { return profile ? std::invoke(read, *profile) : std::nullopt; };
    // An absent value shows nothing of its own: no placeholder reaches the screen.
    if (auto coin = lblCoin.lock())
        coin->setText("Ravo币:" + field(&RVUserInfo::ravoMoney).value_or("0") + "个");
    if (auto name = lblNickName.lock()) name->setText(field(&RVUserInfo::realName).value_or(""));
    if (auto photo = imageWithPhoto.lock()) {
        // A photo picked in this session wins over the profile's address, so a profile refresh
        // does not replace it.
        if (service->imagePhoto) {
            photo->setImage(service->imagePhoto);
        } else {
            photo->setImageWithUrlStr(field(&RVUserInfo::headImg).value_or(""));
        }
    }
    if (auto level = lblLevel.lock()) {
        // Number and name are joined without a space, and either may be absent: "2" and "银卡" show
        // as "2银卡", and "银卡" alone stays as it is.
        level->setText(field(&RVUserInfo::userLevelNum).value_or("") + field(&RVUserInfo::userLevel).value_or(""));
    }
    if (auto unpaid = lblNoPayNum.lock()) {
        // The count is dereferenced only after hasCount has accepted it, which an absent count
        // never passes. A hidden badge keeps its old text, and that is replaced before it is shown
        // again.
        unpaid->setHidden(!hasCount(client->NoPay));
        if (hasCount(client->NoPay)) unpaid->setText(*client->NoPay);
    }
    if (auto uncommented = lblNoEvaluate.lock()) {
        uncommented->setHidden(!hasCount(client->NoEvaluate));
        if (hasCount(client->NoEvaluate)) {
            uncommented->setText(*client->NoEvaluate);
            uncommented->setBackgroundColor(gfx::Color::redColor());
        }
    }
}

// Positions matter here: openMenuRow selects by section and row, and cellForRowAtIndexPath adds
// the hotline number to section 1, row 3. Moving an entry means changing those as well.
void RVMyHomeVC::loadArrData() {
    dataArr.push_back({{"全部订单", "AllDD1.png"}, {"抵用券", "DYJ1.png"}});
    dataArr.push_back({{"我的关注", "MeGZ1.png"},
                       {"常用旅客", "icon_lvke.png"},
                       {"意见反馈", "my_feed1.png"},
                       {"客服电话:", "KF1.png"}});
    dataArr.push_back({{"系统消息", "XTXX1.png"}, {"系统设置", "XTSZ1.png"}});
}

// Gives the header the same signed-out look as viewWillAppear, for a sign-in state that changes
// while this screen is already up.
void RVMyHomeVC::otherLogin() {
    if (auto menu = tableviewWithRavo.lock()) menu->reloadData();
    setShown(loginView, true);
    setShown(userInfoView, false);
    setShown(lblNoPayNum, false);
    setShown(lblNoEvaluate, false);
}

int RVMyHomeVC::numberOfSectionsInTableView(kit::TableView&) {
    return static_cast<int>(dataArr.size());
}

int RVMyHomeVC::numberOfRowsInSection(kit::TableView&, int section) {
    // An unknown section has no rows, so dataArr is not read outside its range.
    return section >= 0 && section < static_cast<int>(dataArr.size())
               ? static_cast<int>(dataArr[section].size())
               : 0;
}

std::optional<double> RVMyHomeVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) {
    return kRowHeight;
}

std::optional<double> RVMyHomeVC::heightForHeaderInSection(kit::TableView&, int) {
    return kSectionHeaderHeight;
}

std::shared_ptr<kit::TableViewCell> RVMyHomeVC::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                      const kit::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<MyRavoListCell>(
        tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = MyRavoListCell::create();
        // The table must get a cell in any case, so a failed creation falls back to a plain one.
        if (!cell) return std::make_shared<kit::TableViewCell>();
        cell->setReuseIdentifier(kCellIdentifier);
        // The number is added only when the cell is created; adding it on each request would stack
        // labels on a reused cell. It starts at x = 120 to leave room for the row's title "客服电话:".
        if (indexPath.section == 1 && indexPath.row == 3) {
            auto hotline =
                std::make_shared<kit::Label>(kit::Rect(120, 16, view()->bounds().width() - 100, 15));
            hotline->setTextColor(gfx::Color::orange());
            hotline->setFont(gfx::Font::systemFont(15));
            hotline->setText(Settings::current().hotline);
            cell->contentView()->addSubview(hotline);
        }
    }
    const auto section = static_cast<std::size_t>(indexPath.section);
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (section < dataArr.size() && row < dataArr[section].size()) cell->setDataSource(dataArr[section][row]);
    cell->setStateNumberLblState("");
    return cell;
}

std::shared_ptr<kit::View> RVMyHomeVC::viewForHeaderInSection(kit::TableView&, int) {
    const double width = kit::Screen::applicationFrame().width();
    auto header = std::make_shared<kit::View>(kit::Rect(0, 0, width, kSectionHeaderHeight));
    header->setBackgroundColor(gfx::Color::white(0.8, 0.2));
    // Two thin lines frame the gap between sections: one at the top, the other from 14 to 14.5
    // within the header's height of 15.
    header->addSubview(std::make_shared<RVBottomCellView>(kit::Rect(0, 0, width, 0.5)));
    header->addSubview(std::make_shared<RVBottomCellView>(kit::Rect(0, 14, width, 0.5)));
    return header;
}

void RVMyHomeVC::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
    // Clears the highlight first, so the row is not still selected when the user comes back.
    tableView.deselectRowAtIndexPath(indexPath, true);
    openMenuRow(indexPath.section, indexPath.row);
}

// Each row's action holds the screen weakly, since it may run only after a login gate has closed.
void RVMyHomeVC::openMenuRow(int section, int row) {
    auto weak = kit::weakOf(this);
    // The screen a row opens, made when it opens (again after a login gate).
    auto opening = [weak](std::function<void(RVMyHomeVC&)> open) {
        return [weak, open = std::move(open)] {
            if (auto self = weak.lock()) open(*self);
        };
    };
    // Wraps the common case: make builds the screen from the shared service, and the crumb is
    // added to this screen's own, as in "启动页->首页->我的->我的关注". Both the service and GAStr are read
    // when the screen opens, not when the closure is made.
    auto withService = [opening](auto make, const char* crumb) {
        return opening(
            [make, crumb](RVMyHomeVC& self) { self.push(make(self.service), self.GAStr + "->" + crumb); });
    };
    // Tens for the section, units for the row.
    switch (section * 10 + row) {
        case 0:
            guarded(*this, true, UserTest::SignedIn,
                    opening([](RVMyHomeVC& self) { self.openOrders(2, "全部订单"); }));
            break;
        case 1:
            guarded(*this, true, UserTest::SignedIn, opening([](RVMyHomeVC& self) {
                // The vouchers get a service of their own, so nothing they store in it touches the
                // one shared by the other screens. They also receive the breadcrumb without an
                // addition.
                auto vouchers = std::make_shared<RVDyqVC>(std::make_shared<RVMyHomeService>());
                vouchers->setTitle("抵用券");
                self.push(vouchers, self.GAStr);
            }));
            break;
        case 10:
            guarded(*this, true, UserTest::SignedIn,
                    withService([](auto s) { return std::make_shared<RVMyAttentionVC>(s); }, "我的关注"));
            break;
        case 11:
            guarded(*this, true, UserTest::SignedIn,
                    withService([](auto s) { return std::make_shared<RVHotelCommonVC>(s); }, "常用旅客"));
            break;
        case 12:
            guarded(*this, true, UserTest::None,
                    withService([](auto s) { return std::make_shared<RVFeedBack>(s); }, "意见反馈"));
            break;
        case 13:
            // Calling needs neither a network connection nor a user, so no test precedes it.
            showCallSheet();
            break;
        case 20:
            guarded(*this, true, UserTest::SignedIn,
                    withService([](auto s) { return std::make_shared<RVSystemMessageVC>(s); }, "系统消息"));
            break;
        case 21:
            // The trailing call runs the closure at once, without guarded, so the settings open
            // offline and signed out too.
            withService([](auto s) { return std::make_shared<RVSystemSettingVC>(s); }, "系统设置")();
            break;
        default:
            break;
    }
}

// The state is stored before the list screen is made, because that screen gets the same service
// and finds the state there. The callers here pass 2 for all orders, 1 for unpaid and 3 for those
// awaiting a review.
void RVMyHomeVC::openOrders(std::uint64_t orderState, const std::string& crumb) {
    service->orderState = orderState;
    push(std::make_shared<RVOrderListVC>(service), GAStr + "->" + crumb);
}

void RVMyHomeVC::push(const std::shared_ptr<RVBaseVC>& screen, const std::optional<std::string>& crumb) {
    // The bar setting and breadcrumb must be in place before the push, which is when the new
    // screen may load its view and report its name. Without a crumb the screen keeps its own
    // GAStr.
    screen->setHidesBottomBarWhenPushed(true);
    if (crumb) screen->GAStr = *crumb;
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

void RVMyHomeVC::onclickLogin() {
    // Asks for no user, since signing in is the purpose; only the network is tested. With no
    // success action, the gate just closes and viewWillAppear has to update the header.
    guarded(*this, true, UserTest::None, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) RVLoginVC::showWithController(self, nullptr, nullptr);
    });
}

void RVMyHomeVC::onclickPendingPayment() {
    // A signed-out user goes through the login gate first and then lands directly in the unpaid
    // orders.
    guarded(*this, true, UserTest::SignedIn, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->openOrders(1, "待付款");
    });
}

void RVMyHomeVC::onclickPendingEvaluation() {
    guarded(*this, true, UserTest::SignedIn, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->openOrders(3, "待评价");
    });
}

void RVMyHomeVC::onclickPromise() {
    // Open to everyone with a network connection; no breadcrumb is passed on.
    guarded(*this, true, UserTest::None, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->push(std::make_shared<RVPromistVC>(), std::nullopt);
    });
}

void RVMyHomeVC::tapUserInfo() {
    // No user test is made here, because viewWillAppear shows the tapped view only to a signed-in
    // user. The profile screen shares the service, and with it the picked photo that setUserInfos
    // displays.
    guarded(*this, true, UserTest::None, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->push(std::make_shared<RVUserInfoVC>(self->service), std::nullopt);
    });
}

}  // namespace ravo
