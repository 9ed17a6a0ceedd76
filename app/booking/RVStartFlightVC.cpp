/*
 * Lets the user pick a departure day and the numbers of adults and children, then opens the order
 * page. The registered builder makes the views and wires them to the screen; loadData fetches the
 * departures into the shared product service, and loaded() moves the calendar to the first one and
 * shows the rows. Calendar taps change `travels`, while the rows edit the counts inside the
 * service. The reserve button checks day, count and sign-in in that order, and openOrderPage turns
 * the result into the web address the next page loads.
 */
#include "booking/RVStartFlightVC.h"

#include <limits>

#include "account/RVLoginVC.h"
#include "api/RVClient.h"
#include "api/RVProductDetailService.h"
#include "booking/RVProdcutWebVC.h"
#include "booking/RVTravelListCell.h"
#include "foundation/ColorHelpers.h"
#include "foundation/Conversion.h"
#include "foundation/EventHooks.h"
#include "foundation/Settings.h"
#include "foundation/TextHelpers.h"
#include "gfx/Image.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "kit/TableView.h"
#include "kit/TableViewCell.h"
#include "parts/CalendarListView.h"
#include "parts/CallAction.h"
#include "parts/NoNetworkAlert.h"
#include "parts/PlainAlert.h"
#include "parts/ViewControllerHUD.h"
#include "sdk/Analytics.h"
#include "sys/NumberScan.h"
#include "sys/RunLoop.h"
#include "sys/Text.h"

