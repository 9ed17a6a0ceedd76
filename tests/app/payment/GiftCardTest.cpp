// The gift-card screen: its card row, the checks and messages, the lock-out, one payment at a
// time, and where a payment leads.
#include <fstream>
#include <nlohmann/json.hpp>

#include "PaymentTest.h"
#include "api/RVClient.h"
#include "api/RVMyHomeService.h"
#include "foundation/FenAmount.h"
#include "foundation/Settings.h"
#include "kit/AlertView.h"
#include "kit/Button.h"
#include "kit/Keyboard.h"
#include "kit/KeyboardManager.h"
#include "kit/Label.h"
#include "kit/NavigationController.h"
#include "kit/TableView.h"
#include "kit/TextField.h"
#include "orders/RVOrderListVC.h"
#include "orders/RVOrderSubListVC.h"
#include "payment/PayViewController.h"
#include "support/UiDriver.h"
#include "support/http/ClosingRelay.h"
#include "support/http/PageServer.h"
#include "sys/NotificationCenter.h"
#include "sys/Reachability.h"

namespace ravo::test {

namespace {

constexpr const char* kValidate = "/Api/MobileOrder450/ValidateGiftCard";
constexpr const char* kPay = "/Api/MobileOrder450/PayOrderByGiftCard";

// The password grid of a fixture gift card.
std::map<std::string, std::string> gridOf(const std::string& number) {
    std::ifstream in(std::string(RAVO_TEST_FIXTURES) + "/users.json");
    const auto users = nlohmann::json::parse(in);
    for (const auto& card : users.at("giftCards")) {
        if (card.at("GiftCardNO") == number) return card.at("grid").get<std::map<std::string, std::string>>();
    }
    return {};
}

class GiftCardTest : public PaymentTest {
protected:
    std::shared_ptr<PayViewController> open(const std::string& orderId, const std::string& sonId, bool direct,
                                            const std::string& prepayment = "99.90") {
        auto screen = std::make_shared<PayViewController>();
        screen->setOrderID(orderId);
        screen->setOrderSonID(sonId);
        screen->setNRemainMoney(fenFromText(prepayment));
        screen->setPayDriect(direct);
        navigation->pushViewController(screen, false);
        settle();
        return screen;
    }

    std::shared_ptr<kit::TextField> field(PayViewController& screen, long tag) {
        return std::dynamic_pointer_cast<kit::TextField>(screen.view()->viewWithTag(tag));
    }

    std::shared_ptr<kit::Button> button(PayViewController& screen, long tag) {
        return std::dynamic_pointer_cast<kit::Button>(screen.view()->viewWithTag(tag));
    }

    // Types the card and the password parts the screen asks for (wrong ones when told).
    void enterCard(PayViewController& screen, const std::string& number, bool rightPassword = true) {
        const auto grid = gridOf(number);
        field(screen, 101)->setText(number);
        for (int part = 1; part <= 3; ++part) {
            const std::string cell = screen.dataDic.at("cPass" + std::to_string(part));
            field(screen, 101 + part)->setText(rightPassword ? grid.at(cell) : "00");
        }
    }

    void validate(PayViewController& screen) {
        screen.doSurePress(*button(screen, 10));
        settleRequests();
    }

    void accept(PayViewController& screen, const std::string& amount) {
        field(screen, 105)->setText(amount);
        screen.textFieldDidEndEditing(*field(screen, 105));
        screen.payAddress(*button(screen, 1));
        settle();
    }

    std::string alertMessage() {
        const auto shown = ui::alerts();
        if (shown.empty()) return "";
        const std::string message = shown.front()->message();
        ui::tapAlertButton(shown.front(), shown.front()->buttonTitleAtIndex(0));
        settle();
        return message;
    }

