// The bridge of the web hosts: the marker rows, the agency-only session, the escaped contact
// answer and the parameter reload that never loops.
#include <functional>

#include "BookingTest.h"
#include "api/RVClient.h"
#include "api/RVMyHomeService.h"
#include "api/RVProductDetailService.h"
#include "api/RVProductService.h"
#include "booking/MarkerAddress.h"
#include "booking/RVPactVC.h"
#include "booking/RVProdcutWebVC.h"
#include "detail/DetailScreen.h"
#include "kit/AddressBook.h"
#include "kit/AlertView.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/PeoplePickerNavigationController.h"
#include "kit/WebView.h"
#include "kit/Window.h"
#include "net/CookieStore.h"
#include "orders/RVOrderListVC.h"
#include "parts/RVPhotoActionSheet.h"
#include "parts/WebSession.h"
#include "support/UiDriver.h"
#include "support/http/PageServer.h"
#include "sys/Keychain.h"

namespace ravo::test {

namespace {

using Type = kit::WebViewNavigationType;

// Keeps one product web host open on a page of the fixture server. The tests hand addresses
// straight to the host's load decision, then look at what came of it: the answer, the address
// shown, the stored pairs, the pay sheet, an alert or the screen on top. A test that needs a host
// without earlier pairs calls reopen; one that needs the pairs kept calls removeSheet.
class BridgeTest : public BookingTest {
protected:
    void SetUp() override {
        BookingTest::SetUp();
        host = openHost(webAddress("/test/links.html"));
    }

    // A fresh host on the marker test page.
    void reopen() {
        // A presented screen is dismissed before the stack is popped, both without animation. The
        // pay sheet is removed separately because it hangs on the window, not on the host's view,
        // and would otherwise be found by the next sheetTitles.
        navigation->dismissViewController(false);
        navigation->popToRootViewController(false);
        removeSheet();
        host = openHost(webAddress("/test/links.html"));
    }

    // Takes the pay sheet away, the host and its marker pairs stay.
    void removeSheet() {
        for (const auto& view : window->subviews()) {
            if (kit::isMemberOf<RVPhotoActionSheet>(view.get())) view->removeFromSuperview();
        }
        settle();
    }

    // Asks the host as the web view would, but starts no load itself. After a true answer the
    // shown address therefore changes only if the host loaded something on its own. The address
    // must parse, as the result is dereferenced unchecked.
    bool decide(const std::string& address, Type type = Type::LinkClicked) {
        return host->shouldStartLoadWithRequest(*host->webView, net::Request(*net::URL::fromString(address)), type);
    }

    // The titles of the pay sheet on show, none when no sheet shows.
    std::optional<std::vector<std::string>> sheetTitles() {
        auto sheet = std::dynamic_pointer_cast<RVPhotoActionSheet>(ui::findView(
            window, [](const kit::View& view) { return kit::isMemberOf<RVPhotoActionSheet>(&view); }));
        if (!sheet) return std::nullopt;
        return sheet->dataList;
    }

    std::string shownAddress() const {
        // Before any request this gives an empty text, so a search for a path fails as a normal
        // expectation instead of reading an empty optional.
        return host->webView->request() ? host->webView->request()->url.absoluteString() : std::string();
    }

