// The order form's structure: the departure's limits, the table with its steppers, the
// travellers and the contact.
#include "sale/RVSSOrderDetailVC.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "api/RVClient.h"
#include "api/RVMyHomeService.h"
#include "api/RVProductDetailService.h"
#include "foundation/ColorHelpers.h"
#include "foundation/EventHooks.h"
#include "foundation/JsonRead.h"
#include "foundation/PriceText.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/Nib.h"
#include "kit/Screen.h"
#include "kit/TableView.h"
#include "kit/TextField.h"
#include "kit/Toast.h"
#include "orders/RVHotelCommonVC.h"
#include "parts/ViewControllerHUD.h"
#include "sale/CellNib.h"
#include "sale/ContactName.h"
#include "sale/RVSSOrderCell.h"
#include "sale/RVTodoAddToursCell.h"
#include "sale/RVTourListCell.h"
#include "sale/RVTourUserInfoCell.h"
#include "sale/ScreenNib.h"
#include "sale/SignInGate.h"
#include "sys/Device.h"
#include "sys/Format.h"
#include "sys/NumberScan.h"
#include "sys/RunLoop.h"
#include "sys/Text.h"

namespace ravo {

namespace {

constexpr double kBarHeight = 45;
// These tags tell the two contact fields apart: cellForRowAtIndexPath sets them and
// textFieldDidEndEditing reads them.
constexpr long kContactNameTag = 3;
constexpr long kContactMobileTag = 4;

}  // namespace

// The product service comes from the screen before and carries the chosen departure. The home
// service is made here and later handed to the traveller chooser.
RVSSOrderDetailVC::RVSSOrderDetailVC(std::shared_ptr<RVProductDetailService> service)
    : pdservice(std::move(service)), service(std::make_shared<RVMyHomeService>()) {}

std::shared_ptr<RVSSOrderDetailVC> RVSSOrderDetailVC::initWithProductService(
    std::shared_ptr<RVProductDetailService> service) {
    return std::make_shared<RVSSOrderDetailVC>(std::move(service));
}

void RVSSOrderDetailVC::registerNib() {
    kit::Nib::registerNib("RVSSOrderDetailVC", [](const std::shared_ptr<kit::Object>& owner) {
        const kit::Rect bounds = kit::Screen::bounds();
        auto [root, table] = makeTableRoot(kBarHeight, ColorRGBWithString("#f5f5f5"));
        auto bar = std::make_shared<kit::View>(kit::Rect(0, bounds.height() - kBarHeight, bounds.width(), kBarHeight));
        bar->setBackgroundColor(gfx::Color::whiteColor());
        auto total = std::make_shared<kit::Label>(kit::Rect(15, 0, bounds.width() / 2 - 15, kBarHeight));
        total->setTextColor(gfx::Color::orange());
        bar->addSubview(total);
        // The fixed 160 points are half of a 320-point screen; viewDidLoad moves the button to the
        // right half of the real width.
        auto book = std::make_shared<kit::Button>(kit::Rect(160, 0, 160, kBarHeight), kit::ButtonType::Custom);
        book->setTitle("提交订单", kit::ControlState::Normal);
        book->titleLabel()->setFont(gfx::Font::systemFont(16));
        book->setBackgroundColor(gfx::Color::orange());
        bar->addSubview(book);
        root->addSubview(bar);
        if (auto screen = std::dynamic_pointer_cast<RVSSOrderDetailVC>(owner)) {
            screen->tableView = table;
            screen->bottomView = bar;
            screen->ssOrderTotalLabel = total;
            screen->rightbutton = book;
            wireTable(*table, screen);
            book->addTarget(kit::ControlEvent::TouchUpInside, [weak = std::weak_ptr(screen)] {
                if (auto self = weak.lock()) self->ClickYuDingButton();
            });
        }
        return kit::Nib::Objects{root};
    });
}

void RVSSOrderDetailVC::viewDidLoad() {
    PageViewVC::viewDidLoad();
    setTitle("特卖会");
    const double half = kit::Screen::bounds().width() / 2;
    if (rightbutton) {
        const kit::Rect frame = rightbutton->frame();
        rightbutton->setFrame(kit::Rect(half, frame.y(), half, frame.height()));
    }
    if (auto table = tableView.lock()) table->setBackgroundColor(ColorRGBWithString("#f5f5f5"));
    loadData();
    auto weak = kit::weakOf(this);
    auto& center = sys::NotificationCenter::defaultCenter();
    // The registration is kept in a member so that bsBackBarClicked can remove it.
    addTours_ = center.addObserver(this, "AddTours", [weak](const sys::Notification& note) {
        if (auto self = weak.lock()) self->AddTours(note);
    });
    paySuccess_ = center.addObserver(this, "paySuccess", [weak](const sys::Notification&) {
        if (auto self = weak.lock()) self->paySuccess();
    });
    // Both stay out of sight until the success callback of loadData shows them, so the steppers
    // are not offered before the limits are known.
    if (auto table = tableView.lock()) table->setHidden(true);
    if (auto bar = bottomView.lock()) bar->setHidden(true);
    // Posted to the main loop so that it runs after viewDidLoad has returned, because
    // placeBottomBar takes its width from the view's frame, which may still change.
    sys::RunLoop::main().post([weak] {
        if (auto self = weak.lock()) self->placeBottomBar();
    });
    setLeftButtonWithTitle("", nullptr, nullptr, nullptr, nullptr, [weak] {
        if (auto self = weak.lock()) self->bsBackBarClicked();
    });
}

void RVSSOrderDetailVC::placeBottomBar() {
    auto bar = bottomView.lock();
    if (!bar) return;
    const double screenHeight = kit::Screen::bounds().height();
    // The bar's place is counted from below the navigation bar of 44 points, and from system 7 on
    // also below the status bar of 20. On a 568-point screen its top is 568 - 45 - 64 = 459, on
    // system 6 it is 479.
    const double bars = sys::Device::majorVersion() > 6 ? 20 + 44 : 44;
    bar->setFrame(kit::Rect(bar->frame().x(), screenHeight - kBarHeight - bars, view()->frame().width(), kBarHeight));
}

void RVSSOrderDetailVC::viewDidAppear(bool animated) {
    PageViewVC::viewDidAppear(animated);
    sendViewNameWithName(title());
}

void RVSSOrderDetailVC::bsBackBarClicked() {
    // Ending the edit comes first, so that a field still being typed in reaches
    // textFieldDidEndEditing and its text is stored before the screen goes.
    view()->endEditing(true);
    addTours_.remove();
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

void RVSSOrderDetailVC::loadData() {
    showLoadingWithMessage(*this);
    const std::string goDate = pdservice->travels ? pdservice->travels->TravelLineDate : std::string();
    auto weak = kit::weakOf(this);
    pdservice->TemaiCutNumWithGoDate(
        goDate, pdservice->productId.value_or(""),
        [weak](const JsonValue& limits) {
            auto self = weak.lock();
            if (!self) return;
            hideLoading(*self);
            const auto rows = jsonElements(limits.get());
            // Only the first entry counts. It must be in place before the table reloads, since the
            // stepper rows are drawn from it.
            if (!rows.empty()) self->order = RVSSOrder::orderWithDict(*rows.front());
            self->showTotal();
            // Said, not refused: the form keeps one share and the server refuses what it cannot take.
            const std::string most = self->order ? self->order->CutNum.value_or("") : std::string();
            if (!most.empty() && sys::integerValue(most) <= 0)
                kit::Toast::show("剩余份数不足，请电询", self->view());
            if (auto table = self->tableView.lock()) {
                table->reloadData();
                table->setHidden(false);
            }
            if (auto bar = self->bottomView.lock()) bar->setHidden(false);
        },
        // An empty limits list fails here too.
        [weak](const std::optional<std::string>&, const std::optional<std::string>&) {
            auto self = weak.lock();
            if (!self) return;
            kit::Toast::show("加载失败", self->view());
            if (auto table = self->tableView.lock()) table->setHidden(true);
            if (auto bar = self->bottomView.lock()) bar->setHidden(true);
            self->offerRetry();
        });
}

// How many travellers one share covers. It is 0 while no limits are loaded, which makes the
// ceiling in step 0 as well, so travellers cannot be added then.
std::int64_t RVSSOrderDetailVC::perShare() const {
    return order ? sys::integerValue(order->PersonNum.value_or("")) : 0;
}

std::string RVSSOrderDetailVC::sharePrice() const {
    // The order is charged the chosen departure's own price.
    const std::string departure = pdservice->travels ? pdservice->travels->PersonPrice : std::string();
    // An empty or zero departure price falls back to the product's lowest price. With neither, the
    // result is empty and showTotal counts it as 0.
    if (sys::floatValue(departure) > 0) return departure;
    return pdservice->tProductDetail ? pdservice->tProductDetail->MinPrice.value_or("") : std::string();
}

void RVSSOrderDetailVC::showTotal() {
    const float price = sys::floatValue(sharePrice());
    // The format prints no decimals: two shares at "1999.5" show 3999, and one share at "99.6"
    // shows 100.
    const std::string amount = sys::format("%0.f", double(float(cutNum) * price));
    if (auto label = ssOrderTotalLabel.lock()) label->setAttributedText(getUnitAttributedstr("￥", amount));
}

// Row 0 counts shares, row 1 travellers. With CutNum 3 and PersonNum 2, two shares allow four
// travellers; taking one share away lowers the cap to 1 × 2, so four travellers become two. Adding
// a share raises the ceiling but leaves the number of travellers as it is.
void RVSSOrderDetailVC::step(int row, bool up) {
    const std::int64_t most = order ? sys::integerValue(order->CutNum.value_or("")) : 0;
    // Serves the upward step only. The downward step works out its cap again, because cutNum may
    // have changed by then.
    const std::int64_t people = perShare() * std::int64_t(cutNum);
    if (up) {
        // Without limits `most` is 0, so the share count stays where it is.
        if (row == 0 && std::int64_t(cutNum) < most) ++cutNum;
        if (row == 1 && std::int64_t(person) < people) ++person;
    } else {
        if (row == 0 && cutNum > 1) --cutNum;
        if (row == 1 && person > 1) --person;
        // Never fewer than one traveller, whatever the limits say.
        const std::int64_t cap = std::max<std::int64_t>(1, perShare() * std::int64_t(cutNum));
        if (std::int64_t(person) > cap) person = std::uint64_t(cap);
    }
    // Both counts feed the display: the total follows the shares, and the reload redraws the
    // steppers and gives the last section one row per traveller.
    showTotal();
    if (auto table = tableView.lock()) table->reloadData();
}

// Section 0 holds the product and a heading, section 1 two steppers, two contact fields and a
// heading, section 2 the travellers. These counts, the heights and the cells in the two methods
// below depend on the same order and must change together.
int RVSSOrderDetailVC::numberOfRowsInSection(kit::TableView&, int section) {
    if (section == 0) return 2;
    if (section == 1) return 5;
    // Counting the rows also passes the number on: the traveller chooser receives this service, so
    // a reload after each step keeps toursOfNum equal to `person`.
    service->toursOfNum = person;
    return int(person);
}

std::optional<double> RVSSOrderDetailVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
    // The 30-point rows here and in the next section are the headings, matching the 30-point strip
    // that titleRow draws.
    if (indexPath.section == 0) return indexPath.row == 0 ? 70 : 30;
    if (indexPath.section == 1) return indexPath.row == 4 ? 30 : 44;
    return 70;
}

// Headings are built anew on each call instead of being dequeued. Their clear backgrounds let the
// table's grey show through.
std::shared_ptr<kit::TableViewCell> RVSSOrderDetailVC::titleRow(const std::string& text) {
    const double width = view()->frame().width();
    auto cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, "");
    auto strip = std::make_shared<kit::View>(kit::Rect(0, 0, width, 30));
    strip->setBackgroundColor(gfx::Color::clear());
    auto label = std::make_shared<kit::Label>(kit::Rect(10, 5, width - 20, 20));
    label->setFont(gfx::Font::systemFont(13));
    label->setBackgroundColor(gfx::Color::clear());
    label->setText(text);
    strip->addSubview(label);
    cell->contentView()->addSubview(strip);
    cell->setBackgroundColor(gfx::Color::clear());
    return cell;
}