    std::vector<std::string> summary(PayViewController& screen) {
        auto cell = screen.payTableView->cellForRowAtIndexPath({1, 0});
        std::vector<std::string> texts;
        for (const auto& view : cell->contentView()->subviews()) {
            if (auto label = std::dynamic_pointer_cast<kit::Label>(view)) texts.push_back(label->text());
        }
        return texts;
    }
};

TEST_F(GiftCardTest, TheCardRowShowsTheStoredValuesWithTheirTags) {
    auto screen = open(kUnpaidOrder, "0", true);
    EXPECT_EQ(screen->title(), "代金卡支付");
    EXPECT_EQ(screen->payTableView->numberOfSections(), 2);
    EXPECT_EQ(screen->payTableView->rectForRowAtIndexPath({0, 0}).height(), 220);
    EXPECT_EQ(screen->payTableView->rectForRowAtIndexPath({1, 0}).height(), 110);
    for (long tag : {101L, 102L, 103L, 104L, 105L}) {
        auto text = field(*screen, tag);
        ASSERT_TRUE(text) << tag;
        EXPECT_EQ(text->keyboardType(), kit::KeyboardType::NumberPad);
        EXPECT_EQ(text->isSecureTextEntry(), tag >= 102 && tag <= 104) << tag;
    }
    for (int part = 1; part <= 3; ++part) {
        auto position = std::dynamic_pointer_cast<kit::Label>(screen->view()->viewWithTag(110 + part));
        ASSERT_TRUE(position);
        const std::string cell = screen->dataDic.at("cPass" + std::to_string(part));
        EXPECT_EQ(position->text(), cell);
        EXPECT_TRUE(cell.size() == 2 && cell[0] >= 'A' && cell[0] <= 'G' && cell[1] >= '1' && cell[1] <= '5');
    }
    EXPECT_TRUE(ui::findLabel(screen->view(), "¥ 0"));
    EXPECT_EQ(summary(*screen), (std::vector<std::string>{"旅游卡总支付：", "0.00元", "剩余支付：", "99.90元"}));
    // A password part takes two characters typed one at a time; a paste may hold more.
    auto part = field(*screen, 102);
    EXPECT_TRUE(screen->shouldChangeCharactersInRange(*part, {1, 0}, "9"));
    EXPECT_FALSE(screen->shouldChangeCharactersInRange(*part, {2, 0}, "9"));
    EXPECT_TRUE(screen->shouldChangeCharactersInRange(*field(*screen, 101), {12, 0}, "9"));
}

// Every field types on the number pad, and the keyboard comes without its toolbar here only.
TEST_F(GiftCardTest, TheFieldsTypeOnANumberPadWithoutAToolbar) {
    auto screen = open(kUnpaidOrder, "0", true);
    ASSERT_TRUE(ui::tap(field(*screen, 101)));
    ASSERT_TRUE(kit::Keyboard::isVisible());
    EXPECT_EQ(ui::keyboardKeys(), "1 2 3 4 5 6 7 8 9 0 ⌫ ");
    EXPECT_EQ(kit::KeyboardManager::shared().coveredHeight(), kit::Keyboard::kHeight);
    navigation->popViewController(false);
    settle();
    EXPECT_TRUE(kit::KeyboardManager::shared().isAutoToolbarEnabled());
}

TEST_F(GiftCardTest, ChecksAndMessagesBeforeAndAfterValidation) {
    auto screen = open(kUnpaidOrder, "0", true);
    validate(*screen);
    EXPECT_EQ(alertMessage(), "请填写卡号");
    field(*screen, 101)->setText("8800000002");
    validate(*screen);
    EXPECT_EQ(alertMessage(), "请填写密码");
    accept(*screen, "10");
    EXPECT_EQ(alertMessage(), "请确认支付密码");
    sys::Reachability::setOverride(false);
    enterCard(*screen, "8800000002");
    validate(*screen);
    EXPECT_EQ(alertMessage(), "无网络连接, 请检查您的网络");
    sys::Reachability::setOverride(true);
    EXPECT_TRUE(requestsTo(kValidate).empty());

    validate(*screen);
    EXPECT_EQ(alertMessage(), "");
    EXPECT_TRUE(ui::findLabel(screen->view(), "¥ 100.00"));
    for (const char* bad : {"", ".5", "5.", "1.2.3", "-5", "-0.01"}) {
        accept(*screen, bad);
        EXPECT_EQ(alertMessage(), "请正确填写操作金额") << bad;
    }
    accept(*screen, "101");
    EXPECT_EQ(alertMessage(), "对不起，余额不足");
    // More than is due is refused, however much the card holds; the whole of it is taken.
    auto low = open(kUnpaidOrder, "0", true, "50");
    enterCard(*low, "8800000002");
    validate(*low);
    for (const char* over : {"100.80", "50.01"}) {
        accept(*low, over);
        EXPECT_EQ(alertMessage(), "请正确填写操作金额") << over;
    }
    accept(*low, "50");
    EXPECT_EQ(alertMessage(), "");
    EXPECT_EQ(summary(*low)[1], "50.00元");
    EXPECT_EQ(summary(*low)[3], "0.00元");
}

TEST_F(GiftCardTest, ThreeRefusedValidationsLockTheCardHere) {
    auto screen = open(kUnpaidOrder, "0", true);
    enterCard(*screen, "8800000001");
    validate(*screen);
    EXPECT_TRUE(ui::findLabel(screen->view(), "¥ 2000.00"));
    enterCard(*screen, "8800000001", false);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        validate(*screen);
        EXPECT_FALSE(alertMessage().empty());
        EXPECT_EQ(screen->validateCount, attempt);
        EXPECT_EQ(screen->dataDic.at("remainAmt"), "0");
    }
    const auto sent = requestsTo(kValidate).size();
    validate(*screen);
    EXPECT_EQ(requestsTo(kValidate).size(), sent);
    const auto alerts = ui::alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->message(), "3次验证错误");
    ASSERT_TRUE(ui::tapAlertButton(alerts[0], "请返回"));
    finishTransitions();
    EXPECT_EQ(top(), root);
}

