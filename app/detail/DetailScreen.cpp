// The detail screens' scene, their header and menus, the sticky menu and the review paging.
#include "detail/DetailScreen.h"

#include <utility>

#include "api/RVProductService.h"
#include "detail/RVFTCommentCell.h"
#include "detail/RVFTXZContentCell.h"
#include "detail/RVSTHeaderView.h"
#include "detail/RVSTmenuView.h"
#include "foundation/ColorHelpers.h"
#include "foundation/EventHooks.h"
#include "foundation/TextHelpers.h"
#include "kit/Animation.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/RefreshFooterView.h"
#include "kit/Screen.h"
#include "kit/Storyboard.h"
#include "kit/TableView.h"
#include "parts/ViewControllerHUD.h"
#include "sys/Device.h"
#include "sys/Format.h"
#include "sys/RunLoop.h"

namespace ravo {

namespace {

constexpr std::uint64_t kReviewPage = 20;
constexpr double kStickyAnimation = 0.1;
constexpr double kFirstRelayout = 0.1;

double screenWidth() {
    return kit::Screen::bounds().width();
}

std::shared_ptr<kit::Button> barButton(const std::string& title, const char* colour) {
    auto button = std::make_shared<kit::Button>(kit::Rect(), kit::ButtonType::Custom);
    button->setTitle(title, kit::ControlState::Normal);
    button->setTitleColor(gfx::Color::whiteColor(), kit::ControlState::Normal);
    button->titleLabel()->setFont(gfx::Font::systemFont(16));
    button->setBackgroundColor(ColorRGBWithString(colour));
    return button;
}

}  // namespace

// One flag picks the product class, the storyboard and the scene together, so they cannot
// disagree. When the scene is not a DetailScreen, or `from` is null or has no navigation
// controller, nothing is pushed.
void DetailScreen::open(const std::shared_ptr<kit::ViewController>& from, const std::string& productId,
                        bool groupTour, const std::optional<std::string>& breadcrumb, bool hidesBottomBar) {
    auto service = std::make_shared<RVProductService>();
    service->productId = productId;
    service->ravoProductClassId = groupTour ? "跟团游" : "自由行";
    auto storyboard = kit::Storyboard::storyboardWithName(groupTour ? "RVFTProductDetail" : "RVSTProductDetail");
    auto scene = storyboard ? storyboard->instantiateViewControllerWithIdentifier(
                                  groupTour ? "FTProductDetail" : "STProductDetailVC")
                            : nullptr;
    auto detail = std::dynamic_pointer_cast<DetailScreen>(scene);
    auto navigation = from ? from->navigationController() : nullptr;
    if (!detail || !navigation) return;
    // Everything is handed over before the push, because building the screen reads it, as
    // buildScreen does with GAStr.
    detail->setService(service);
    if (breadcrumb) detail->setGAStr(*breadcrumb);
    if (hidesBottomBar) detail->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(detail, true);
}

void DetailScreen::loadView() {
    RVBaseVC::loadView();
    // The scene lies under the navigation bar, not beneath it.
    setEdgesForExtendedLayout(kit::RectEdge::None);
    const kit::Rect screen = kit::Screen::bounds();
    // The table's height leaves out 64 points for the bars above and kBarHeight for the buttons,
    // so it ends exactly where bottomView begins.
    tableView = std::make_shared<kit::TableView>(kit::Rect(0, 0, screen.width(), screen.height() - 64 - kBarHeight),
                                                 kit::TableViewStyle::Plain);
    tableView->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    // The table gets weak pointers to the screen; the screen owns the table, and strong ones would
    // keep both alive for good.
    tableView->setDataSource(std::weak_ptr<kit::TableViewDataSource>(
        std::static_pointer_cast<kit::TableViewDataSource>(kit::sharedOf(this))));
    tableView->setDelegate(std::weak_ptr<kit::TableViewDelegate>(
        std::static_pointer_cast<kit::TableViewDelegate>(kit::sharedOf(this))));
    view()->addSubview(tableView);
    bottomView = std::make_shared<kit::View>(kit::Rect(0, screen.height() - kBarHeight - 64, screen.width(), kBarHeight));
    view()->addSubview(bottomView);
    leftButton = barButton("电话咨询", "#3ba5cc");
    // The width of 160 is only a start: layoutBottomButtons gives each button half the screen.
    leftButton->setFrame(kit::Rect(0, 0, 160, kBarHeight));
    leftButton->addTarget(kit::ControlEvent::TouchUpInside, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->ClickLeftButton();
    });
    bottomView->addSubview(leftButton);
    rightButton = barButton("立即预订", "#ff6600");
    rightButton->setFrame(kit::Rect(160, 0, 160, kBarHeight));
    rightButton->addTarget(kit::ControlEvent::TouchUpInside, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->ClickRightButton();
    });
    // Nothing to book before the product is there.
    rightButton->setEnabled(false);
    bottomView->addSubview(rightButton);
}