namespace ravo {

namespace {

constexpr const char* kNibName = "RVStartFlightVC";
constexpr const char* kCalendarCell = "CellIdentity";
constexpr double kBarHeight = 50;
constexpr double kTravellerRowHeight = 55;
constexpr double kScrollDelay = 2.0;
constexpr double kTitleShift = 30;  // the call title's right inset
constexpr double kIconGap = 6;

// Lays the table above a 50 point bar with two buttons of equal width. On a 375 by 667 screen the
// root is 603 high, the table takes 553 and the bar starts at y 553.
kit::Nib::Objects buildScreen(const std::shared_ptr<kit::Object>& owner) {
    const kit::Rect screen = kit::Screen::bounds();
    // The navigation bar and the status bar take 64 points above the view.
    const double height = screen.height() - 64;
    auto root = std::make_shared<kit::View>(kit::Rect(0, 0, screen.width(), height));
    root->setBackgroundColor(ColorRGBWithString("#f5f5f5"));
    auto table = std::make_shared<kit::TableView>(kit::Rect(0, 0, screen.width(), height - kBarHeight));
    table->setBackgroundColor(ColorRGBWithString("#f5f5f5"));
    root->addSubview(table);
    auto bar = std::make_shared<kit::View>(kit::Rect(0, height - kBarHeight, screen.width(), kBarHeight));
    bar->setBackgroundColor(gfx::Color::whiteColor());
    root->addSubview(bar);
    auto reserve = std::make_shared<kit::Button>(kit::Rect(0, 0, screen.width() / 2, kBarHeight));
    reserve->setTitle("预订", kit::ControlState::Normal);
    reserve->setTitleColor(gfx::Color::whiteColor(), kit::ControlState::Normal);
    reserve->titleLabel()->setFont(gfx::Font::boldSystemFont(17));
    bar->addSubview(reserve);
    auto call = std::make_shared<kit::Button>(kit::Rect(screen.width() / 2, 0, screen.width() / 2, kBarHeight));
    call->setTitle("电话咨询", kit::ControlState::Normal);
    call->setTitleColor(ColorRGBWithString("#3ba5cc"), kit::ControlState::Normal);
    call->titleLabel()->setFont(gfx::Font::systemFont(16));
    call->setImage(gfx::Image::named("btn_call_phone"), kit::ControlState::Normal);
    bar->addSubview(call);

    // With an owner of another type the views are still built, but no outlet is filled and no
    // button is connected.
    if (auto screenOwner = std::dynamic_pointer_cast<RVStartFlightVC>(owner)) {
        // The owner is reached weakly because its own view tree holds these handlers; a strong
        // capture would form a cycle and keep the screen alive.
        std::weak_ptr<RVStartFlightVC> weak = screenOwner;
        screenOwner->tableView = table;
        screenOwner->ButtomView = bar;
        screenOwner->yudingBtn = reserve;
        screenOwner->phoneButton = call;
        table->setDataSource(std::weak_ptr<kit::TableViewDataSource>(screenOwner));
        table->setDelegate(std::weak_ptr<kit::TableViewDelegate>(screenOwner));
        reserve->addTarget(kit::ControlEvent::TouchUpInside, [weak] {
            if (auto self = weak.lock()) self->ClickReserveButton();
        });
        call->addTarget(kit::ControlEvent::TouchUpInside, [weak] {
            if (auto self = weak.lock()) self->ClickCallButton();
        });
    }
    // Returning the root is enough: it holds the table and the bar, and the bar holds the buttons.
    return kit::Nib::Objects{root};
}

}  // namespace

RVStartFlightVC::RVStartFlightVC(std::shared_ptr<RVProductDetailService> service)
    : productService(std::move(service)) {}

void RVStartFlightVC::registerNib() {
    kit::Nib::registerNib(kNibName, buildScreen);
}

bool RVStartFlightVC::isGroupTour() const {
    // Compares two optionals, so an absent class id is simply unequal and the product counts as no
    // group tour.
    return productService->RavoTravelClassID == std::optional<std::string>("跟团游");
}

void RVStartFlightVC::viewDidLoad() {
    RVBaseVC::viewDidLoad();
    navigationItem()->setRightBarButtonItem(nullptr);
    navigationItem()->setTitle("日期选择");
    setLeftButtonWithTitle("", nullptr, nullptr, nullptr, nullptr, [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->ClicBackButton();
    });
    // The booking bar stays hidden until loaded() has departures to book from, and is hidden again
    // after a failed request.
    if (auto bar = ButtomView.lock()) bar->setHidden(true);
    if (auto reserve = yudingBtn.lock()) reserve->setBackgroundColor(ColorRGBWithString("#3ba5cc"));
    layOutButtons();
    const double width = kit::Screen::bounds().width();
    if (auto table = tableView.lock()) {
        kit::Rect frame = table->frame();
        // Only the width is changed; origin and height stay as the layout set them.
        frame.size.width = width;
        table->setFrame(frame);
        table->setBounces(false);
    }
    // Must exist before loadData runs, since loaded() writes straight into its pickerDate and the
    // first table row takes it as a subview.
    calendarListView = std::make_shared<CalendarListView>(kit::Rect(0, 0, width, kCalendarHeight));
    std::weak_ptr<RVStartFlightVC> weak = kit::weakOf(this);
    // Holds departures at once if the service already carries them from earlier; otherwise the
    // calendar starts with none.
    std::optional<std::vector<Travels>> departures;
    if (productService->traveLines) departures = productService->traveLines->TravelLines;
    calendarListView->setDataSoure(
        departures,
        [weak] {
            if (auto self = weak.lock()) self->stepMonth(-1);
        },
        [weak] {
            if (auto self = weak.lock()) self->stepMonth(1);
        },
        [weak](const std::optional<Travels>& departure) {
            if (auto self = weak.lock()) self->dayTapped(departure);
        });
    loadData();
}

// Gives both buttons half the screen width and the reserve button's y and height, then moves the
// phone icon behind its title.
void RVStartFlightVC::layOutButtons() {
    auto reserve = yudingBtn.lock();
    if (!reserve || !phoneButton) return;
    const double width = kit::Screen::bounds().width();
    // Copied before the frames change, so both buttons are placed from the same values.
    const kit::Rect own = reserve->frame();
    phoneButton->setFrame(kit::Rect(width / 2, own.y(), width / 2, own.height()));
    reserve->setFrame(kit::Rect(0, own.y(), width / 2, own.height()));
    const double w = phoneButton->frame().width();
    // The height is unlimited so that only the width bounds the measured text.
    const double t = sizeofWithFont(phoneButton->titleForState(kit::ControlState::Normal),
                                    phoneButton->titleLabel()->font(), {w, std::numeric_limits<double>::max()})
                         .width;
    // The phone icon just after "电话咨询", whatever the font makes of the title's width.
    const auto icon = phoneButton->imageForState(kit::ControlState::Normal);
    const double total = (icon ? icon->size().width : 0) + std::ceil(t);
    // The right inset centres icon and title in a width reduced by 30, which puts the title's end
    // here.
    const double titleEnd = (w - kTitleShift - total) / 2 + total;
    // The icon's natural left edge is subtracted, leaving the distance to move. With w 187.5, an
    // icon of 20 and a title of 64, total is 84, titleEnd 120.75 and shift 120.75 + 6 - 51.75 =
    // 75. The button width cancels out: shift is total - 9.
    const double shift = titleEnd + kIconGap - (w - total) / 2;
    // Equal and opposite side insets move the icon without narrowing its space.
    phoneButton->setImageEdgeInsets({15, shift, 15, -shift});
    reserve->setTitleEdgeInsets({0, 0, 0, 20});
    reserve->setImageEdgeInsets({0, 0, 0, 20});
    phoneButton->setTitleEdgeInsets({0, 0, 0, kTitleShift});
}

void RVStartFlightVC::viewDidAppear(bool animated) {
    RVBaseVC::viewDidAppear(animated);
    // An empty title is reported as no name. viewDidDisappear applies the same test, so begin and
    // end match as long as the title stays the same.
    const std::optional<std::string> name = title().empty() ? std::nullopt : std::optional(title());
    sdk::Analytics::beginLogPageView(name);
    sendViewNameWithName(name);
}

void RVStartFlightVC::viewDidDisappear(bool animated) {
    RVBaseVC::viewDidDisappear(animated);
    sdk::Analytics::endLogPageView(title().empty() ? std::nullopt : std::optional(title()));
}

void RVStartFlightVC::loadData() {
    // Without a network no request starts and no loading display appears, so there is none to
    // hide.
    if (!RVClient::shareInstance()->isNetworkActive()) {
        showNoNetworkAlert();
        return;
    }
    showLoadingWithMessage(*this);
    // The reply updates the screen even after it has been left.
    auto self = std::static_pointer_cast<RVStartFlightVC>(kit::sharedOf(this));
    productService->TravelLinesWithSuccessBlock(
        [self](const TravelLine& line) { self->loaded(line); },
        [self](const std::optional<std::string>&, const std::optional<std::string>&) {
            hideLoading(*self);
            if (auto bar = self->ButtomView.lock()) bar->setHidden(true);
            // The retry holds the screen weakly, unlike the request, so a waiting failure display
            // does not keep it alive. A retry passes through the network check again.
            showLoadFailedWithBlock(*self, [weak = std::weak_ptr<RVStartFlightVC>(self)] {
                if (auto screen = weak.lock()) screen->loadData();
            });
        });
}

void RVStartFlightVC::loaded(const TravelLine& line) {
    // Stored before the table reloads, because row heights and cells read it. Assigning to a
    // filled optional overwrites the value in place, so the pointers handed to traveller rows stay
    // valid; emptying the optional while a row holds one would break them.
    productService->traveLines = line;
    hideLoading(*this);
    const auto& departures = productService->traveLines->TravelLines;
    if (!departures.empty()) {
        const auto parts = sys::componentsSeparatedBy(departures.front().TravelLineDate, "-");
        // A date of fewer than three parts names no month: the calendar stays where it is.
        if (parts.size() >= 3) {
            // The parts are read as year, month and day in that order, and all three are set
            // before the calendar redraws.
            calendarListView->pickerDate.year = static_cast<std::uint64_t>(sys::intValue(parts[0]));
            calendarListView->pickerDate.month = static_cast<std::uint64_t>(sys::intValue(parts[1]));
            calendarListView->pickerDate.day = static_cast<std::uint64_t>(sys::intValue(parts[2]));
            calendarListView->ReloadDataWithDataList(departures);
        }
        // The first departure is the preset choice, so the traveller rows have data before a day
        // is tapped. An empty list leaves `travels` as it was.
        travels = departures.front();
    }
    auto bar = ButtomView.lock();
    if (bar) bar->setHidden(false);
    if (auto table = tableView.lock()) {
        table->reloadData();
        // Read after the reload, so the 5 extra points are added to the height of the new rows and
        // do not pile up on an older one.
        const kit::Size content = table->contentSize();
        table->setContentSize({table->frame().width(), content.height + 5});
        table->setHidden(false);
    }
    auto self = std::static_pointer_cast<RVStartFlightVC>(kit::sharedOf(this));
    // The strong capture keeps the screen alive until the delay of two seconds has passed, even if
    // it is left earlier.
    sys::RunLoop::main().postAfter(kScrollDelay, [self] { self->scrollTableView(); });
}

void RVStartFlightVC::scrollTableView() {
    auto table = tableView.lock();
    if (!table) return;
    const kit::Rect frame = table->frame();
    // Asks for the rectangle one table height down, which brings the rows below the calendar into
    // view: a 553 high table asks for y 553 to 1106.
    table->scrollRectToVisible(kit::Rect(0, frame.height(), frame.width(), frame.height()), true);
}

void RVStartFlightVC::stepMonth(int delta) {
    // A reference, so the steps below change the calendar's own date and the redraw at the end
    // picks it up.
    auto& date = calendarListView->pickerDate;
    // Only the sign of delta counts; each call moves one month. Month 1 steps back to month 12 of
    // the year before, and month 12 forward to month 1 of the next.
    if (delta < 0) {
        if (date.month == 1) {
            date.month = 12;
            --date.year;
        } else {
            --date.month;
        }
    } else if (date.month == 12) {
        date.month = 1;
        ++date.year;
    } else {
        ++date.month;
    }
    std::optional<std::vector<Travels>> departures;
    if (productService->traveLines) departures = productService->traveLines->TravelLines;
    // Gets the full list of departures, not just those of the new month, or none while no reply
    // has arrived.
    calendarListView->ReloadDataWithDataList(departures);
}

void RVStartFlightVC::dayTapped(const std::optional<Travels>& departure) {
    // A day without a departure shows a message and keeps the earlier choice.
    if (!departure) {
        showPlainAlert("提示框", "当前没有日程哦", "确定");
        return;
    }
    // Set before the reload, since the cells read `travels` while they are rebuilt.
    travels = departure;
    reloadTable();
}

void RVStartFlightVC::reloadTable() {
    if (auto table = tableView.lock()) table->reloadData();
}

std::optional<double> RVStartFlightVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
    // Until the departures arrive, the calendar row is kept to a 40 point strip.
    if (indexPath.section == 0) return productService->traveLines ? kCalendarHeight : 40;
    return kTravellerRowHeight;
}