    // Replaced by each reopen. The row checks below reach it through the fixture when they run, so
    // they see the current host and not the one open when the table was built.
    std::shared_ptr<RVProdcutWebVC> host;
};

TEST_F(BridgeTest, EachMarkerRowActsAndAnswers) {
    const std::string web = webAddress("");
    // The pairs a complete pay marker needs besides the order id. IsOrvex is left out so that each
    // row can choose its own, and the escaped pname decodes to 邮.
    const std::string rest = "&ordercode=A9&IsSSL=1&pname=%E9%82%AE&prepayment=100";
    // The answer is what the load decision returns: true lets the web view go on, false means the
    // host has refused or taken over. The check runs once loads and transitions have ended.
    struct Row {
        const char* name;
        std::string address;
        Type type;
        bool answer;
        std::function<void()> check;
    };
    const Row rows[] = {
        {"blank page", "about:blank", Type::Other, false,
         [&] { EXPECT_NE(shownAddress().find("/test/links.html"), std::string::npos); }},
        {"bank page", web + "/new_mobile_four_bank?paytype=ccb&type=zheng&orderid=123&IsOrvex=0" + rest,
         Type::LinkClicked, true,
         [&] {
             // The bank address passes the bridge too, which completes its page parameters.
             EXPECT_NE(shownAddress().find("/CcbPayBank/123-(null)?"), std::string::npos);
             // The answer for this row is true although the host loads the bank address itself;
             // the source pair shows that this address was completed on its way.
             EXPECT_NE(shownAddress().find("source=iphone"), std::string::npos);
             EXPECT_EQ(host->dataDic->at("ordercode"), "A9");
             EXPECT_EQ(host->navigationItem()->title(), "建行手机支付");
         }},
        // The bank page needs nothing but the order id.
        {"bank page, order id alone", web + "/new_mobile_four_bank?paytype=ccb&type=zheng&orderid=123",
         Type::LinkClicked, true,
         [&] { EXPECT_NE(shownAddress().find("/CcbPayBank/123-"), std::string::npos); }},
        {"bank page without order id",
         web + "/new_mobile_four_bank?paytype=ccb&type=zheng&ordercode=A9&orderid=", Type::LinkClicked, false,
         [&] {
             // An orderid that is present but empty counts as missing: the page stays and one
             // alert is shown.
             EXPECT_NE(shownAddress().find("/test/links.html"), std::string::npos);
             ASSERT_EQ(ui::alerts().size(), 1u);
             EXPECT_EQ(ui::alerts()[0]->message(), "参数出错");
             // The alert is closed because later rows expect exactly one on show.
             ui::tapAlertButton(ui::alerts()[0], "确定");
         }},
        {"bank before sheet", web + "/x?paytype=1&new_mobile_four?type=zheng&orderid=7&IsOrvex=0" + rest,
         Type::LinkClicked, true,
         [&] {
             // The address carries both the bank's paytype and the pay marker. The bank is looked
             // at first, so order 7 goes to the bank page and no sheet opens.
             EXPECT_NE(shownAddress().find("/CcbPayBank/7-"), std::string::npos);
             EXPECT_FALSE(sheetTitles());
         }},
        {"bank link without pairs", web + "/new_mobile_four_bank?paytype=ccb", Type::LinkClicked, true,
         [&] {
             // Without a type=zheng part no pairs are read. The link is let through, and since
             // decide loads nothing, the test page is still the one shown.
             EXPECT_TRUE(host->dataDic->empty());
             EXPECT_NE(shownAddress().find("/test/links.html"), std::string::npos);
         }},
        {"pay marker, parent firm",
         web + "/new_mobile_four?type=zheng&orderid=123&ordercode=A9&IsOrvex=1&IsSSL=1&pname=%E9%82%AE&"
               "prepayment=100",
         Type::LinkClicked, false,
         [&] {
             // The pairs begin after type=zheng, which is not stored itself, and the values are
             // stored decoded: %E9%82%AE becomes 邮.
             const WebPageHost::Pairs expected{{"orderid", "123"}, {"ordercode", "A9"}, {"IsOrvex", "1"},
                                               {"IsSSL", "1"},     {"pname", "邮"},     {"prepayment", "100"}};
             EXPECT_EQ(*host->dataDic, expected);
             // IsOrvex=1 leaves one way to pay. With 0, with 2 or without the flag, the rows below
             // get all four.
             EXPECT_EQ(sheetTitles(), std::vector<std::string>{"微信支付"});
         }},
        {"pay marker", web + "/new_mobile_four?type=zheng&orderid=5&IsOrvex=0" + rest, Type::LinkClicked,
         false,
         [&] {
             // The order of the titles is compared as well as their number.
             EXPECT_EQ(sheetTitles(), (std::vector<std::string>{"银联支付", "支付宝支付", "微信支付", "代金卡支付"}));
         }},
        // A missing flag is no parent firm, a missing IsSSL plain http.
        {"pay marker without flag or IsSSL",
         web + "/new_mobile_four?type=zheng&orderid=5&ordercode=A9&pname=%E9%82%AE&prepayment=100",
         Type::LinkClicked, false, [&] { EXPECT_EQ(sheetTitles()->size(), 4u); }},
        {"pay marker, flag 2", web + "/new_mobile_four?type=zheng&orderid=5&IsOrvex=2" + rest,
         Type::LinkClicked, false, [&] { EXPECT_EQ(sheetTitles()->size(), 4u); }},
        {"pay marker, half of it", web + "/new_mobile_four?type=zheng&orderid=5&IsOrvex=0", Type::LinkClicked,
         false,
         [&] {
             // The order id and the flag alone are not enough: ordercode, pname and prepayment are
             // missing, so an alert takes the place of the sheet.
             EXPECT_FALSE(sheetTitles());
             ASSERT_EQ(ui::alerts().size(), 1u);
             EXPECT_EQ(ui::alerts()[0]->message(), "参数出错");
             ui::tapAlertButton(ui::alerts()[0], "确定");
         }},
        {"pay later", web + "/new_mobile_four?type=yi", Type::LinkClicked, false,
         [&] {
             auto list = std::dynamic_pointer_cast<RVOrderListVC>(top());
             ASSERT_TRUE(list);
             // Pay later opens the order list in state 1; the bank's close marker below opens it
             // in state 2.
             EXPECT_EQ(list->service->orderState, 1u);
             EXPECT_TRUE(list->IsOrderState);
         }},
        {"bank closed", web + "/mobile_four/close", Type::LinkClicked, false,
         [&] { EXPECT_EQ(std::dynamic_pointer_cast<RVOrderListVC>(top())->service->orderState, 2u); }},
        {"bank notified", web + "/frontNotify_CCB_Mobile?orderid=1", Type::Other, false,
         [&] { EXPECT_EQ(std::dynamic_pointer_cast<RVOrderListVC>(top())->title(), "我的订单"); }},
        {"visa page", web + "/visa/appvisadetail/10029?source=m", Type::LinkClicked, false,
         [&] {
             // The page's own query is replaced, not extended: source=m is gone and source=iphone
             // stands in its place. The answer is false because the host loads the completed
             // address itself.
             EXPECT_NE(shownAddress().find("/visa/appvisadetail/10029?"), std::string::npos);
             EXPECT_NE(shownAddress().find("source=iphone"), std::string::npos);
             EXPECT_EQ(shownAddress().find("source=m"), std::string::npos);
         }},
        {"group tour", web + "/AppDetail/456/3", Type::LinkClicked, false,
         [&] {
             auto detail = std::dynamic_pointer_cast<DetailScreen>(top());
             ASSERT_TRUE(detail);
             // The first number after /AppDetail/ is the product id and the second picks the
             // class: 3 gives 跟团游, and 4, in the next row, gives 自由行.
             EXPECT_EQ(detail->service->productId, "456");
             EXPECT_EQ(detail->service->ravoProductClassId, "跟团游");
             // The new screen's trail is the host's own, 首页 by default in openHost, with 产品页
             // added.
             EXPECT_EQ(detail->GAStr, "首页->产品页");
         }},
        {"free tour", web + "/AppDetail/456/4", Type::LinkClicked, false,
         [&] {
             auto detail = std::dynamic_pointer_cast<DetailScreen>(top());
             ASSERT_TRUE(detail);
             EXPECT_EQ(detail->service->ravoProductClassId, "自由行");
         }},
        {"contract", web + "/touch_contract/800001", Type::LinkClicked, false,
         [&] {
             auto contract = std::dynamic_pointer_cast<RVPactVC>(top());
             ASSERT_TRUE(contract);
             // The contract screen gets the whole address, not just the number at its end.
             EXPECT_EQ(contract->infostr, web + "/touch_contract/800001");
             EXPECT_EQ(contract->title(), "旅游合同");
         }},
        {"page marked as is", web + "/trip/wap/10004.html?para=end", Type::LinkClicked, true, [] {}},
        {"page without parameters", web + "/trip/wap/10029.html", Type::LinkClicked, false,
         [&] {
             EXPECT_NE(shownAddress().find("/trip/wap/10029.html?"), std::string::npos);
             // Nobody is signed in here, so the user id sent is 0.
             EXPECT_NE(shownAddress().find("userid=0"), std::string::npos);
             // The host keeps the completed address, the same one the web view shows.
             EXPECT_EQ(host->urlStr, shownAddress());
         }},
        {"form submission", web + "/trip/wap/10029.html", Type::FormSubmitted, true,
         [&] { EXPECT_NE(shownAddress().find("/test/links.html"), std::string::npos); }},
        {"page with parameters", RVProductDetailService::getWebParamsString(web + "/trip/wap/10031.html"),
         Type::LinkClicked, true, [] {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts on a fresh host, so no pairs, sheet or pushed screen carries over from
        // the row before.
        reopen();
        EXPECT_EQ(decide(row.address, row.type), row.answer);
        // Loads started by the decision end first, then pushes finish; a check made earlier could
        // still see the old address or the old top screen.
        waitForPages(host);
        finishTransitions();
        row.check();
    }
}

TEST_F(BridgeTest, MalformedMarkersOpenNothingAndCrashNothing) {
    const std::string web = webAddress("");
    decide(web + "/new_mobile_four?type=zheng&orderid=1&junk&&a=b=c");
    // A part without an equals sign and an empty part are skipped, and a value ends at a second
    // equals sign: a=b=c stores b.
    EXPECT_EQ(*host->dataDic, (WebPageHost::Pairs{{"orderid", "1"}, {"a", "b"}}));
    ui::tapAlertButton(ui::alerts()[0], "确定");
    reopen();
    // Escapes that do not decode store nothing, and name no order to pay.
    decide(web + "/new_mobile_four?type=zheng&pname=%E9%82&orderid=2");
    // The order id 2 is intact in itself, yet it is dropped along with the broken pname: one bad
    // escape voids the whole marker.
    EXPECT_TRUE(host->dataDic->empty());
    EXPECT_FALSE(sheetTitles());
    ASSERT_EQ(ui::alerts().size(), 1u);
    ui::tapAlertButton(ui::alerts()[0], "确定");
    reopen();
    // Neither a missing nor an empty product id opens a screen, so the host stays on top.
    decide(web + "/AppDetail");
    decide(web + "/AppDetail/");
    finishTransitions();
    EXPECT_EQ(top(), host);
    // An id without a class number still opens the product, with the same class as number 3.
    decide(web + "/AppDetail/789");
    finishTransitions();
    auto detail = std::dynamic_pointer_cast<DetailScreen>(top());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->service->ravoProductClassId, "跟团游");
    // An id whose escapes are invalid is answered as the text "(null)".
    EXPECT_EQ(contactRequestId(web + "/PhoneList?sid=%ZZ"), "(null)");
    EXPECT_EQ(contactRequestId(web + "/PhoneList?sid=7"), "7");
}

// A marker names one order: what an earlier marker said of another order never completes it.
TEST_F(BridgeTest, AMarkerIsNeverCompletedByAnEarlierOne) {
    const std::string web = webAddress("");
    decide(web + "/new_mobile_four?type=zheng&orderid=700001&ordercode=RVJIA&IsOrvex=0&IsSSL=1&pname=%E7%94%B2"
                 "&prepayment=0.01&note=kept");
    ASSERT_TRUE(sheetTitles());
    // The host must stay the same one: reopen would throw away the pairs whose fate is being
    // tested.
    removeSheet();
    decide(web + "/new_mobile_four?type=zheng&orderid=700008");
    // The first marker's ordercode, IsOrvex, IsSSL, pname and prepayment are gone, though the
    // second names none of them. A pair outside the order's own, such as note, stays. Order 700008
    // is therefore incomplete and gets the alert instead of a sheet at the other order's price.
    EXPECT_EQ(*host->dataDic, (WebPageHost::Pairs{{"orderid", "700008"}, {"note", "kept"}}));
    EXPECT_FALSE(sheetTitles());
    ASSERT_EQ(ui::alerts().size(), 1u);
    EXPECT_EQ(ui::alerts()[0]->message(), "参数出错");
}

TEST_F(BridgeTest, TheMarkerLogsMaskTheUsersIdAndCipher) {
    // Opening the host has logged already; clearing leaves just the lines the two markers write.
    logs().clear();
    // The bank marker spells the cipher's key T and the pay marker below spells it t, so both
    // spellings have to be masked.
    decide(webAddress("/new_mobile_four_bank?paytype=1&type=zheng&orderid=1&userid=10086&T=abc123"));
    decide(webAddress("/new_mobile_four?type=zheng&orderid=2&userid=10086&t=abc123"));
    std::string logged;
    for (const auto& line : logs().lines()) logged += line.text + "\n";
    EXPECT_EQ(logged.find("abc123"), std::string::npos);
    EXPECT_EQ(logged.find("10086"), std::string::npos);
    EXPECT_NE(logged.find("orderid=1"), std::string::npos);
    // The mask covers a value up to the next ampersand, equals signs included: x= goes as a whole,
    // while source and a stay readable.
    EXPECT_EQ(maskedAddress("http://h/visa?source=m&userid=7&t=x=&a=1"), "http://h/visa?source=m&userid=******&t=******&a=1");
}

TEST_F(BridgeTest, SignInHandOffLoadsTheFollowingPageWithTheUsersParametersOrStays) {
    const std::string next = webAddress("/trip/wap/10029.html");
    const std::string login = webAddress("/AppLogin?loginSucceedUrl=") + next;
    // The answer is false because the login screen is presented instead of loading the address.
    EXPECT_FALSE(decide(login));
    finishTransitions();
    ASSERT_TRUE(navigation->presentedViewController());
    // Abandoned: the page stays.
    navigation->dismissViewController(false);
    settle();
    EXPECT_NE(shownAddress().find("/test/links.html"), std::string::npos);

    // The same link works again after an abandoned sign-in, and this time the following page is
    // loaded.
    EXPECT_FALSE(decide(login));
    finishTransitions();
    signInOnGate();
    waitForPages(host);
    EXPECT_NE(shownAddress().find("/trip/wap/10029.html?"), std::string::npos);
    // The parameters are put together after the sign-in, so they name the new user and not the 0
    // of a visitor.
    EXPECT_NE(shownAddress().find("userid=10086"), std::string::npos);

    // Without a following page, or with one that is no web page, nothing is loaded.
    const auto before = shownAddress();
    // The user is signed in by now, yet the link has to present the login each time: signInOnGate
    // fails if no login is on show.
    for (const std::string& address : {webAddress("/AppLogin"), webAddress("/AppLogin?loginSucceedUrl=javascript:x")}) {
        decide(address);
        finishTransitions();
        signInOnGate();
        waitForPages(host);
        EXPECT_EQ(shownAddress(), before) << address;
    }
}

TEST_F(BridgeTest, OnlyTheAgencysHostsReceiveTheSessionAndTheUsersParameters) {
    ASSERT_TRUE(signIn());
    // The host is opened anew after the sign-in, so the session is already there when its first
    // page is prepared.
    reopen();
    PageServer foreign;
    foreign.page("/page", "<html><head><title>外站</title></head><body><a href=\"/next\">下一页</a></body></html>");
    foreign.page("/visa/appvisadetail/1", "<title>签证</title>");
    auto cookies = net::CookieStore::shared();
    const auto foreignURL = *net::URL::fromString(foreign.address("/page"));

    // Another site's addresses go through as they are, even one whose path would be rewritten on
    // the agency's host, as the visa row above shows.
    EXPECT_TRUE(decide(foreign.address("/page")));
    EXPECT_TRUE(decide(foreign.address("/visa/appvisadetail/1?source=m")));
    EXPECT_TRUE(cookies->cookiesForURL(foreignURL).empty());
    // This is a real load, unlike decide, so the foreign server can tell what was sent to it.
    host->webView->loadRequest(foreignURL);
    waitForPages(host);
    // A single request shows that the page was not loaded a second time with parameters added.
    ASSERT_EQ(foreign.requestCount("/page"), 1u);
    const auto received = foreign.received().back();
    EXPECT_EQ(received.query, "");
    EXPECT_FALSE(received.cookie);
    EXPECT_EQ(shownAddress(), foreign.address("/page"));

    // An agency page without parameters is loaded once, with them and the cookies.
    server().clearRequests();
    // The plain load is refused and the host starts its own with the parameters. The server must
    // see just that one; the requests were cleared above so that the count is exact.
    EXPECT_FALSE(decide(webAddress("/trip/wap/10030.html")));
    waitForPages(host);
    const auto agency = server().requestsTo("/trip/wap/10030.html");
    ASSERT_EQ(agency.size(), 1u);
    EXPECT_NE(agency[0].query.find("userid=10086"), std::string::npos);
    EXPECT_NE(agency[0].header("Cookie").value_or("").find("appUser=userId=10086"), std::string::npos);

    // A sign-in that leads to another site loads it as it is.
    decide(webAddress("/AppLogin?loginSucceedUrl=") + foreign.address("/page"));
    finishTransitions();
    signInOnGate();
    waitForPages(host);
    // The second request for this page is the one made after the sign-in, again without a query.
    EXPECT_EQ(foreign.requestCount("/page"), 2u);
    EXPECT_EQ(foreign.received().back().query, "");
}

// The page's setPhoneList records its arguments; anything else the answer ran would show as a
// change of `x`.
TEST_F(BridgeTest, TheContactAnswerHandsOverItsTextsVerbatimAndOnlyToAgencyPages) {
    // The base address puts the page on the agency's host, and its para=end is the mark that lets
    // a page load as it is.
    host->webView->loadHTMLString(
        "<script>var calls = []; var x = 0;"
        "function setPhoneList(sid, phone, name) { calls.push([sid, phone, name]); }</script>",
        net::URL::fromString(webAddress("/trip/wap/travellers.html?para=end")));
    waitForPages(host);
    const auto answered = [&] {
        // The recorded calls and x are read together, so one comparison covers both the arguments
        // and any side effect.
        return host->webView->stringByEvaluatingJavaScriptFromString("JSON.stringify({calls: calls, x: x})");
    };
    // The first person's names hold both kinds of quote, a closing script tag and a line break.
    // The second has no name, and its number holds U+2028, which older JavaScript engines take as
    // a line end inside a string.
    kit::AddressBook::setPeople({{"三\"</script>\n", "张'", {{4, "手机", "138-0013-8000"}}},
                                 {std::nullopt, std::nullopt, {{1, "手机", "186\u20281234"}}}});
    // This is the decoded form of the sid in the address below. Placed unescaped between single
    // quotes, it would close the string after 7 and run x=1, and the rest of the line would become
    // a comment.
    const std::string sid = "7');x=1;//";
    decide(webAddress("/PhoneList?sid=7%27)%3Bx%3D1%3B%2F%2F"));
    finishTransitions();
    auto picker = std::dynamic_pointer_cast<kit::PeoplePickerNavigationController>(
        navigation->presentedViewController());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->displayedProperties(), std::vector<kit::PersonProperty>{kit::PersonProperty::Phone});
    EXPECT_EQ(host->sid, sid);
    // The last argument is the identifier of the chosen phone entry, the 4 given in setPeople
    // above.
    host->didSelectPerson(*picker, kit::AddressBook::people()[0], kit::PersonProperty::Phone, 4);
    finishTransitions();
    EXPECT_FALSE(navigation->presentedViewController());
    // The dashes are taken out of the number, and the person's second name field comes before the
    // first. The sid arrives character for character, and x is still 0.
    EXPECT_EQ(answered(), R"({"calls":[["7');x=1;//","13800138000","张'三\"</script>\n"]],"x":0})");

    decide(webAddress("/PhoneList?sid=8"));
    finishTransitions();
    picker = std::dynamic_pointer_cast<kit::PeoplePickerNavigationController>(navigation->presentedViewController());
    ASSERT_TRUE(picker);
    host->didSelectPerson(*picker, kit::AddressBook::people()[1], kit::PersonProperty::Phone, 1);
    finishTransitions();
    // The first call is still in the list because the page was not reloaded. A person without
    // names gives an empty text, and U+2028 stays in the number. The expected text is split
    // because a raw string does not read the escape.
    EXPECT_EQ(answered(), R"({"calls":[["7');x=1;//","13800138000","张'三\"</script>\n"],["8","186)"
                          "\u2028"
                          R"(1234",""]],"x":0})");

    // Cancelled: no answer.
    decide(webAddress("/PhoneList?sid=9"));
    finishTransitions();
    picker = std::dynamic_pointer_cast<kit::PeoplePickerNavigationController>(navigation->presentedViewController());
    ASSERT_TRUE(picker);
    host->peoplePickerNavigationControllerDidCancel(*picker);
    finishTransitions();
    // The sid of the cancelled request must not turn up in any recorded call.
    EXPECT_EQ(answered().find("\"9\""), std::string::npos);

    // Another site's page cannot open the address book.
    PageServer foreign;
    foreign.page("/page", "<title>外站</title>");
    host->webView->loadRequest(net::URL::fromString(foreign.address("/page")));
    waitForPages(host);
    // The address asked for is on the agency's host; the request is refused because of the page on
    // show, which belongs to another site.
    EXPECT_FALSE(decide(webAddress("/PhoneList?sid=1")));
    finishTransitions();
    EXPECT_FALSE(navigation->presentedViewController());
}

TEST_F(BridgeTest, TheAddressJustPreparedLoadsOnceWhateverTheUserIdLength) {
    sys::Keychain::setFailWrites(true);
    const auto client = RVClient::shareInstance();
    // Thirty lengths in a row pass through every remainder of 3 and of 8, where encoded text and
    // block ciphers change their padding. A prepared address that is not recognised for some of
    // them would be prepared and loaded again.
    for (std::size_t length = 1; length <= 30; ++length) {
        SCOPED_TRACE(length);
        // The user is set directly on the shared client, as signing in would give the same id each
        // time.
        client->UserID = std::string(length, '1');
        client->RavoToken = "token";
        // Cleared before reopen, because reopen itself makes the one request that is counted.
        server().clearRequests();
        reopen();
        EXPECT_EQ(server().requestsTo("/test/links.html").size(), 1u);
        // The count alone could be taken between two loads of a loop; a web view at rest shows
        // there is none.
        EXPECT_FALSE(host->webView->isLoading());
    }
}

}  // namespace

}  // namespace ravo::test