TEST_F(GiftCardTest, OnePaymentAtATimeAndTheAmountSentWithTwoDecimals) {
    auto screen = open(kUnpaidOrder, "0", true);
    screen->moreOK();
    EXPECT_EQ(alertMessage(), "支付金额为0,请重新输入");
    enterCard(*screen, "8800000001");
    validate(*screen);
    accept(*screen, "12");
    server().inject(kPay, devserver::Fault::delay(0.3));
    screen->moreOK();
    screen->moreOK();
    settleRequests();
    const auto payments = requestsTo(kPay);
    ASSERT_EQ(payments.size(), 1u);
    EXPECT_EQ(payments[0]["PayAmt"], "12.00");
    EXPECT_EQ(payments[0]["OrderSonID"], "0");
    // Part of what is due: said as such, and the rest stays to be paid here.
    EXPECT_EQ(alertMessage(), "代金卡已支付12.00元，订单尚需支付87.90元");
    EXPECT_EQ(top(), screen);
    EXPECT_EQ(summary(*screen), (std::vector<std::string>{"旅游卡总支付：", "0.00元", "剩余支付：", "87.90元"}));
    accept(*screen, "87.90");
    screen->moreOK();
    settleRequests();
    EXPECT_EQ(requestsTo(kPay).back()["PayAmt"], "87.90");
    EXPECT_EQ(alertMessage(), "支付成功");
}

// A payment whose reply is lost or unreadable may have been taken: the card's balance is read
// again before anything else, and the screen says what it found. An unchanged balance proves
// nothing (a late payment may still be under way), so "确定" never sends the payment again while
// its outcome is unknown; only a refusal the server answered means "not charged", and so does a
// payment that never left the app (no connection to the server): it fails as a refusal does, and
// the next "确定" pays. One that went out on a kept-alive connection did leave, though the server
// stopped listening before the new connection libcurl makes to send it again.
TEST_F(GiftCardTest, APaymentWithoutAReadableReplyIsCheckedOnTheCardsBalance) {
    constexpr const char* kTaken = "代金卡已支付12.00元，订单尚需支付87.90元";
    const struct {
        const char* name;
        std::optional<devserver::Fault> payFault;  // none: the connection is refused
        bool recheckLost;                          // the balance's reply lost too
        const char* said;
        bool taken;
        bool serverGoes = false;  // the reply lost through a relay that stops listening first
    } cases[] = {
        {"reply dropped", devserver::Fault::dropConnection(), false, kTaken, true},
        {"reply garbled", devserver::Fault::replaceBody("{\"Err"), false, kTaken, true},
        {"never reached the server", devserver::Fault::redirect("/nowhere"), false,
         "支付结果未知，请核对订单", false},
        {"balance unknown too", devserver::Fault::dropConnection(), true, "支付结果未知，请核对订单", true},
        {"connection refused", std::nullopt, false, "暂时无法连接，请稍后再试", false},
        {"reply lost as the server goes", std::nullopt, false, kTaken, true, true},
    };
    std::size_t payments = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<ClosingRelay> relay;
        if (c.serverGoes) {
            relay.emplace(server().port(devserver::Role::Business));
            sendBusinessThrough(relay->address());
        }
        auto screen = open(kUnpaidOrder, "0", true);
        enterCard(*screen, "8800000001");
        validate(*screen);
        accept(*screen, "12");
        const Settings settings = Settings::current();
        const std::string due = orderDue(kUnpaidOrder);
        if (c.payFault) {
            server().inject(kPay, *c.payFault);
        } else if (relay) {
            relay->loseNextReply();
        } else {
            Settings refused = settings;
            refused.businessApiBase = PageServer().address("");
            Settings::install(refused);
        }
        if (c.recheckLost) server().inject(kValidate, devserver::Fault::dropConnection());
        const std::size_t validations = requestsTo(kValidate).size();
        screen->moreOK();
        // What follows reaches the server again.
        sendBusinessDirect();
        settleRequests();
        if (!c.payFault && !relay) {
            // Nothing was charged, nothing read again: the next tap pays.
            EXPECT_EQ(alertMessage(), c.said);
            EXPECT_EQ(requestsTo(kValidate).size(), validations);
            EXPECT_EQ(requestsTo(kPay).size(), payments);
            EXPECT_EQ(orderDue(kUnpaidOrder), due);
            screen->moreOK();
            settleRequests();
            EXPECT_EQ(requestsTo(kPay).size(), ++payments);
            EXPECT_EQ(alertMessage(), kTaken);
            continue;
        }
        EXPECT_EQ(requestsTo(kValidate).size(), validations + 1);
        EXPECT_EQ(alertMessage(), c.said);
        EXPECT_EQ(requestsTo(kPay).size(), ++payments);

        if (c.recheckLost) {
            // Still unknown: the next tap reads the balance again, and finds the payment.
            screen->moreOK();
            settleRequests();
            EXPECT_EQ(requestsTo(kPay).size(), payments);
            EXPECT_EQ(alertMessage(), kTaken);
        } else if (!c.taken) {
            // The balance unchanged: the next tap reads it again rather than paying.
            screen->moreOK();
            settleRequests();
            EXPECT_EQ(requestsTo(kPay).size(), payments);
            EXPECT_EQ(requestsTo(kValidate).size(), validations + 2);
            EXPECT_EQ(alertMessage(), "支付结果未知，请核对订单");
        }
        EXPECT_EQ(screen->validateCount, 0);
        navigation->popToRootViewController(false);
        settle();
    }
}