std::shared_ptr<kit::TableViewCell> RVStartFlightVC::cellForRowAtIndexPath(kit::TableView& table,
                                                                           const kit::IndexPath& indexPath) {
    if (indexPath.section == 0) {
        auto cell = table.dequeueReusableCellWithIdentifier(kCalendarCell);
        if (!cell) cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, kCalendarCell);
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
        // There is one calendar view for the whole table. It is added only when this cell does not
        // hold it yet, and adding it takes it out of a cell that held it before.
        if (calendarListView->superview() != cell->contentView()) cell->contentView()->addSubview(calendarListView);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<RVTravelListCell>(
        table.dequeueReusableCellWithIdentifier(RVTravelListCell::kReuseIdentifier));
    // Covers both an empty reuse queue and a dequeued cell of another type, as the cast gives null
    // for each.
    if (!cell) cell = RVTravelListCell::create();
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    // Before the first reply the row gets its captions but no data source.
    if (productService->traveLines) {
        // The cell lives in the table, so its reload handlers hold the table weakly to avoid a
        // cycle.
        std::weak_ptr<kit::TableView> weakTable = tableView;
        auto reload = [weakTable] {
            if (auto shown = weakTable.lock()) shown->reloadData();
        };
        // The row edits the counts of the service's calendar, which it keeps alive.
        std::shared_ptr<TravelLine> line(productService, &*productService->traveLines);
        // This pointer shares ownership of the service while pointing at the calendar inside it,
        // so edits made in the row are what orderAddress() and the reserve check read later.
        cell->setDataSource(travels, reload, reload, indexPath, line);
    }
    // Section 1 is the adult row; a later section is treated as the child row.
    const bool adults = indexPath.section == 1;
    auto title = cell->titleLabel.lock();
    auto price = cell->priceLabel.lock();
    const bool groupTour = isGroupTour();
    // Set on both paths, because a reused cell may still carry the other state.
    if (price) price->setHidden(!groupTour);
    if (title) title->setText(groupTour ? (adults ? "成人价" : "儿童价") : (adults ? "成人" : "儿童"));
    return cell;
}

