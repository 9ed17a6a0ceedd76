/*
 * Launches the application, builds its tab bar and decides whether a tab may open. The launch runs
 * in a fixed order: object store, window, tabs, then the automatic login. Each tab is a navigation
 * stack made by makeTab around a root screen, and a storyboard screen that cannot be made leaves
 * an empty stack, so the tab positions hold. The history tab's position links toMainViewCtrl,
 * which sets the order, with shouldSelectViewController, which selects that tab after a login.
 */
#include "startup/AppDelegate.h"

#include <cstdlib>
#include <string>

#include "account/RVHistoryListVC.h"
#include "account/RVLoginVC.h"
#include "account/RVMyHomeVC.h"
#include "api/RVClient.h"
#include "api/RVHomeService.h"
#include "api/RVMyHomeService.h"
#include "api/mmDAO.h"
#include "foundation/ColorHelpers.h"
#include "gfx/Image.h"
#include "home/RVHomeVC.h"
#include "home/RVSearchVC.h"
#include "kit/NavigationController.h"
#include "kit/Screen.h"
#include "kit/Storyboard.h"
#include "kit/TabBarController.h"
#include "kit/TabBarItem.h"
#include "kit/Window.h"
#include "startup/RVAppDelegateService.h"
#include "sys/Device.h"
#include "sys/Log.h"
#include "sys/NotificationCenter.h"

