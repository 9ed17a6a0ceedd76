/*
 * Shows a product's discount rules in a list that slides over a dimmed backdrop, and removes
 * itself when dismissed. The rules live on the service object, not in the panel: the table reads
 * its sections straight from costArray, and a reply is stored there before the panel reloads. A
 * shared map of running requests ties each service to the panel opened last for it, so reopening
 * during a request redirects the reply instead of sending a second one. Panels have to come from
 * initWithFrame, which creates the subviews that showInView moves.
 */
#include "detail/RVYouHuiView.h"

#include <map>

#include "api/RVProductService.h"
#include "foundation/ColorHelpers.h"
#include "kit/Animation.h"
#include "kit/Label.h"
#include "kit/Screen.h"
#include "kit/SwipeGestureRecognizer.h"
#include "kit/TableView.h"
#include "kit/TapGestureRecognizer.h"
#include "kit/Toast.h"
#include "kit/ViewController.h"
#include "parts/PreferentailCell.h"
#include "parts/ViewControllerHUD.h"

namespace ravo {

namespace {

constexpr double kListInset = 50;
constexpr double kSlideIn = 0.2;
constexpr double kSlideOut = 1.0;

// The discount requests under way, by service, with the panel their reply fills: the latest one
// opened for that service. The reply's blocks hold the service, so its address stays its own.
std::map<const RVProductService*, std::weak_ptr<RVYouHuiView>>& runningRequests() {
    static std::map<const RVProductService*, std::weak_ptr<RVYouHuiView>> running;
    return running;
}

}  // namespace

RVYouHuiView::RVYouHuiView(const kit::Rect& frame) : kit::View(frame) {}

// Built in two steps because build hands out weak and shared references to the panel, which need a
// shared_ptr that already owns it; inside the constructor there is none yet.
std::shared_ptr<RVYouHuiView> RVYouHuiView::initWithFrame(const kit::Rect& frame) {
    auto panel = std::make_shared<RVYouHuiView>(frame);
    panel->build();
    return panel;
}

void RVYouHuiView::build() {
    const double w = frame().width();
    const double h = frame().height();
    bgView = std::make_shared<kit::View>(kit::Rect(0, 0, w, h));
    bgView->setBackgroundColor(gfx::Color::black());
    bgView->setAlpha(0.4);
    // The panel keeps the recognizer in a member, so a strong capture here would form a cycle and
    // the panel would never be freed.
    tapGestureRecognizer = std::make_shared<kit::TapGestureRecognizer>([weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->handleTapGestures();
    });
    bgView->addGestureRecognizer(tapGestureRecognizer);
    addSubview(bgView);

    // The list waits just past the right edge, at x = w; a panel 320 wide gets a list of 270,
    // leaving 50 points of backdrop to tap.
    tableView = std::make_shared<kit::TableView>(kit::Rect(w, 0, w - kListInset, h), kit::TableViewStyle::Plain);
    tableView->setDataSource(std::weak_ptr<kit::TableViewDataSource>(kit::sharedOf(this)));
    tableView->setDelegate(std::weak_ptr<kit::TableViewDelegate>(kit::sharedOf(this)));
    tableView->setSeparatorStyle(kit::TableViewCellSeparatorStyle::None);
    tableView->setBackgroundColor(gfx::Color::whiteColor());
    addSubview(tableView);

    titleLabel = std::make_shared<kit::Label>(kit::Rect(0, 0, tableView->frame().width(), 44));
    titleLabel->setText("    优惠信息");
    titleLabel->setTextColor(ColorRGBWithString("#666666"));
    titleLabel->setBackgroundColor(ColorRGBWithString("dddddd"));
    tableView->setTableHeaderView(titleLabel);

    swipeGestureRecognizer = std::make_shared<kit::SwipeGestureRecognizer>([weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->handleSwipeGestures();
    });
    swipeGestureRecognizer->setDirection(kit::SwipeDirection::Right);
    tableView->addGestureRecognizer(swipeGestureRecognizer);
}

void RVYouHuiView::showInView(const std::shared_ptr<kit::View>& view,
                              const std::shared_ptr<RVProductService>& productService,
                              const std::shared_ptr<kit::ViewController>& controller,
                              const std::string& RavoClassId) {
    ravoClassId = RavoClassId;
    viewController = controller;
    service = productService;
    // Without a view the arguments are still stored, but nothing is shown or requested.
    if (!view) return;
    view->addSubview(kit::sharedOf(this));
    setBackgroundColor(gfx::Color::clear());
    // Sized from the view it is shown in, below the status bar: the backdrop dims everything
    // there, the bottom bar included, and takes the taps that close the panel.
    const kit::Rect shownIn = view->bounds();
    setFrame(kit::Rect(0, 20, shownIn.width(), shownIn.height() - 20));
    bgView->setFrame(bounds());
    // Only the size is adapted here; x stays where build put it, so the animation below has an
    // off-screen position to start from.
    tableView->setFrame(kit::Rect(tableView->frame().x(), 0, bounds().width() - kListInset, bounds().height()));
    kit::Animation::animate(kSlideIn, [this] {
        const kit::Rect list = tableView->frame();
        tableView->setFrame(kit::Rect(kListInset, 0, frame().width() - kListInset, list.height()));
    });
    // An empty array stands for rules not yet loaded, so a product whose reply held no rules is
    // asked for again at the next opening. Without a service the reload just shows an empty list.
    if (service && service->costArray.empty()) {
        loadData();
    } else {
        tableView->reloadData();
    }
}

void RVYouHuiView::loadData() {
    if (!service) return;
    if (viewController) showLoadingWithMessage(*viewController);
    auto& running = runningRequests();
    // Has to be read before the assignment below, which creates the entry and would make each
    // request look as if it were already running.
    const bool underWay = running.count(service.get()) > 0;
    // Done even when a request is running: this panel takes over the reply from the one shown
    // before.
    running[service.get()] = kit::weakOf(this);
    if (underWay) return;
    auto keptService = service;
    // Ends the request's entry and gives the panel to notify, or null if that panel is gone. Both
    // outcomes of the request must call it, as an entry left behind would keep loadData from
    // sending again for this service.
    auto arrived = [keptService]() -> std::shared_ptr<RVYouHuiView> {
        auto& requests = runningRequests();
        auto found = requests.find(keptService.get());
        if (found == requests.end()) return nullptr;
        auto panel = found->second.lock();
        requests.erase(found);
        return panel;
    };
    service->PreferentialWithravoProductClassId(
        ravoClassId,
        [keptService, arrived](const std::vector<PreferentailM>& rules) {
            // The rules are kept even if the panel was closed meanwhile, so the next opening finds
            // them without a request.
            keptService->costArray.insert(keptService->costArray.end(), rules.begin(), rules.end());
            if (auto panel = arrived()) panel->rulesArrived();
        },
        [arrived](const std::optional<std::string>&, const std::optional<std::string>&) {
            auto panel = arrived();
            // The message appears even when no panel is left to receive the failure.
            kit::Toast::show("加载失败");
            if (panel && panel->viewController) hideLoading(*panel->viewController);
        });
}

void RVYouHuiView::rulesArrived() {
    if (viewController) hideLoading(*viewController);
    tableView->reloadData();
}

// Closes the panel. A running request is not cancelled, so the loading display is taken down here
// and not left to the reply.
void RVYouHuiView::handleTapGestures() {
    if (viewController) hideLoading(*viewController);
    // While it slides away the panel lets touches through to the screen.
    setUserInteractionEnabled(false);
    const double width = kit::Screen::bounds().width();
    kit::Animation::animate(kSlideOut, [this, width] {
        const kit::Rect list = tableView->frame();
        tableView->setFrame(kit::Rect(width, list.y(), width - kListInset, list.height()));
    });
    // The backdrop fades over the same second as the slide. The completion block owns the panel,
    // keeping it alive until it has left its superview.
    kit::Animation::animate(
        kSlideOut, 0, kit::AnimationOptions::CurveEaseOut, [this] { bgView->setAlpha(0); },
        [self = kit::sharedOf(this)](bool) { self->removeFromSuperview(); });
}

void RVYouHuiView::handleSwipeGestures() {
    handleTapGestures();
}

// Each rule is a section with a single row, so the rule's index is indexPath.section and the row
// number is not used.
int RVYouHuiView::numberOfSectionsInTableView(kit::TableView&) {
    return service ? static_cast<int>(service->costArray.size()) : 0;
}

std::optional<double> RVYouHuiView::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
    const auto section = static_cast<std::size_t>(indexPath.section);
    // The bounds are checked again because costArray belongs to the service and can change between
    // two table callbacks.
    if (!service || section >= service->costArray.size()) return 0;
    return PreferentailCell::rowOfHightForPreferentail(service->costArray[section]);
}

std::shared_ptr<kit::TableViewCell> RVYouHuiView::cellForRowAtIndexPath(kit::TableView& table,
                                                                        const kit::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<PreferentailCell>(
        table.dequeueReusableCellWithIdentifier(PreferentailCell::kReuseIdentifier));
    // A new cell is made when the table has none to reuse; if that fails too, a plain empty cell
    // is returned so the table still gets one.
    if (!cell) cell = PreferentailCell::create();
    if (!cell) return std::make_shared<kit::TableViewCell>();
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    const auto section = static_cast<std::size_t>(indexPath.section);
    if (service && section < service->costArray.size()) cell->setDataSourceForPre(service->costArray[section]);
    return cell;
}

}  // namespace ravo