// Builds the order page's address from the chosen day, the counts and the product. Values not
// present are written as "(null)"; on the way through ClickReserveButton the day and the calendar
// data are known to exist.
std::string RVStartFlightVC::orderAddress() const {
    const Settings& settings = Settings::current();
    const std::string date = travels ? travels->TravelLineDate : "(null)";
    const auto& line = productService->traveLines;
    const std::string persons = line ? formatted(line->persons.get()) : "(null)";
    const std::string childs = line ? line->childs : "(null)";
    const std::string product = formatted(productService->productId);
    if (isGroupTour()) {
        const std::string adultPrice = travels ? travels->PersonPrice : "(null)";
        const std::string childPrice = travels ? travels->ChildPrice : "(null)";
        // The order page is passed as the url parameter of the cookie page. For day D, 2 adults, 1
        // child, prices 500 and 300 and product 77, the path ends in
        // "touch_one/D/2/1/500/300/77/0.html".
        return settings.bookingWebBase + "touch_cookie?url=" + settings.bookingWebBase + "touch_one/" + date + "/" +
               persons + "/" + childs + "/" + adultPrice + "/" + childPrice + "/" + product + "/0.html";
    }
    // Other products carry no prices: the product id is part of the path, and the day and counts
    // follow as query parameters.
    return settings.mainWebBase + "trip/wapproc_oneNew/" + product + "?goDate=" + date + "&personNum=" + persons +
           "&childNum=" + childs;
}

