// The special-sale order form against the fixture servers: limits, steppers, total, travellers,
// contact and the order it places.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ScreenTest.h"
#include "api/RVClient.h"
#include "api/RVMyHomeService.h"
#include "api/RVProductDetailService.h"
#include "booking/RVProdcutWebVC.h"
#include "foundation/Conversion.h"
#include "foundation/FenAmount.h"
#include "foundation/JsonRead.h"
#include "foundation/PriceText.h"
#include "foundation/Settings.h"
#include "kit/AlertView.h"
#include "kit/Button.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/TableView.h"
#include "kit/TextField.h"
#include "kit/Toast.h"
#include "kit/URLOpener.h"
#include "kit/WebView.h"
#include "model/RVOrderList.h"
#include "net/HttpClient.h"
#include "orders/RVHotelCommonVC.h"
#include "orders/RVOrderListVC.h"
#include "parts/RVLoadingFailedView.h"
#include "payment/PayViewController.h"
#include "payment/RVWebViewPayVC.h"
#include "payment/SalePaySheet.h"
#include "sale/ContactName.h"
#include "sale/RVSSOrderCell.h"
#include "sale/RVSSOrderDetailVC.h"
#include "sale/RVTodoAddToursCell.h"
#include "sale/RVTourListCell.h"
#include "sale/RVTourUserInfoCell.h"
#include "sdk/AlipayService.h"
#include "sdk/WeChatApi.h"
#include "shell/PaymentSettlement.h"
#include "support/UiDriver.h"
#include "support/http/ClosingRelay.h"
#include "support/http/PageServer.h"
#include "sys/Format.h"
#include "sys/NotificationCenter.h"
#include "sys/NumberScan.h"

