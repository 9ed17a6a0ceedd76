/*
 * Lets the user pick a departure day on a month calendar and carries the choice to the order form.
 * loadData stores the fetched departures on the shared product service, and departures() reads
 * them back for the calendar and the booking check. The first departure or a tapped day is written
 * to both this screen and the service, after which showChosenDeparture reports a lack of shares.
 * Booking passes the sign-in gate before openOrderForm hands the same service to the next screen.
 */
#include "sale/RVSSDetailDateVC.h"

#include "api/RVClient.h"
#include "api/RVProductDetailService.h"
#include "foundation/ColorHelpers.h"
#include "foundation/EventHooks.h"
#include "kit/Button.h"
#include "kit/NavigationController.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "kit/Toast.h"
#include "parts/CalendarListView.h"
#include "parts/CallAction.h"
#include "parts/NoNetworkAlert.h"
#include "parts/PlainAlert.h"
#include "parts/ViewControllerHUD.h"
#include "sale/RVSSOrderDetailVC.h"
#include "sale/RowParts.h"
#include "sale/SignInGate.h"
#include "sys/NumberScan.h"
#include "sys/Text.h"

namespace ravo {

namespace {

constexpr double kCalendarHeight = 370;
constexpr double kBarHeight = 49;

}  // namespace

RVSSDetailDateVC::RVSSDetailDateVC(std::shared_ptr<RVProductDetailService> service)
    : productService(std::move(service)) {}

std::shared_ptr<RVSSDetailDateVC> RVSSDetailDateVC::initWithService(std::shared_ptr<RVProductDetailService> service) {
    return std::make_shared<RVSSDetailDateVC>(std::move(service));
}

void RVSSDetailDateVC::registerNib() {
    kit::Nib::registerNib("RVSSDetailDateVC", [](const std::shared_ptr<kit::Object>& owner) {
        const kit::Rect bounds = kit::Screen::bounds();
        auto root = std::make_shared<kit::View>(bounds);
        root->setBackgroundColor(gfx::Color::whiteColor());
        auto [bar, call, book] = addCallBookBar(*root, kBarHeight);
        if (auto screen = std::dynamic_pointer_cast<RVSSDetailDateVC>(owner)) {
            screen->btnPhone = call;
            screen->btnBook = book;
            // The button actions hold the screen weakly, so a button does not keep its own screen
            // alive.
            auto weak = std::weak_ptr(screen);
            call->addTarget(kit::ControlEvent::TouchUpInside, [weak] {
                if (auto self = weak.lock()) self->ClickPhoneButton();
            });
            book->addTarget(kit::ControlEvent::TouchUpInside, [weak] {
                if (auto self = weak.lock()) self->ClickYudingButton();
            });
        }
        return kit::Nib::Objects{root};
    });
}

// Nullopt means that the service holds no departures yet, an empty list that the product has none.
// The result is a copy, so changing it does not touch the service.
std::optional<std::vector<Travels>> RVSSDetailDateVC::departures() const {
    if (!productService->traveLines) return std::nullopt;
    return productService->traveLines->TravelLines;
}

void RVSSDetailDateVC::viewDidLoad() {
    PageViewVC::viewDidLoad();
    setTitle("日期选择");
    if (auto call = btnPhone.lock()) call->setBackgroundColor(ColorRGBWithString("#3ba5cc"));
    // Must exist before loadData runs, since its callbacks use the calendar without a null check.
    calendarListView = std::make_shared<CalendarListView>(kit::Rect(0, 0, view()->frame().width(), kCalendarHeight));
    auto weak = kit::weakOf(this);
    calendarListView->setDataSoure(
        departures(),
        [weak] {
            if (auto self = weak.lock()) self->stepMonth(-1);
        },
        [weak] {
            if (auto self = weak.lock()) self->stepMonth(1);
        },
        [weak](const std::optional<Travels>& day) {
            if (auto self = weak.lock()) self->dayTapped(day);
        });
    view()->addSubview(calendarListView);
    calendarListView->setHidden(true);
    loadData();
}

void RVSSDetailDateVC::viewDidAppear(bool animated) {
    PageViewVC::viewDidAppear(animated);
    sendViewNameWithName(title());
}

void RVSSDetailDateVC::stepMonth(int step) {
    // A reference, so the steps below change the calendar's own pickerDate, and the reload at the
    // end comes after that change.
    PickerDate& shown = calendarListView->pickerDate;
    if (step < 0) {
        // Months run from 1 to 12 and the year moves with the wrap: one step back from January
        // 2016 gives December 2015, one step forward returns. The day is left as it is.
        if (shown.month == 1) {
            shown.month = 12;
            --shown.year;
        } else {
            --shown.month;
        }
    } else if (shown.month == 12) {
        shown.month = 1;
        ++shown.year;
    } else {
        ++shown.month;
    }
    calendarListView->ReloadDataWithDataList(departures());
}

void RVSSDetailDateVC::dayTapped(const std::optional<Travels>& day) {
    // A day without a departure arrives as nullopt. It only brings the alert, and the earlier
    // choice stays in force.
    if (!day) {
        showPlainAlert("提示框", "当前没有日程哦", "确定");
        return;
    }
    // Both copies are set together: showChosenDeparture and the booking read this one, the order
    // form reads the one on the service.
    travels = day;
    productService->travels = day;
    showChosenDeparture();
}

// Works on `travels`, so that must be set before the call. A RemainCount of "0" brings the toast;
// "3", an empty count or no chosen departure does not.
void RVSSDetailDateVC::showChosenDeparture() {
    // Said, not refused: the calendar draws no count left as "ask", and the server refuses an
    // order it cannot take with its own message.
    const bool soldOut =
        travels && !travels->RemainCount.empty() && sys::integerValue(travels->RemainCount) <= 0;
    if (soldOut) kit::Toast::show("剩余份数不足，请电询", view());
}

void RVSSDetailDateVC::loadData() {
    if (!RVClient::shareInstance()->isNetworkActive()) {
        showNoNetworkAlert();
        return;
    }
    showLoadingWithMessage(*this);
    auto weak = kit::weakOf(this);
    productService->TravelLinesWithSuccessBlock(
        [weak](const TravelLine& lines) {
            auto self = weak.lock();
            if (!self) return;
            // Stored before anything else, because later month steps and the booking check read
            // the list from the service through departures().
            self->productService->traveLines = lines;
            hideLoading(*self);
            if (!lines.TravelLines.empty()) {
                const Travels& first = lines.TravelLines.front();
                const auto parts = sys::componentsSeparatedBy(first.TravelLineDate, "-");
                // "2016-05-12" sets year 2016, month 5 and day 12. A date that does not split into
                // three parts leaves pickerDate alone, yet the departure still becomes the chosen
                // one.
                if (parts.size() == 3) {
                    PickerDate& shown = self->calendarListView->pickerDate;
                    shown.year = std::uint64_t(sys::integerValue(parts[0]));
                    shown.month = std::uint64_t(sys::integerValue(parts[1]));
                    shown.day = std::uint64_t(sys::integerValue(parts[2]));
                    self->calendarListView->ReloadDataWithDataList(lines.TravelLines);
                }
                self->travels = first;
                self->productService->travels = first;
            }
            self->showChosenDeparture();
            self->calendarListView->setHidden(false);
        },
        [weak](const std::optional<std::string>&, const std::optional<std::string>&) {
            auto self = weak.lock();
            if (!self) return;
            // An earlier load may have revealed the calendar, so a failure hides it again before
            // the retry is offered.
            self->calendarListView->setHidden(true);
            self->offerRetry();
        });
}

void RVSSDetailDateVC::ClickPhoneButton() {
    sendEventWithName("电话咨询", title());
    showCallSheet();
}

void RVSSDetailDateVC::ClickYudingButton() {
    const auto lines = departures();
    // Departures not yet loaded and an empty list both end here. A chosen departure with no shares
    // left is not stopped.
    if (!lines || lines->empty()) {
        showPlainAlert("温馨提示", "剩余份数不足，请电询", "确定");
        return;
    }
    sendEventWithName("产品预订", title());
    productService->travels = travels;
    // The form opens from the gate's callback, not directly, and the weak capture lets this screen
    // go if it is closed before then.
    afterSignIn(kit::sharedOf(this), RVClient::shareInstance()->isSignedIn(), [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->openOrderForm();
    });
}

void RVSSDetailDateVC::openOrderForm() {
    // The form gets the same service object and finds the chosen departure in its `travels`.
    if (auto navigation = navigationController())
        navigation->pushViewController(RVSSOrderDetailVC::initWithProductService(productService), true);
}

}  // namespace ravo