void RVStartFlightVC::ClickReserveButton() {
    // The calendar's own selection replaces what loaded() or dayTapped() stored. If the calendar
    // has none, `travels` is emptied too and the click ends at the message.
    travels = calendarListView->travels;
    if (!travels) {
        showPlainAlert("提示框", "请选择出发班期", "确定");
        return;
    }
    const auto& line = productService->traveLines;
    const std::int64_t adults = line ? integerValue(line->persons.get()) : 0;
    const std::int64_t children = line ? sys::integerValue(line->childs) : 0;
    // Only two zeros are refused: no adults with one child goes on. Missing calendar data counts
    // as zero for both.
    if (adults == 0 && children == 0) {
        showPlainAlert("提示框", "请选择行程人数", "确定");
        return;
    }
    // A user id that reads as 0 counts as not signed in.
    if (sys::integerValue(RVClient::shareInstance()->UserID.value_or("")) != 0) {
        openOrderPage();
        return;
    }
    // After the sign-in the booking goes straight on without a second click; the other callback
    // does nothing, so the screen just stays.
    RVLoginVC::showWithController(
        kit::sharedOf(this),
        [weak = kit::weakOf(this)] {
            if (auto self = weak.lock()) self->openOrderPage();
        },
        [] {});
}

void RVStartFlightVC::openOrderPage() {
    // The web page shares this service and reads infoStr when it loads, so the address has to be
    // stored before the push. It is built only now, after a possible sign-in, from the counts as
    // they stand.
    productService->infoStr = orderAddress();
    auto web = std::make_shared<RVProdcutWebVC>(productService);
    web->setTitle("创建订单");
    // Extended before the push, because the web page sends its GAStr while its view loads.
    web->GAStr = GAStr + "->创建订单";
    if (auto navigation = navigationController()) navigation->pushViewController(web, true);
}

void RVStartFlightVC::ClickCallButton() {
    sendEventWithName("拨打电话", title().empty() ? std::nullopt : std::optional(title()));
    showCallSheet();
}

void RVStartFlightVC::ClicBackButton() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

}  // namespace ravo