namespace ravo::test {
namespace {

using nlohmann::json;

constexpr const char* kLimits = "/Api/MobileProduct530/GetTemaiCutNum";
constexpr const char* kOrder = "/Api/MobileProduct530/SubmitTemaiOrder";
constexpr const char* kSale = "9001";
constexpr const char* kDetail = "/Api/MobileOrder450/GetOrderDetailByID";
constexpr const char* kOrderList = "/Api/MobileOrder450/GetV5OrderListByUserID";

// Takes the order form from a chosen departure to a placed order. The helpers follow that path:
// chosenDeparture() prepares the service, openForm() shows the form, tap() and choose() fill it,
// and the tests then send it and read what reached the server. Limits set with answerLimits() have
// to be in place before the form opens, since it asks for them then.
class SaleOrderTest : public ScreenTest {
protected:
    void SetUp() override {
        // The base sets up the servers and navigation that signing in needs. A failed ASSERT in
        // SetUp makes the framework skip the test body, so no test runs without a user.
        ScreenTest::SetUp();
        ASSERT_TRUE(signIn());
    }
    // The service as the date screen leaves it: product loaded, a departure (the first) chosen.
    std::shared_ptr<RVProductDetailService> chosenDeparture(const std::string& productId = kSale,
                                                            std::size_t departure = 0) {
        auto service = serviceFor(productId);
        service->TemaiProductWithImageWidth("375", "603", {}, {});
        // The callback holds the service by value and so keeps it alive until the reply arrives. A
        // departure index past the end of the list leaves travels as it was.
        service->TravelLinesWithSuccessBlock(
            [service, departure](const TravelLine& lines) {
                service->traveLines = lines;
                if (departure < lines.TravelLines.size()) service->travels = lines.TravelLines[departure];
            },
            {});
        settleRequests();
        return service;
    }
    std::shared_ptr<RVSSOrderDetailVC> openForm(std::shared_ptr<RVProductDetailService> service = nullptr) {
        auto form = RVSSOrderDetailVC::initWithProductService(service ? service : chosenDeparture());
        open(form);
        return form;
    }
    // Replaces the payload of the limits request with one entry. CutNum is the most shares that
    // can be taken and PersonNum the people a share covers. Both are text, as on the wire, so
    // tests can also pass an empty string or something that is no number.
    void answerLimits(const std::string& cutNum, const std::string& personNum) {
        server().inject(kLimits, devserver::Fault::replacePayload(
                                     json::array({{{"CutNum", cutNum}, {"PersonNum", personNum},
                                                   {"TravelTypeName", "出境游"}}})
                                         .dump()));
    }
    // Presses plus or minus in section 1, where row 0 holds the shares and row 1 the travellers.
    // The cell is looked up anew each time because a step may reload the table, and layout runs
    // first so that the row has a cell. A failed ASSERT leaves just this helper; the calling test
    // goes on.
    static void tap(RVSSOrderDetailVC& form, int row, bool up) {
        auto table = form.tableView.lock();
        table->layoutIfNeeded();
        auto cell = std::dynamic_pointer_cast<RVTodoAddToursCell>(table->cellForRowAtIndexPath(kit::IndexPath::forRow(row, 1)));
        ASSERT_TRUE(cell);
        if (up)
            cell->AddNumButton();
        else
            cell->diffNumButton();
    }
    // Builds the payload the traveller chooser sends. The document numbers count up from G1000, so
    // a test can tell which traveller was sent and in what order. The document's expiry date is
    // filled in here although the order is expected to leave it out.
    static RVTourListDictionary chosen(const std::vector<std::string>& names) {
        RVTouristRecords records;
        for (std::size_t i = 0; i < names.size(); ++i) {
            records.push_back(std::make_shared<RVTouristList5_3>(RVTouristList5_3::tourListWithDict(
                {{"UserName", names[i]}, {"UserPaper", "1"}, {"UserPaperID", "G" + std::to_string(1000 + i)},
                 {"UserPhone", "13900000000"}, {"UserNational", "中国"}, {"UserBirthTime", "1988-06-18"},
                 {"UserPaperUseTime", "2025-12-31"}, {"PersonType", "0"}})));
        }
        return {{"TourList", records}};
    }
    // Stands in for the traveller chooser. Whichever form is listening at that moment takes the
    // list, and tests read tourList directly afterwards without settling.
    static void choose(const std::vector<std::string>& names) {
        sys::NotificationCenter::defaultCenter().post("AddTours", chosen(names));
    }
    // Returns the newest alert's text, or an empty string when none is up. Comparing with ""
    // therefore checks that no alert is shown.
    static std::string alertMessage() {
        const auto shown = ui::alerts();
        return shown.empty() ? std::string() : shown.back()->message();
    }
    void closeAlerts() {
        for (const auto& alert : ui::alerts()) ui::tapAlertButton(alert, "确定");
    }
    static std::string totalShown(RVSSOrderDetailVC& form) {
        return form.ssOrderTotalLabel.lock()->attributedText()->string();
    }
    // Counts the rows that belong to the sale product, because the list holds the user's other
    // orders as well. A list that has not been loaded counts as 0.
    static std::size_t saleOrdersIn(const RVOrderListVC& list) {
        const auto& rows = list.service->orderList;
        if (!rows) return 0;
        return std::count_if(rows->begin(), rows->end(),
                             [](const RVOrderList& row) { return row.ProductID == kSale; });
    }
    // The sale's orders awaiting payment, as the server lists them.
    std::size_t pendingSaleOrders() {
        auto list = RVOrderListVC::afterPayment(1);
        open(list);
        const std::size_t count = saleOrdersIn(*list);
        navigation->popToRootViewController(false);
        settle();
        return count;
    }
};

TEST_F(SaleOrderTest, TheLimitsOfTheChosenDepartureAreAskedAndTheFormShows) {
    auto service = chosenDeparture();
    auto form = openForm(service);
    const auto sent = requestsTo(kLimits);
    ASSERT_EQ(sent.size(), 1u);
    // The request must name the day of the departure chosen on the service, since the limits
    // belong to that day and not to the product as a whole.
    EXPECT_EQ(sent[0]["GoDate"], service->travels->TravelLineDate);
    EXPECT_EQ(sent[0]["ProductID"], kSale);
    EXPECT_EQ(form->order->CutNum, "3");
    EXPECT_EQ(form->order->PersonNum, "2");
    auto table = form->tableView.lock();
    EXPECT_FALSE(table->isHidden());
    // Section 0 describes the product, section 1 holds the two steppers and the contact rows, and
    // section 2 has one row for each traveller. A new form starts with one traveller, hence the
    // single row.
    EXPECT_EQ(table->numberOfRowsInSection(0), 2);
    EXPECT_EQ(table->numberOfRowsInSection(1), 5);
    EXPECT_EQ(table->numberOfRowsInSection(2), 1);
    EXPECT_EQ(form->service->toursOfNum, 1u);
    EXPECT_EQ(form->title(), "特卖会");
}

// Nothing left on the departure: the form says so when it opens, but leaves the refusal to the
// server; an empty limit says nothing. Either way one share stays and the form can be sent.
TEST_F(SaleOrderTest, ASoldOutDepartureIsSaidNotRefused) {
    for (const char* most : {"0", ""}) {
        SCOPED_TRACE(most);
        // Clears the toasts of the previous pass, so that the count below belongs to this limit
        // alone.
        kit::Toast::dismissAll();
        answerLimits(most, "2");
        auto form = RVSSOrderDetailVC::initWithProductService(chosenDeparture());
        navigation->pushViewController(form, false);
        settleRequests();
        EXPECT_EQ(ui::toastTexts().size(), std::string(most).empty() ? 0u : 1u);
        ASSERT_TRUE(form->rightbutton);
        EXPECT_TRUE(form->rightbutton->isEnabled());
        EXPECT_EQ(form->cutNum, 1u);
        navigation->popToRootViewController(false);
        settle();
    }
}

TEST_F(SaleOrderTest, StepperSequencesStayWithinTheLimitsAndAboveOneTraveller) {
    struct Case {
        const char* name;
        const char* cutNum;
        const char* personNum;
        std::vector<std::pair<int, bool>> taps;  // row, up
        std::uint64_t shares, travellers;
    };
    // Both counts start at 1, and taps beyond a limit change nothing. With 2 people a share, three
    // shares stop at 6 travellers; giving one share back lowers the limit to 4 and cuts the
    // travellers from 6 to 4. A CutNum of 0 still leaves the one share, which takes two
    // travellers. A PersonNum of 0, or one that is not a number, leaves a single traveller.
    const std::vector<Case> cases = {
        {"one share takes two", "3", "2", {{1, true}, {1, true}, {1, true}}, 1, 2},
        {"three shares take six", "3", "2", {{0, true}, {0, true}, {0, true}, {1, true}, {1, true}, {1, true},
                                             {1, true}, {1, true}, {1, true}}, 3, 6},
        {"down to two shares", "3", "2", {{0, true}, {0, true}, {1, true}, {1, true}, {1, true}, {1, true},
                                          {1, true}, {0, false}}, 2, 4},
        {"nothing left", "0", "2", {{0, true}, {1, true}, {1, true}, {1, true}}, 1, 2},
        {"no people a share", "3", "0", {{0, true}, {1, true}, {0, false}, {1, false}}, 1, 1},
        {"not a number", "3", "两", {{1, true}, {0, false}}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answerLimits(c.cutNum, c.personNum);
        auto form = openForm();
        for (const auto& [row, up] : c.taps) tap(*form, row, up);
        EXPECT_EQ(form->cutNum, c.shares);
        EXPECT_EQ(form->person, c.travellers);
        // The traveller section has to follow the count, including when dropping a share has cut
        // it.
        EXPECT_EQ(form->tableView.lock()->numberOfRowsInSection(2), int(c.travellers));
        navigation->popToRootViewController(false);
        settle();
    }
}

// The order is charged the chosen departure's price: the form shows that, the product's lowest
// price only when the departure names none.
TEST_F(SaleOrderTest, TheTotalIsTheSharesAtTheDeparturesPriceWithoutDecimals) {
    auto service = chosenDeparture();
    // Rounding happens in the total and not in the price of one share: 1999.6 stays as it is in
    // the product row and becomes 2000 in the total. Two shares at 4199 make 8398. An empty or "0"
    // departure price falls back to the lowest price, so 1999 twice makes 3998.
    const struct {
        const char* departure;
        const char* lowest;
        int shares;
        const char* each;
        const char* total;
    } cases[] = {
        {"4199", "3999", 2, "4199", "8398"}, {"1999.6", "1", 1, "1999.6", "2000"},
        {"", "1999", 2, "1999", "3998"},      {"0", "1999", 1, "1999", "1999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.departure);
        // The same service serves each pass, so both prices are written before the new form opens
        // and reads them.
        service->travels->PersonPrice = c.departure;
        service->tProductDetail->MinPrice = c.lowest;
        auto form = openForm(service);
        // The form opens with one share, so one tap fewer than the wanted number is needed.
        for (int i = 1; i < c.shares; ++i) tap(*form, 0, true);
        EXPECT_EQ(totalShown(*form), std::string("￥") + c.total);
        auto table = form->tableView.lock();
        table->layoutIfNeeded();
        auto product = std::dynamic_pointer_cast<RVSSOrderCell>(table->cellForRowAtIndexPath(kit::IndexPath::forRow(0, 0)));
        ASSERT_TRUE(product);
        EXPECT_EQ(product->productPriceLabel.lock()->attributedText()->string(), std::string("￥") + c.each);
        navigation->popToRootViewController(false);
        settle();
    }
}

TEST_F(SaleOrderTest, TheProductRowShowsTheDayAndTravellerRowsTheirNumber) {
    auto service = chosenDeparture();
    service->travels->TravelLineDate = "2015-03-08";
    answerLimits("3", "2");
    auto form = openForm(service);
    auto table = form->tableView.lock();
    auto product = std::dynamic_pointer_cast<RVSSOrderCell>(table->cellForRowAtIndexPath(kit::IndexPath::forRow(0, 0)));
    EXPECT_EQ(product->goDateLabel.lock()->text(), "03月08日");
    // A second share raises the limit to four travellers, and three taps take the count from 1 to
    // 4. With two names chosen, the third row then exists but has nobody in it.
    tap(*form, 0, true);
    for (int i = 0; i < 3; ++i) tap(*form, 1, true);
    choose({"张悦", "李华"});
    settle();
    auto third = std::dynamic_pointer_cast<RVTourListCell>(table->cellForRowAtIndexPath(kit::IndexPath::forRow(2, 2)));
    ASSERT_TRUE(third);
    EXPECT_EQ(third->titleLabel.lock()->text(), "第3位旅客");
    EXPECT_EQ(third->tourNameLable.lock()->text(), "");
    // A second choice replaces the first.
    choose({"王五"});
    EXPECT_EQ(form->tourList.size(), 1u);
    EXPECT_EQ(form->tourList[0].UserName, "王五");
    // Choosing fewer people does not lower the number of travellers: it stays at 4 with one name
    // in the list.
    EXPECT_EQ(form->service->toursOfNum, 4u);
}

TEST_F(SaleOrderTest, AnOutboundDepartureOpensTheOutboundTravellers) {
    auto form = openForm();
    // Section 2 holds the traveller rows, and selecting one opens the chooser. The delegate method
    // is called directly in place of a touch.
    form->didSelectRowAtIndexPath(*form->tableView.lock(), kit::IndexPath::forRow(0, 2));
    settle();
    auto chooser = topAs<RVHotelCommonVC>();
    ASSERT_TRUE(chooser);
    EXPECT_FALSE(chooser->isGuoNei);
    // The form hands its own service to the product service, so the traveller count it keeps there
    // is within reach of the screens that receive the product service.
    EXPECT_EQ(form->pdservice->homeService, form->service);
}

TEST_F(SaleOrderTest, TheContactComesFromTheSessionAndTypedValuesStayInMemory) {
    auto form = openForm();
    auto table = form->tableView.lock();
    // Rows 2 and 3 of section 1, below the two steppers, are the contact's name and mobile number.
    auto field = [&](int row) {
        return std::dynamic_pointer_cast<RVTourUserInfoCell>(table->cellForRowAtIndexPath(kit::IndexPath::forRow(row, 1)))
            ->usesInfoTextFiled.lock();
    };
    EXPECT_EQ(field(2)->text(), "张悦");
    EXPECT_EQ(field(3)->text(), "13800138000");
    // Setting the text is not yet an edit as far as the form is concerned; the value is taken over
    // when the field reports the end of editing, so both steps are needed.
    field(2)->setText("测试联系人乙");
    form->textFieldDidEndEditing(*field(2));
    field(3)->setText("13911112222");
    form->textFieldDidEndEditing(*field(3));
    EXPECT_EQ(sessionContactName(), "测试联系人乙");
    EXPECT_EQ(RVClient::shareInstance()->Mobile, "13911112222");
    // Lets outstanding work finish first, since a write still waiting would otherwise be missed by
    // the search of the files.
    runUntilIdle();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home())) {
        // rfind with position 0 is a test for a prefix, so files beside the database whose names
        // begin the same way are searched too. They are read as raw bytes, which finds the name
        // wherever it lies in the file.
        if (!entry.is_regular_file() || entry.path().filename().string().rfind("RavoDB", 0) != 0) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        EXPECT_EQ(bytes.str().find("测试联系人乙"), std::string::npos) << entry.path();
    }
}

TEST_F(SaleOrderTest, TheContactCheckStopsTheOrder) {
    auto form = openForm();
    struct Case {
        std::string name;
        std::string mobile;
        std::string alert;
    };
    // Each case gets one check further: no name, a letter in the number, ten digits instead of
    // eleven, and finally a good contact, which stops at the missing travellers. The contact is
    // thus checked before the travellers.
    const std::vector<Case> cases = {{"", "13800138000", "填写联系人的姓名"},
                                     {"张悦", "1380013800a", "填写正确的联系方式"},
                                     {"张悦", "1380013800", "填写正确的联系方式"},
                                     {"张悦", "13800138000", "请选择出行旅客"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alert + " " + c.mobile);
        // The contact is put straight into the session and not typed, because the form takes it
        // from there when the button is tapped.
        setSessionContactName(c.name);
        RVClient::shareInstance()->Mobile = c.mobile;
        form->ClickYuDingButton();
        settle();
        EXPECT_EQ(alertMessage(), c.alert);
        closeAlerts();
    }
    // Full-width digits pass here; the server refuses them.
    RVClient::shareInstance()->Mobile = "１３８００１３８０００";
    // No traveller has been chosen, yet the check passes: checkInput() covers the contact, and the
    // travellers are checked separately when the button is tapped.
    EXPECT_TRUE(form->checkInput());
    EXPECT_TRUE(requestsTo(kOrder).empty());
}

TEST_F(SaleOrderTest, TheOrderCarriesTheFirstTravellersTheirBirthDatesAndTheSharesTimesTravellers) {
    answerLimits("3", "2");
    auto form = openForm();
    // The steps end at two shares and two travellers with three people chosen: the travellers go
    // from 1 to 3 and then back to 2. BuyNum is therefore 2 × 2 = "4", and Tourist carries the
    // first two people, dropping the third.
    tap(*form, 0, true);
    for (int i = 0; i < 2; ++i) tap(*form, 1, true);
    choose({"张悦", "李华", "王五"});
    tap(*form, 1, false);
    form->ClickYuDingButton();
    settleRequests();
    const auto sent = requestsTo(kOrder);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["BuyNum"], "4");
    EXPECT_EQ(sent[0]["StartCity"], "0");
    EXPECT_EQ(sent[0]["ConnectName"], "张悦");
    EXPECT_EQ(sent[0]["ConnectMobile"], "13800138000");
    EXPECT_EQ(sent[0]["UserID"], kDemoUserID);
    EXPECT_EQ(sent[0]["GoDate"], form->pdservice->travels->TravelLineDate);
    ASSERT_EQ(sent[0]["Tourist"].size(), 2u);
    // Compares the whole object, so an extra field would fail as well. The expiry date given by
    // chosen() is absent from what is sent.
    EXPECT_EQ(sent[0]["Tourist"][1], (json{{"UserName", "李华"}, {"UserPaper", "1"}, {"UserPaperID", "G1001"},
                                           {"UserPhone", "13900000000"}, {"UserNational", "中国"},
                                           {"UserBirthTime", "1988-06-18"}, {"PersonType", "0"}}));
    EXPECT_TRUE(form->dataDic);
    EXPECT_FALSE(ui::shownTexts().empty());
}

TEST_F(SaleOrderTest, TheChannelsTakeTheServersOrderAndAmount) {
    auto service = chosenDeparture();
    // Makes the lowest price differ plainly from the departure's price, so that a mix-up would
    // show in the total and in the amount handed to the channels.
    service->tProductDetail->MinPrice = "1";
    auto form = openForm(service);
    // The form shows what the order is charged: the departure's price, not the lowest.
    EXPECT_EQ(totalShown(*form), "￥" + sys::format("%0.f", sys::doubleValue(service->travels->PersonPrice)));
    choose({"张悦"});
    form->ClickYuDingButton();
    settleRequests();
    // The labels stand in the order of the sheet's rows, which ClickIndex() and payBy() number
    // from 0: bank, card, Alipay, WeChat, gift card.
    for (const char* entry : {"建行手机支付", "信用卡快捷支付", "支付宝支付", "微信支付", "代金卡支付"})
        EXPECT_TRUE(ui::findShownLabel(entry)) << entry;
    const std::string id = toString(jsonField(form->dataDic.get(), "OrderId")).value_or("");
    const std::string amount = toString(jsonField(form->dataDic.get(), "prepayMent")).value_or("");
    ASSERT_FALSE(id.empty());
    // Amounts are compared in fen, as whole numbers, so a different number of decimals in the two
    // texts does not matter.
    EXPECT_EQ(fenFromText(amount), fenFromText(service->travels->PersonPrice));
    ASSERT_TRUE(ui::tapText("建行手机支付"));
    settle();
    const std::string payWeb = "http://" + Settings::current().payWebHost;
    auto bank = topAs<RVProdcutWebVC>();
    ASSERT_TRUE(bank);
    // The bank address joins the order number the server returned and the signed-in user's with a
    // dash. It can be right only if the sheet uses the reply and not values of the form.
    EXPECT_EQ(bank->pdservice->infoStr, payWeb + "/CcbPayBank/" + id + "-" + kDemoUserID);
    EXPECT_EQ(bank->GAStr, "->订单支付");
    navigation->popViewController(false);

    form->ClickIndex(1);
    settle();
    auto card = topAs<RVWebViewPayVC>();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->infoStr, payWeb + "/QuickPayBank/" + id + "-" + kDemoUserID + "?source=iphone&channel=0");
    navigation->popViewController(false);