TEST_F(GiftCardTest, APaymentLeadsOnByPayStateAndOrderKind) {
    // Pay state, direct, last sub-order, a list and a sub-order list on the stack below.
    const struct {
        const char* name;
        std::uint64_t payState;
        bool direct;
        bool last;
        bool lists;
        const char* top;
        bool subOrderNotice;
    } cases[] = {
        {"web product host", 0, true, false, true, "new list", false},
        {"order detail", 2, true, false, true, "list", false},
        {"order detail, no list", 2, true, false, false, "new list", false},
        {"sub-order", 3, false, false, true, "sub list", true},
        {"last sub-order", 3, false, true, true, "list", false},
        {"sub-order, no list", 3, false, false, false, "new list", false},
    };
    int notices = 0;
    auto token = sys::NotificationCenter::defaultCenter().addObserver(
        this, "payDaijinkaSuccess", [&](const sys::Notification&) { ++notices; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        navigation->popToRootViewController(false);
        settle();
        std::shared_ptr<RVOrderListVC> list;
        std::shared_ptr<RVOrderSubListVC> subList;
        if (c.lists) {
            auto service = std::make_shared<RVMyHomeService>();
            service->orderState = 1;
            list = std::make_shared<RVOrderListVC>(service);
            navigation->pushViewController(list, false);
            subList = std::make_shared<RVOrderSubListVC>(service);
            navigation->pushViewController(subList, false);
        }
        RVClient::shareInstance()->payState = c.payState;
        RVClient::shareInstance()->isLastOrder = c.last;
        auto screen = open(kUnpaidOrder, "0", c.direct);
        const int before = notices;
        auto alert = std::make_shared<kit::AlertView>("", "支付成功", screen, "我知道了", std::vector<std::string>{});
        screen->clickedButtonAtIndex(*alert, 0);
        finishTransitions();
        const std::string expected = c.top;
        if (expected == "sub list") {
            EXPECT_EQ(top(), subList);
        } else if (expected == "list") {
            EXPECT_EQ(top(), list);
            EXPECT_EQ(list->service->orderState, 2u);
            EXPECT_EQ(list->IsOrderState, !c.direct);
        } else {
            auto fresh = std::dynamic_pointer_cast<RVOrderListVC>(top());
            ASSERT_TRUE(fresh);
            EXPECT_NE(fresh, list);
            EXPECT_EQ(fresh->service->orderState, 2u);
            EXPECT_TRUE(fresh->IsOrderState);
        }
        EXPECT_EQ(notices - before, c.subOrderNotice ? 1 : 0);
    }
}

}  // namespace

}  // namespace ravo::test