// Needs the table and buttons from loadView. The menus must be created before reloadViewDatas,
// which uses both without a null check.
void DetailScreen::buildScreen() {
    layoutBottomButtons();
    menuIndex = kIntroduction;
    sendViewNameWithName(GAStr);
    leftButton->setBackgroundColor(ColorRGBWithString("#3ba5cc"));
    setTitle("产品详情");
    const double width = screenWidth();
    // The inset makes room above the rows for the header, three quarters as high as the screen is
    // wide: 240 points at a width of 320. The resting offset below is the same figure, negated.
    tableView->setContentInset({width * 3 / 4, 0, 0, 0});
    tableView->setBackgroundColor(ColorRGBWithString("#f5f5f5"));
    menuView = RVSTmenuView::create();
    menuView1 = RVSTmenuView::create();
    for (const auto& menu : {menuView, menuView1}) {
        const kit::Rect frame = menu->frame();
        menu->setFrame(kit::Rect(frame.x(), frame.y(), width, frame.height()));
    }
    // An empty review list also makes loadTalks start again at page 1.
    arrWithNotice.clear();
    arrayTalks.clear();
    reloadViewDatas();
    // At rest the whole header shows above the menu row.
    tableView->setContentOffset({0, -width * 3 / 4});
    sys::RunLoop::main().postAfter(kFirstRelayout, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->reloadViewHeight();
    });
}

void DetailScreen::layoutBottomButtons() {
    const double half = screenWidth() / 2;
    const kit::Rect left = leftButton->frame();
    leftButton->setFrame(kit::Rect(left.x(), left.y(), half, left.height()));
    const kit::Rect right = rightButton->frame();
    rightButton->setFrame(kit::Rect(half, right.y(), half, right.height()));
    auto titleWidth = [](const kit::Button& button) {
        // The height limit of 1e7 is practically endless, so only the button's width bounds the
        // measured title.
        return sizeofWithFont(button.titleForState(kit::ControlState::Normal), button.titleLabel()->font(),
                              {button.frame().width(), 1e7})
            .width;
    };
    const double leftTitle = titleWidth(*leftButton);
    const double rightTitle = titleWidth(*rightButton);
    const double b = half;
    rightButton->setImageEdgeInsets({12, b / 2 + rightTitle / 2 + 20, 13, b / 2 - rightTitle / 2});
    leftButton->setImageEdgeInsets({12, b / 2 - 20 - leftTitle / 2, 13, b / 2 - leftTitle / 2});
}

// The label lives in the table and scrolls with it. It must exist before showReviewAids or a
// review reply, which use it unchecked.
void DetailScreen::createNoMessageLabel() {
    lblNoMessage = std::make_shared<kit::Label>(kit::Rect(0, 100, kit::Screen::applicationFrame().width(), 30));
    lblNoMessage->setTextAlignment(gfx::TextAlignment::Center);
    lblNoMessage->setTextColor(gfx::Color::gray());
    lblNoMessage->setFont(gfx::Font::systemFont(14));
    lblNoMessage->setText("暂无点评");
    lblNoMessage->setHidden(true);
    tableView->addSubview(lblNoMessage);
}