    form->ClickIndex(4);
    settle();
    auto giftCard = topAs<PayViewController>();
    ASSERT_TRUE(giftCard);
    EXPECT_EQ(giftCard->orderID, id);
    EXPECT_EQ(giftCard->orderSonID, "0");
    EXPECT_EQ(giftCard->nRemainMoney, fenFromText(amount));
    // The lowest price was set to 1 yuan, which is 100 fen. An amount above that confirms that the
    // gift card page was given the departure's price.
    EXPECT_GT(giftCard->nRemainMoney, 100);
    navigation->popViewController(false);

    // A done payment leads to all orders (Alipay's outcomes: SalePaymentTest).
    sys::NotificationCenter::defaultCenter().post("paySuccess");
    settle();
    // State 2 is the list of all orders; state 1, used by pendingSaleOrders(), is the one for
    // orders awaiting payment.
    EXPECT_EQ(topAs<RVOrderListVC>()->service->orderState, 2u);
}

TEST_F(SaleOrderTest, UnusableRepliesFailWithoutACrash) {
    // An empty list is valid JSON but brings no limits. It has to end as a failed load with the
    // table hidden, as a form without limits could not bound its steppers.
    server().inject(kLimits, devserver::Fault::replacePayload("[]"));
    auto form = RVSSOrderDetailVC::initWithProductService(chosenDeparture());
    navigation->pushViewController(form, false);
    settleRequests();
    EXPECT_EQ(ui::toastTexts(), std::vector<std::string>{"加载失败"});
    EXPECT_TRUE(form->tableView.lock()->isHidden());
    ASSERT_EQ(viewsOf<RVLoadingFailedView>(form->view()).size(), 1u);
    // The retry view asks for the limits again. The injected reply has been used up by then, so
    // the server's own answer lets the table appear.
    ASSERT_TRUE(ui::tap(viewsOf<RVLoadingFailedView>(form->view())[0]));
    settleFor();
    EXPECT_FALSE(form->tableView.lock()->isHidden());

    choose({"张悦"});
    // The reply has a number, a name and an amount but no orderCode. An order lacking one of the
    // values the payment needs is not kept, and the form reports it like a sold-out departure.
    server().inject(kOrder, devserver::Fault::replacePayload(
                                json{{"OrderId", "1"}, {"ProductName", "x"}, {"prepayMent", "1.00"}}.dump()));
    form->ClickYuDingButton();
    settleRequests();
    EXPECT_EQ(ui::toastTexts(), std::vector<std::string>{"剩余份数不足，请电询"});
    EXPECT_FALSE(form->dataDic);
}