namespace ravo {

namespace {

// Counts from 0 in the list given to setViewControllers: home 0, search 1, history 2. Moving the
// history tab means changing this too.
constexpr int kHistoryTab = 2;

// Gives null when the storyboard is not found or when the scene is not a `T`, so callers test the
// result before using it.
template <class T>
std::shared_ptr<T> instantiate(const std::string& storyboard, const std::string& identifier) {
    auto board = kit::Storyboard::storyboardWithName(storyboard);
    return board ? std::dynamic_pointer_cast<T>(board->instantiateViewControllerWithIdentifier(identifier))
                 : nullptr;
}

// A stack for one of the four real tabs; as on the platform, the stack's tab shows its root's
// item (the root's title), which gets the tab's icons here.
std::shared_ptr<kit::NavigationController> makeTab(const std::shared_ptr<kit::ViewController>& root,
                                                   unsigned long imageIndex) {
    // `imageIndex` numbers the icon files and not the tab positions: search sits at position 1
    // with image 2, history at position 2 with image 3.
    auto navigation = root ? std::make_shared<kit::NavigationController>(root)
                           : std::make_shared<kit::NavigationController>();
    // Taken over before the icons are set, so that they land on the item the stack will show.
    if (root) navigation->setTabBarItem(root->tabBarItem());
    const auto& item = navigation->tabBarItem();
    item->setSelectedImage(AppDelegate::getTabbarImageWithSelected(true, imageIndex));
    item->setImage(AppDelegate::getTabbarImageWithSelected(false, imageIndex));
    item->setImageInsets({5, 0, -5, 0});
    return navigation;
}

// The bottom screen of a tab's stack, or null when the tab is not a navigation stack or its stack
// is empty, as the placeholder's is.
std::shared_ptr<kit::ViewController> rootOf(const std::shared_ptr<kit::ViewController>& tab) {
    auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(tab);
    if (!navigation || navigation->viewControllers().empty()) return nullptr;
    return navigation->viewControllers().front();
}

}  // namespace

bool AppDelegate::didFinishLaunchingWithOptions(kit::Application&) {
    // A returned error means failure. The store comes before the window, so a failed start shows
    // no interface.
    if (auto error = mmDAO::instance()->setupEnvModel("RavoDB", "RavoDB.sqlite")) {
        // Two processes sharing one home would overwrite each other's login; the first one keeps it.
        if (error->code == store::ErrorCode::Busy)
            sys::Log::system(
                "The object store is in use by another process (is the app already running "
                "with this home?); ending");
        sys::Log::system("No object store could be opened (" + error->message + "); ending");
        // Ends at once, without running destructors or exit handlers.
        std::_Exit(EXIT_FAILURE);
    }
    // Has to exist before toMainViewCtrl, which sets the window's root controller.
    window = std::make_shared<kit::Window>(kit::Screen::bounds());
    toMainViewCtrl();
    window->makeKeyAndVisible();
    const kit::Rect frame = kit::Screen::applicationFrame();
    auto background = std::make_shared<kit::View>(kit::Rect(0, 0, frame.width(), frame.height()));
    background->setBackgroundColor(gfx::Color::whiteColor());
    // Index 0 puts the white view behind the views the window already has, so it shows only where
    // they leave a gap.
    window->insertSubview(background, 0);
    // Held in a member because the service owns the observer token with which autoLogin waits for
    // the keychain to be unlocked.
    service = std::make_shared<RVAppDelegateService>();
    service->autoLogin();
    return true;
}

void AppDelegate::applicationDidBecomeActive(kit::Application&) {
    // Observers have to use this exact spelling.
    sys::NotificationCenter::defaultCenter().post("appDidBecomeAcive");
}

void AppDelegate::toMainViewCtrl() {
    tabBar = std::make_shared<kit::TabBarController>();

    homeVC = instantiate<RVHomeVC>("RVHomeSB", "homeVC");
    if (homeVC) homeVC->setService(std::make_shared<RVHomeService>());
    auto homeTab = makeTab(homeVC, 1);
    homeTab->view()->setBackgroundColor(gfx::Color::whiteColor());

    myHomeVC = std::make_shared<RVMyHomeVC>();
    auto myTab = makeTab(myHomeVC, 4);

    searchVC = instantiate<RVSearchVC>("RVSearchSB", "searchVC");
    if (searchVC) searchVC->setService(std::make_shared<RVHomeService>());
    auto searchTab = makeTab(searchVC, 2);

    auto history = std::make_shared<RVHistoryListVC>(std::make_shared<RVMyHomeService>());
    auto historyTab = makeTab(history, 3);
    historyTab->view()->setBackgroundColor(gfx::Color::whiteColor());

    // Holds position 3 in the bar, between history and My, and cannot be chosen.
    auto placeholder = std::make_shared<kit::NavigationController>();
    placeholder->tabBarItem()->setEnabled(false);

    // shared_from_this needs a delegate already owned by a shared_ptr, as startApplication makes
    // it; called from a constructor or on a plain object it throws.
    tabBar->setDelegate(std::weak_ptr<kit::TabBarControllerDelegate>(shared_from_this()));
    tabBar->setViewControllers({homeTab, searchTab, historyTab, placeholder, myTab});
    kit::TextAttributes selected;
    selected.foregroundColor = ColorRGBWithString("#3ba5cc");
    kit::TabBarItem::setAppearanceTitleTextAttributes(selected, kit::ControlState::Selected);
    window->setRootViewController(tabBar);
}

std::shared_ptr<const gfx::Image> AppDelegate::getTabbarImageWithSelected(bool selected,
                                                                          unsigned long index) {
    const std::string name = "icon_tabar" + std::to_string(index) + (selected ? "_selected" : "_normal");
    auto image = gfx::Image::named(name);
    // A missing image skips this step and is returned as null.
    if (image && sys::Device::majorVersion() >= 7)
        return image->withRenderingMode(gfx::RenderingMode::AlwaysOriginal);
    return image;
}

// Answers whether the tab bar may switch by itself. A stack is guarded only while its top screen
// is exactly the history list; for a signed-out user the answer is no, and the login's success
// block makes the switch instead.
bool AppDelegate::shouldSelectViewController(kit::TabBarController& tabs, kit::ViewController& controller) {
    auto* navigation = dynamic_cast<kit::NavigationController*>(&controller);
    auto top = navigation ? navigation->topViewController() : nullptr;
    if (!kit::isMemberOf<RVHistoryListVC>(top.get())) return true;
    if (RVClient::shareInstance()->isSignedIn()) return true;
    // Weak, so a login left open does not keep the tab bar alive.
    auto weakTabs = kit::weakOf(&tabs);
    RVLoginVC::showWithController(
        rootOf(tabs.selectedViewController()),
        [weakTabs] {
            auto tabs = weakTabs.lock();
            if (!tabs) return;
            // Looked up again after the login, with the size checked, as the tabs may have changed
            // in the meantime.
            const auto& stacks = tabs->viewControllers();
            auto list = stacks.size() > kHistoryTab
                            ? std::dynamic_pointer_cast<RVHistoryListVC>(rootOf(stacks[kHistoryTab]))
                            : nullptr;
            // Shown for the first time, the list asks for its first page itself: once is enough.
            const bool shownBefore = list && list->firstPageAsked();
            // shownBefore is read ahead of this line because selecting the tab can make the list
            // ask for its first page. Read afterwards, it would be true on a first showing too and
            // the page would be loaded twice.
            tabs->setSelectedIndex(kHistoryTab);
            if (list && shownBefore) list->loadData();
        },
        nullptr);
    return false;
}

}  // namespace ravo