// The header is made once and kept, while the menu blocks are set anew on each call, replacing the
// earlier ones. The call can therefore be repeated.
void DetailScreen::reloadViewDatas() {
    if (!headerView) {
        headerView = RVSTHeaderView::create();
        headerView->saveButtonData = [weak = kit::weakOf(this)] {
            if (auto self = weak.lock()) self->favouriteTapped();
        };
        tableView->addSubview(headerView);
    }
    auto install = [this](const std::shared_ptr<RVSTmenuView>& menu, const std::shared_ptr<RVSTmenuView>& other) {
        // Each menu's block refers to the other menu, so it holds it weakly; strong pointers would
        // tie the two in a cycle. Marking the other menu keeps the row in the table and the sticky
        // copy on the same tab.
        menu->selectMenublock = [weak = kit::weakOf(this), mirror = std::weak_ptr(other)](long tab) {
            auto self = weak.lock();
            if (!self) return;
            self->menuIndex = static_cast<std::uint64_t>(tab);
            if (auto otherMenu = mirror.lock()) otherMenu->selectButtonIndex(self->menuIndex);
            self->tabSelected(self->menuIndex);
        };
        if (auto second = std::dynamic_pointer_cast<kit::Button>(menu->viewWithTag(kSecondTab)))
            second->setTitle(secondTabTitle(), kit::ControlState::Normal);
    };
    install(menuView, menuView1);
    install(menuView1, menuView);
}

// The pull-up footer and the "no reviews" label belong to the review tab alone. The footer shows
// there even with an empty list, so addFooter must have run before this.
void DetailScreen::showReviewAids(std::uint64_t tab) {
    if (tab == kReviews) {
        footer->setHidden(false);
        lblNoMessage->setHidden(!arrayTalks.empty());
    } else {
        footer->setHidden(true);
        lblNoMessage->setHidden(true);
    }
}

// A shorter tab could leave the table scrolled past its end. With an offset of 900 and a maximum
// of 400 it moves to 400; an offset within the range stays.
void DetailScreen::reloadForTab() {
    tableView->reloadData();
    const kit::Point offset = tableView->contentOffset();
    const double most = tableView->maximumContentOffset().y;
    if (offset.y > most) tableView->setContentOffset({offset.x, most});
}

void DetailScreen::viewWillAppear(bool animated) {
    RVBaseVC::viewWillAppear(animated);
    resetHeader();
}

void DetailScreen::layoutTableAndHeader() {
    const kit::Rect screen = kit::Screen::bounds();
    // System versions above 6 lose 64 points to the bars over the view; older ones lose none here.
    const double top = sys::Device::majorVersion() > 6 ? 64 : 0;
    tableView->setFrame(kit::Rect(0, 0, view()->frame().width(), screen.height() - top - kBarHeight));
    tableView->setBounces(true);
    reloadHeaderView();
}

void DetailScreen::reloadHeaderView() {
    if (!headerView) return;
    const kit::Rect frame = headerView->frame();
    headerView->reloadViewSize(kit::Rect(frame.x(), frame.y(), frame.width(), screenWidth() * 3 / 4));
}

// Another scroll view reporting to this delegate must not move the menu or the header.
void DetailScreen::scrollViewDidScroll(kit::ScrollView& scrollView) {
    if (&scrollView == tableView.get()) reloadMenuView(scrollView);
}