std::shared_ptr<kit::TableViewCell> RVSSOrderDetailVC::cellForRowAtIndexPath(kit::TableView& table,
                                                                            const kit::IndexPath& indexPath) {
    std::shared_ptr<kit::TableViewCell> cell;
    // A copy, so that the stepper actions can capture the number by value and do not depend on
    // indexPath after this call.
    const int row = indexPath.row;
    if (indexPath.section == 0 && row == 0) {
        auto product = dequeueOrLoadCell<RVSSOrderCell>(table, RVSSOrderCell::kReuseIdentifier, "RVSSOrderCell");
        product->setDataSource(pdservice->tProductDetail.value_or(RVTemaiProductDetail5_3{}));
        // Must follow setDataSource, which has just written the product's lowest price into the
        // same label.
        if (auto price = product->productPriceLabel.lock()) price->setAttributedText(getUnitAttributedstr("￥", sharePrice()));
        // "2016-05-12" becomes "05月12日". With no chosen departure there are too few parts and the
        // label is not written.
        const auto parts = sys::componentsSeparatedBy(pdservice->travels ? pdservice->travels->TravelLineDate : "", "-");
        if (auto day = product->goDateLabel.lock(); day && parts.size() >= 3) day->setText(parts[1] + "月" + parts[2] + "日");
        cell = product;
    } else if (indexPath.section == 0) {
        cell = titleRow("数量选择");
    } else if (indexPath.section == 1 && row < 2) {
        auto stepper =
            dequeueOrLoadCell<RVTodoAddToursCell>(table, RVTodoAddToursCell::kReuseIdentifier, "RVTodoAddToursCell");
        auto weak = kit::weakOf(this);
        // The cell is given the counts as they stand now, so step has to reload the table to show
        // new ones. The captured row tells step which count to change.
        stepper->setDataSource(
            indexPath,
            [weak, row] {
                if (auto self = weak.lock()) self->step(row, false);
            },
            [weak, row] {
                if (auto self = weak.lock()) self->step(row, true);
            },
            person, cutNum, order.value_or(RVSSOrder{}));
        cell = stepper;
    } else if (indexPath.section == 1 && row < 4) {
        auto contact =
            dequeueOrLoadCell<RVTourUserInfoCell>(table, RVTourUserInfoCell::kReuseIdentifier, "RVTourUserInfoCell");
        contact->setDataSource(indexPath);
        if (auto field = contact->usesInfoTextFiled.lock()) {
            // Both contact rows draw on one reuse identifier, so a cell may come back from the
            // other row; the tag is therefore set on every pass.
            field->setTag(row == 2 ? kContactNameTag : kContactMobileTag);
            field->setDelegate(std::weak_ptr<kit::TextFieldDelegate>(kit::sharedOf(this)));
        }
        cell = contact;
    } else if (indexPath.section == 1) {
        cell = titleRow("请选择出行旅客");
    } else {
        auto traveller = dequeueOrLoadCell<RVTourListCell>(table, RVTourListCell::kReuseIdentifier, "RVTourListCell");
        // Rows count from 0 and the titles from 1, so row 0 reads "第1位旅客".
        if (auto title = traveller->titleLabel.lock()) title->setText(sys::format("第%ld位旅客", long(row) + 1));
        // The list may be shorter than the number of travellers, as it is filled only by AddTours.
        // Entries beyond that number have no row.
        if (std::size_t(row) < tourList.size()) {
            traveller->setDatasource(tourList[std::size_t(row)]);
        } else {
            // A row without a chosen traveller shows its title alone, also when reused.
            for (const auto& label : {traveller->tourNameLable, traveller->tourDetailLabel})
                if (auto shown = label.lock()) shown->setText("");
        }
        cell = traveller;
    }
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    return cell;
}