// Only a readable reply that names no order reads as sold out; a refusal says why, and a
// failure never shows nothing. A submission that never reached the server (the connection
// refused) is a refusal too: the form stays, with its choices, for another try.
TEST_F(SaleOrderTest, AFailedSubmitSaysWhatWentWrong) {
    const struct {
        const char* name;
        std::optional<devserver::Fault> fault;  // none: the connection is refused
        const char* toast;
    } cases[] = {
        {"names no order", devserver::Fault::replacePayload("{}"), "剩余份数不足，请电询"},
        {"refused", devserver::Fault::replaceBody(R"({"MC":"2001","MS":"该班期已停售","Content":""})"),
         "该班期已停售"},
        {"refused without a word", devserver::Fault::replaceBody(R"({"MC":"2001","MS":"","Content":""})"),
         "暂时无法连接，请稍后再试"},
        {"no such address", devserver::Fault::httpStatus(404), "暂时无法连接，请稍后再试"},
        {"connection refused", std::nullopt, "暂时无法连接，请稍后再试"},
    };
    auto form = openForm();
    choose({"张悦"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kit::Toast::dismissAll();
        // Requests add up over the cases, so each pass compares with the count it started from.
        const std::size_t submits = requestsTo(kOrder).size();
        const Settings settings = Settings::current();
        if (c.fault) {
            server().inject(kOrder, *c.fault);
        } else {
            Settings refused = settings;
            // The temporary page server lives until the end of this statement. Its address then
            // belongs to a port that has just been closed, which makes the connection attempt be
            // refused.
            refused.businessApiBase = test::PageServer().address("");
            Settings::install(refused);
        }
        form->ClickYuDingButton();
        settleRequests();
        settle();
        // The working address is put back before the next pass, which uses the same form and needs
        // the real server again.
        Settings::install(settings);
        EXPECT_EQ(ui::toastTexts(), std::vector<std::string>{c.toast});
        EXPECT_FALSE(form->dataDic);
        EXPECT_EQ(navigation->topViewController(), form);
        // With the connection refused nothing arrives at the server, so the count stays; each of
        // the other cases adds one request.
        EXPECT_EQ(requestsTo(kOrder).size(), submits + (c.fault ? 1 : 0));
    }
    // The form, as chosen, submits again with the next tap.
    const std::size_t submits = requestsTo(kOrder).size();
    form->ClickYuDingButton();
    settleRequests();
    EXPECT_EQ(requestsTo(kOrder).size(), submits + 1);
}

// A submit without a readable answer, or answered with a server error once the order was made,
// may have placed the order: the pending orders are shown, read again, with the one order made,
// instead of the form inviting a second order. So may one whose reply was lost on a kept-alive
// connection, though the server stopped listening before libcurl's new connection to send it again.
TEST_F(SaleOrderTest, ASubmitWithoutAReadableAnswerShowsThePendingOrders) {
    const struct {
        const char* name;
        std::optional<devserver::Fault> fault;  // none: the reply lost through a relay that stops listening
    } cases[] = {
        {"reply lost", devserver::Fault::dropConnection()},
        {"reply garbled", devserver::Fault::replaceBody("{\"MC")},
        {"server error once made", devserver::Fault::httpStatus(500)},
        {"reply lost as the server goes", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass leaves another unpaid order behind, so the expected number is one more than
        // was counted before this submission.
        const std::size_t pending = pendingSaleOrders();
        std::optional<ClosingRelay> relay;
        std::size_t departure = 0;
        if (!c.fault) {
            // The rows before hold every share of the first departure, and the second is sold out.
            departure = 2;
            // The relay stands in front of the business server before the form opens, so the
            // form's loading already runs through it and leaves a connection open for the
            // submission to use.
            relay.emplace(server().port(devserver::Role::Business));
            sendBusinessThrough(relay->address());
        }
        auto form = openForm(chosenDeparture(kSale, departure));
        choose({"张悦"});
        kit::Toast::dismissAll();
        const std::size_t submits = requestsTo(kOrder).size();
        if (c.fault) {
            server().inject(kOrder, *c.fault);
        } else {
            // Armed after the form has loaded and the travellers are chosen, so the reply that
            // gets lost is the submission's and not that of the limits request.
            relay->loseNextReply();
        }
        form->ClickYuDingButton();
        if (relay) sendBusinessDirect();  // the server is back for what follows
        settleRequests();
        settle();
        EXPECT_EQ(requestsTo(kOrder).size(), submits + 1);
        EXPECT_EQ(ui::toastTexts(), std::vector<std::string>{"订单提交结果未知，请在待付款订单中核对"});
        auto list = std::dynamic_pointer_cast<RVOrderListVC>(navigation->topViewController());
        ASSERT_TRUE(list);
        EXPECT_EQ(list->service->orderState, 1u);
        EXPECT_TRUE(list->IsOrderState);  // its back leads past the form
        // One more pending order shows two things: the order whose reply was unusable did get
        // placed, and it was placed once. A list read before the submission would still show the
        // old number.
        EXPECT_EQ(saleOrdersIn(*list), pending + 1);
        // Without a readable answer the form holds no order, even though one now exists on the
        // server.
        EXPECT_FALSE(form->dataDic);
        navigation->popToRootViewController(false);
        settle();
    }
}

TEST_F(SaleOrderTest, AnOrderWithoutItsNumbersStartsNoChannel) {
    auto form = openForm();
    const std::size_t depth = stackSize();
    for (const char* missing : {"orderid", "ordercode", "prepayment"}) {
        SCOPED_TRACE(missing);
        SpecialSalePayment payment{
            {{"orderid", "123"}, {"ordercode", "A45"}, {"pname", "特卖会"}, {"prepayment", "1999.50"}},
            nullptr,
            ""};
        // Blanks one of the three values in turn while the others stay good, so each is shown to
        // be required by itself. Every channel must then stop at the alert.
        payment.order[missing] = "";
        for (long index = 0; index < 5; ++index) {
            SalePaySheet::payBy(form, payment, index);
            settle();
            EXPECT_EQ(alertMessage(), "参数出错") << index;
            closeAlerts();
        }
    }
    // Beyond the sheet's rows nothing happens at all.
    const SpecialSalePayment whole{
        {{"orderid", "123"}, {"ordercode", "A45"}, {"pname", "特卖会"}, {"prepayment", "1999.50"}},
        nullptr,
        ""};
    // These are the first values outside the rows 0 to 4 on either side. Here the order is
    // complete, so the missing alert comes from the index and not from the order.
    for (long index : {-1L, 5L}) SalePaySheet::payBy(form, whole, index);
    settle();
    EXPECT_TRUE(ui::alerts().empty());
    EXPECT_EQ(stackSize(), depth);
}

TEST_F(SaleOrderTest, TapsWhileASubmissionIsOutSendNothing) {
    auto form = openForm();
    choose({"张悦"});
    // Holds the reply back for half a second, so the second tap falls while the first submission
    // is still out.
    server().inject(kOrder, devserver::Fault::delay(0.5));
    form->ClickYuDingButton();
    form->ClickYuDingButton();
    settleRequests();
    const auto texts = ui::shownTexts();
    // Each sheet shows this label once, so counting it counts the sheets. One sheet and one
    // request mean that the second tap was ignored.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "建行手机支付"), 1);
    EXPECT_EQ(requestsTo(kOrder).size(), 1u);
    // A later tap offers the placed order's sheet again; it places no second order.
    form->ClickYuDingButton();
    settleRequests();
    EXPECT_EQ(requestsTo(kOrder).size(), 1u);
    const auto again = ui::shownTexts();
    // The first sheet has not been dismissed, so offering the payment again brings the label's
    // count to two while the number of orders sent stays at one.
    EXPECT_EQ(std::count(again.begin(), again.end(), "建行手机支付"), 2);
}

TEST_F(SaleOrderTest, ObserversEndWithTheFormAndItsBackButton) {
    std::weak_ptr<RVSSOrderDetailVC> gone;
    {
        auto form = openForm();
        gone = form;
        // The test still holds the form here, so its destructor cannot have run. That tourList
        // stays empty shows that the back button itself ends the listening.
        form->bsBackBarClicked();
        settleFor(1);
        EXPECT_EQ(stackSize(), 1u);
        choose({"张悦"});
        EXPECT_TRUE(form->tourList.empty());
    }
    EXPECT_TRUE(gone.expired());
    // With the form gone, each name it listened to is posted once more; nothing may crash or
    // change the stack.
    for (const char* name : {"AddTours", "payCancel", "paySuccess"})
        sys::NotificationCenter::defaultCenter().post(name, chosen({"张悦"}));
    EXPECT_EQ(stackSize(), 1u);
}

// The form's own payment road: the payment host and WeChat over the fixture's TLS, the channels'
// stand-ins as a phone with Alipay installed has them.
class SalePaymentTest : public SaleOrderTest {
protected:
    void configureServer(devserver::DevServerOptions& options) override {
        options.tlsRoles = {devserver::Role::PayHost, devserver::Role::WeChat};
    }
    void SetUp() override {
        sdk::AlipayService::reset();
        sdk::WeChatApi::reset();
        SaleOrderTest::SetUp();
        // Answers the question whether Alipay is installed with yes. TearDown() resets the opener,
        // so the answer holds for this fixture's tests alone.
        kit::URLOpener::shared().setCanOpenScheme("alipay", [] { return true; });
    }
    void TearDown() override {
        kit::URLOpener::shared().reset();
        SaleOrderTest::TearDown();
        sdk::AlipayService::reset();
        sdk::WeChatApi::reset();
    }
    // An order placed and its sheet up.
    std::shared_ptr<RVSSOrderDetailVC> placeOrder() {
        auto form = openForm();
        choose({"张悦"});
        form->ClickYuDingButton();
        settleRequests();
        return form;
    }
    // Reads a field of the placed order's reply as text, or "" when the field is missing. The keys
    // must be spelled as the server writes them, such as OrderId and prepayMent.
    static std::string replied(const RVSSOrderDetailVC& form, const char* key) {
        return toString(jsonField(form.dataDic.get(), key)).value_or("");
    }
    // Taps a row of the sheet on screen, so a sheet must be up. Requests are settled first, then
    // the screens and alerts they lead to.
    void payBy(const char* channel) {
        ASSERT_TRUE(ui::tapText(channel));
        settleRequests();
        settle();
    }
    // WeChat Pay chosen again for the placed order, up to the request handed to WeChat.
    void payWeChat(RVSSOrderDetailVC& form) {
        // Chooses row 3 on the form directly, without needing a sheet on screen. The wait on the
        // shared HttpClient covers calls still out after settleRequests(), so the request to
        // WeChat has been recorded when this returns.
        form.ClickIndex(3);
        settleRequests();
        ASSERT_TRUE(runUntil([] { return net::HttpClient::shared().pendingCount() == 0; }));
        settle();
    }
    void backInTheApp() {
        // Says that the app has come to the front again, which is when the form looks up its
        // order. The name has to be spelled exactly like this, since notifications are matched by
        // their text.
        sys::NotificationCenter::defaultCenter().post("appDidBecomeAcive");
        settleRequests();
        settle();
    }
};

constexpr const char* kPayConfig = "/GetPayConfig";

TEST_F(SalePaymentTest, AlipayTakesTheConfigurationFirstAndItsResultOpensTheOrders) {
    struct Case {
        const char* status;
        std::uint64_t orderState;
        const char* alert;
    };
    // 9000 is a payment done and leads to all orders without an alert. 6001 is a cancelled one,
    // which leads to the orders awaiting payment and shows the memo. The memo is set in both
    // passes, so its absence in the first shows that success ignores it.
    for (const Case& c : {Case{"9000", 2, ""}, Case{"6001", 1, "用户中途取消"}}) {
        SCOPED_TRACE(c.status);
        sdk::AlipayService::control().resultStatus = c.status;
        sdk::AlipayService::control().memo = "用户中途取消";
        auto form = placeOrder();
        const std::size_t depth = stackSize();
        payBy("支付宝支付");
        const auto asked = requestsTo(kPayConfig);
        ASSERT_FALSE(asked.empty());
        // The last request is the one of this pass, as those of the earlier pass are still
        // recorded. PayType is "2" for Alipay; WeChat sends "1".
        EXPECT_EQ(asked.back()["IsOrvex"], "false");
        EXPECT_EQ(asked.back()["PayType"], "2");
        const auto& payments = sdk::AlipayService::control().payments;
        ASSERT_FALSE(payments.empty());
        // The trade number is "01", the order number, an underscore and the order code, so order
        // 123 with code A45 would give "01123_A45". The closing quote is part of the search, which
        // rules out anything following the code.
        EXPECT_NE(payments.back().orderString.find("out_trade_no=\"01" + replied(*form, "OrderId") + "_" +
                                                   replied(*form, "orderCode") + "\""),
                  std::string::npos);
        // One list, whichever notifications the result brought.
        EXPECT_EQ(stackSize(), depth + 1);
        auto list = topAs<RVOrderListVC>();
        ASSERT_TRUE(list);
        EXPECT_EQ(list->service->orderState, c.orderState);
        EXPECT_TRUE(list->IsOrderState);
        EXPECT_EQ(alertMessage(), c.alert);
        closeAlerts();
        navigation->popToRootViewController(false);
        settle();
    }
}

// An Alipay answer that leaves the payment open (pending): the form reads its order, which is not
// paid, says the outcome is unknown and stays, its button offering the order again. Nothing was
// announced, so it still listens, but takes no outcome while another screen is in front.
TEST_F(SalePaymentTest, AnOpenAlipayAnswerReadsTheOrderAndKeepsTheForm) {
    sdk::AlipayService::control().resultStatus = "8000";
    auto form = placeOrder();
    const std::size_t depth = stackSize();
    payBy("支付宝支付");
    settleRequests();
    EXPECT_EQ(requestsTo(kDetail).size(), 1u);
    EXPECT_EQ(ui::toastTexts(), std::vector<std::string>{"支付结果未知，请核对订单"});
    EXPECT_TRUE(ui::alerts().empty());
    EXPECT_EQ(stackSize(), depth);
    // A blank screen covers the form before the cancellation is posted. The extra level in the
    // stack below is this screen; an order list would have made it two.
    navigation->pushViewController(std::make_shared<kit::ViewController>(), false);
    settle();
    sys::NotificationCenter::defaultCenter().post("payCancel");
    settle();
    EXPECT_EQ(stackSize(), depth + 1);
}

// A form left in the stack takes no other screen's Alipay outcome, before or after its own.
TEST_F(SalePaymentTest, TheFormTakesOnlyItsOwnAlipayOutcome) {
    auto form = placeOrder();
    const std::size_t depth = stackSize();
    // Posts a cancellation and the notification that belongs to the client's current payState. The
    // state is shared and changes with a payment, so the name is worked out at each call.
    auto othersOutcomes = [] {
        auto& center = sys::NotificationCenter::defaultCenter();
        center.post("payCancel");
        center.post(RVClient::getNontStateString(RVClient::shareInstance()->payState));
    };
    othersOutcomes();
    settle();
    EXPECT_EQ(stackSize(), depth);
    sdk::AlipayService::control().resultStatus = "6001";
    payBy("支付宝支付");
    // The form's own cancelled payment adds the order list. The same foreign outcomes posted after
    // it must not add another.
    EXPECT_EQ(stackSize(), depth + 1);
    closeAlerts();
    othersOutcomes();
    settle();
    EXPECT_EQ(stackSize(), depth + 1);
}

// WeChat tells the app no outcome: back from it, the form reads its order. Still due, the form
// stays for another try; paid, "支付成功" and all orders, once. A start that never reached WeChat
// leaves nothing listening.
TEST_F(SalePaymentTest, BackFromWeChatTheOrderSaysWhetherItIsPaid) {
    auto form = placeOrder();
    const std::size_t depth = stackSize();
    // WeChat's token request fails, so the payment stops before anything is handed to WeChat.
    // Coming back to the app afterwards must not read the order.
    server().inject("/cgi-bin/token", devserver::Fault::httpStatus(500).withBody("<html>"));
    payBy("微信支付");
    ASSERT_TRUE(runUntil([] { return net::HttpClient::shared().pendingCount() == 0; }));
    settle();
    EXPECT_EQ(alertMessage(), "获取订单失败");
    closeAlerts();
    backInTheApp();
    EXPECT_TRUE(requestsTo(kDetail).empty());
    EXPECT_EQ(stackSize(), depth);

    payWeChat(*form);
    backInTheApp();
    EXPECT_EQ(requestsTo(kDetail).size(), 1u);
    EXPECT_EQ(stackSize(), depth);

    payWeChat(*form);
    std::optional<sdk::PaymentOutcome> taken;
    // Settles the payment on the server's side, using the prepay number of the latest request
    // handed to WeChat. The outcome comes through a callback, so the test waits for it; returning
    // to the app earlier could still find the order unpaid.
    shell::settleWeChatPayment(sdk::WeChatApi::control().requests.back().prepayId,
                               [&](sdk::PaymentOutcome outcome) { taken = outcome; });
    ASSERT_TRUE(runUntil([&] { return taken.has_value(); }));
    EXPECT_EQ(*taken, sdk::PaymentOutcome::Paid);
    backInTheApp();
    EXPECT_EQ(ui::toastTexts(), std::vector<std::string>{"支付成功"});
    auto list = topAs<RVOrderListVC>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->service->orderState, 2u);
    // The payment has already been dealt with, so another return to the app must not put a second
    // list on the stack.
    backInTheApp();
    EXPECT_EQ(stackSize(), depth + 1);
}

// Once the form has placed its order, its button offers that order's payment again: a failed or
// abandoned payment never leads to a second order. A payment that failed to start leaves no
// listener that would take another screen's outcome.
TEST_F(SalePaymentTest, ARetryFromTheFormPaysTheSameOrder) {
    auto form = placeOrder();
    const std::size_t depth = stackSize();
    // The configuration is lost on the way, so Alipay is not started. After "否" the form must have
    // stopped waiting for a result, which the posted cancellation then tests.
    server().inject(kPayConfig, devserver::Fault::dropConnection());
    payBy("支付宝支付");
    ASSERT_EQ(ui::alerts().size(), 1u);
    ui::tapAlertButton(ui::alerts()[0], "否");
    // The sheet and the host's toast go on the clock.
    settleFor(1);
    sys::NotificationCenter::defaultCenter().post("payCancel");
    settle();
    EXPECT_EQ(stackSize(), depth);

    form->ClickYuDingButton();
    settleRequests();
    EXPECT_EQ(requestsTo(kOrder).size(), 1u);
    sdk::AlipayService::control().resultStatus = "9000";
    payBy("支付宝支付");
    ASSERT_FALSE(sdk::AlipayService::control().payments.empty());
    // The retried payment carries the number from the first reply. Together with the unchanged
    // count of submissions, it shows that the same order is being paid.
    EXPECT_NE(sdk::AlipayService::control().payments.back().orderString.find(replied(*form, "OrderId")),
              std::string::npos);
    EXPECT_EQ(requestsTo(kOrder).size(), 1u);
    EXPECT_TRUE(topAs<RVOrderListVC>());
}

// A form changed after its order was placed asks for another order: it is checked and placed
// anew, and the sheet pays that order at its own amount. Unchanged, the button pays the order
// placed.
TEST_F(SalePaymentTest, AChangedFormPlacesANewOrderAndPaysItsAmount) {
    auto form = placeOrder();
    const std::string first = replied(*form, "OrderId");
    // Kept as whole fen, so that the later comparison with twice the amount is exact.
    const std::int64_t firstAmount = fenFromText(replied(*form, "prepayMent"));
    form->ClickYuDingButton();
    settleRequests();
    EXPECT_EQ(requestsTo(kOrder).size(), 1u);

    // Two shares for two travellers, the second not chosen yet: the form's own checks.
    tap(*form, 0, true);
    tap(*form, 1, true);
    form->ClickYuDingButton();
    settle();
    EXPECT_EQ(alertMessage(), "请选择出行旅客");
    closeAlerts();
    EXPECT_EQ(requestsTo(kOrder).size(), 1u);
    choose({"张悦", "李华"});
    form->ClickYuDingButton();
    settleRequests();
    ASSERT_EQ(requestsTo(kOrder).size(), 2u);
    EXPECT_EQ(requestsTo(kOrder).back()["BuyNum"], "4");
    EXPECT_NE(replied(*form, "OrderId"), first);
    const std::int64_t amount = fenFromText(replied(*form, "prepayMent"));
    // The new order has two shares against one before, so its amount doubles. An amount left over
    // from the first order would be half of it.
    EXPECT_EQ(amount, 2 * firstAmount);
    form->ClickIndex(4);
    settle();
    auto giftCard = topAs<PayViewController>();
    ASSERT_TRUE(giftCard);
    EXPECT_EQ(giftCard->orderID, replied(*form, "OrderId"));
    EXPECT_EQ(giftCard->nRemainMoney, amount);
    navigation->popViewController(false);
    settle();
    // As it placed the new order, the form pays that one.
    form->ClickYuDingButton();
    settleRequests();
    EXPECT_EQ(requestsTo(kOrder).size(), 2u);
}

// The bank page's "返回商户" and its notify page, paid or not, lead to a new list of all orders
// read from the server; nothing is said of the order.
TEST_F(SalePaymentTest, TheBankPagesWayBackShowsAllOrders) {
    for (const char* path : {"/mobile_four/close", "/frontNotify_CCB_Mobile?orderid=1"}) {
        SCOPED_TRACE(path);
        placeOrder();
        payBy("建行手机支付");
        auto bank = topAs<RVProdcutWebVC>();
        ASSERT_TRUE(bank && bank->webView);
        // Forgets what opening the form and placing the order sent, so the counts below cover just
        // the way back from the bank.
        server().clearRequests();
        const std::string address = "http://" + Settings::current().payWebHost + path;
        // False tells the web view not to load the address: the app takes it as a signal to leave
        // the bank page. Both addresses have to lead to the same list.
        EXPECT_FALSE(bank->shouldStartLoadWithRequest(*bank->webView,
                                                      net::Request(*net::URL::fromString(address)),
                                                      kit::WebViewNavigationType::LinkClicked));
        settleRequests();
        settle();
        auto list = topAs<RVOrderListVC>();
        ASSERT_TRUE(list);
        EXPECT_EQ(list->service->orderState, 2u);
        EXPECT_EQ(list->title(), "我的订单");
        EXPECT_EQ(requestsTo(kOrderList).size(), 1u);
        EXPECT_TRUE(requestsTo(kDetail).empty());
        EXPECT_TRUE(ui::toastTexts().empty());
        navigation->popToRootViewController(false);
        settle();
    }
}

TEST_F(SalePaymentTest, AFailedConfigurationShowsWhyAndOffersToTryAgain) {
    // The first attempt and its retry both lose the connection, and the third attempt gets
    // through.
    server().inject(kPayConfig, devserver::Fault::dropConnection(), 1, 2);
    auto form = placeOrder();
    payBy("微信支付");
    EXPECT_FALSE(ui::toastTexts().empty());
    // Expects exactly one alert and answers it. The second call passes only if the failed retry
    // has asked again.
    auto retry = [&](const char* answer) {
        const auto shown = ui::alerts();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->message(), "参数请求失败，是否重试");
        ui::tapAlertButton(shown[0], answer);
        settleRequests();
        settle();
    };
    retry("是");
    EXPECT_EQ(requestsTo(kPayConfig).size(), 2u);
    EXPECT_EQ(requestsTo(kPayConfig).back()["PayType"], "1");
    retry("否");
    EXPECT_EQ(requestsTo(kPayConfig).size(), 2u);
    EXPECT_TRUE(ui::alerts().empty());
    // Chosen again, the configuration arrives and WeChat Pay starts.
    form->ClickIndex(3);
    settleRequests();
    ASSERT_TRUE(runUntil([] { return net::HttpClient::shared().pendingCount() == 0; }));
    settle();
    EXPECT_EQ(requestsTo(kPayConfig).size(), 3u);
    // Of the three configuration requests just the last succeeded, so one request in all was
    // handed to WeChat.
    EXPECT_EQ(sdk::WeChatApi::control().requests.size(), 1u);
}

}  // namespace
}  // namespace ravo::test