// The offset has three ranges. Above 0 the sticky copy is pinned, from the resting offset up to 0
// it is taken away, and below rest the header stretches. At a width of 320 rest is -240, so an
// offset of -300 makes the header 300 high.
void DetailScreen::reloadMenuView(kit::ScrollView& scrollView) {
    if (!menuView1) return;
    const double y = scrollView.contentOffset().y;
    const double rest = -screenWidth() * 3 / 4;
    if (y > 0) {
        kit::Animation::animate(kStickyAnimation, [this] {
            menuView1->setFrame(kit::Rect(0, 0, view()->frame().width(), RVSTmenuView::kHeight));
            // Added to the screen's own view and not to the table, so the copy stays in place
            // while the rows move under it.
            view()->addSubview(menuView1);
        });
        // The recommendation toggle hides the copy; the next scroll up shows it again.
        menuView1->setHidden(false);
        tableView->setScrollEnabled(true);
        tableView->setBounces(true);
    } else if (menuView1->superviewPointer() == view().get()) {
        menuView1->removeFromSuperview();
    }
    if (y < rest && headerView) {
        const kit::Rect frame = headerView->frame();
        // The height equals the distance pulled, so the header fills the gap above the rows.
        const kit::Rect stretched(frame.x(), frame.y(), frame.width(), -y);
        headerView->reloadViewSize(stretched);
        headerView->setFrame(stretched);
    }
    // A table that was moved away from the top is laid out again once the rows scroll past the
    // menu.
    if (y > 0 && tableView->frame().y() != 0) reloadViewHeight();
}

// Tells how much content is left below. The top inset counts as used height: content of 1000,
// offset 300, bounds 400 and inset 240 leave 60. The result can be negative.
double DetailScreen::contentOffsetBottom(const kit::ScrollView& scrollView) const {
    return scrollView.contentSize().height -
           (scrollView.contentOffset().y + scrollView.bounds().height() + scrollView.contentInset().top);
}

void DetailScreen::addFooter(const std::shared_ptr<kit::TableView>& table) {
    auto pullUp = std::make_shared<kit::RefreshFooterView>();
    pullUp->setScrollView(table);
    pullUp->beginRefreshingBlock = [weak = kit::weakOf(this)](kit::RefreshView& pulled) {
        auto self = weak.lock();
        if (!self) return;
        if (self->talksLoading_) {
            // A page is already on its way: this pull asks for nothing.
            pulled.endRefreshing();
            return;
        }
        self->loadTalks();
        // Remembered so that the reply can stop this view's refreshing sign; it is held weakly and
        // may be gone by then.
        self->refreshView = kit::sharedOf(&pulled);
    };
    footer = pullUp;
    footer->setHidden(true);
}

// Fetches one page of reviews at a time and appends it. The page number rises only after a page
// with content, so a failed or empty one is asked for again next time.
void DetailScreen::loadTalks() {
    if (talksLoading_ || !service) return;
    if (arrayTalks.empty()) currentIndex = 1;
    talksLoading_ = true;
    const kit::Rect frame = view()->frame();
    // Both replies begin with this: it frees the way for the next request and ends the pull. The
    // shared pointer it returns keeps the screen alive for the rest of the block; null means the
    // screen is gone.
    auto ended = [weak = kit::weakOf(this)]() -> std::shared_ptr<DetailScreen> {
        auto self = weak.lock();
        if (!self) return nullptr;
        self->talksLoading_ = false;
        if (auto pulled = self->refreshView.lock()) pulled->endRefreshing();
        return self;
    };
    // The sizes go out as text with six decimals: a view 320 wide sends "640.000000".
    service->TalkBackListWithStartIndex(
        static_cast<std::uint64_t>(currentIndex), service->productId.value_or(""), kReviewPage,
        sys::format("%f", 2 * frame.height()), sys::format("%f", 2 * frame.width()),
        [ended](const std::vector<UserReviewM>& page) {
            auto self = ended();
            if (!self) return;
            if (!page.empty()) {
                self->currentIndex += 1;
                self->arrayTalks.insert(self->arrayTalks.end(), page.begin(), page.end());
                self->tableView->reloadData();
            }
            // Told after the list has grown, so the handler sees the new reviews. The second value
            // says whether this page brought any.
            self->reviewReplyHandled(true, !page.empty());
            if (!self->arrayTalks.empty()) {
                // On another tab the label stays as it is; showReviewAids decides again when the
                // review tab is chosen.
                self->lblNoMessage->setHidden(true);
            } else if (self->menuIndex == kReviews) {
                self->lblNoMessage->setHidden(false);
            }
        },
        [ended](const std::optional<std::string>&, const std::optional<std::string>&) {
            // The reviews already loaded stay, and so does the page number.
            if (auto self = ended()) self->reviewReplyHandled(false, false);
        });
}

}  // namespace ravo