void RVSSOrderDetailVC::didSelectRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
    if (indexPath.section != 2) return;
    const auto& user = RVClient::shareInstance()->UserID;
    // Signed in means here that a UserID is present and not empty. The chooser opens from the
    // gate's callback, which does nothing if the form is gone by then.
    afterSignIn(kit::sharedOf(this), user && !user->empty(), [weak = kit::weakOf(this)] {
        if (auto self = weak.lock()) self->openTravellerChooser();
    });
}

void RVSSOrderDetailVC::openTravellerChooser() {
    // The product service and the chooser get the same home service, the one whose toursOfNum the
    // table has filled in.
    pdservice->homeService = service;
    auto chooser = std::make_shared<RVHotelCommonVC>(service);
    // Only the type "出境游" passes false. Any other type, and a form whose limits are not loaded,
    // passes true.
    chooser->setIsGuoNei(!(order && order->TravelTypeName == "出境游"));
    if (auto navigation = navigationController()) navigation->pushViewController(chooser, true);
}

// A new choice replaces the whole list instead of adding to it. Null records are left out, so
// those after them move up a row, and the rest are copied. A notification without a "TourList"
// keeps the present list and only redraws the table.
void RVSSOrderDetailVC::AddTours(const sys::Notification& notification) {
    if (const auto* chosen = notification.objectAs<RVTourListDictionary>()) {
        if (auto list = chosen->find("TourList"); list != chosen->end()) {
            tourList.clear();
            for (const auto& record : list->second)
                if (record) tourList.push_back(*record);
        }
    }
    if (auto table = tableView.lock()) table->reloadData();
}

void RVSSOrderDetailVC::textFieldDidBeginEditing(kit::TextField& field) {
    textFiledView = kit::sharedOf(&field);
}

void RVSSOrderDetailVC::textFieldDidEndEditing(kit::TextField& field) {
    // Text is stored when a field ends editing, not while it is typed. The name goes to the
    // session's contact name, and a field with any other tag writes to the client's Mobile;
    // neither is kept in this form.
    if (field.tag() == kContactNameTag)
        setSessionContactName(field.text());
    else
        RVClient::shareInstance()->Mobile = field.text();
}

}  // namespace ravo
