// The web product host: session cookies, page titles and breadcrumb, back rules, the home
// button and the order list a pay success shows.
#include <chrono>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "BookingTest.h"
#include "api/RVClient.h"
#include "api/RVMyHomeService.h"
#include "api/RVProductDetailService.h"
#include "booking/RVPactVC.h"
#include "booking/RVProdcutWebVC.h"
#include "booking/WebPageTitles.h"
#include "devserver/Fault.h"
#include "foundation/Settings.h"
#include "kit/AlertView.h"
#include "kit/BarButtonItem.h"
#include "kit/ImageView.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/WebPageDialogs.h"
#include "kit/WebView.h"
#include "kit/WebViewDialog.h"
#include "net/CookieStore.h"
#include "orders/RVOrderListVC.h"
#include "parts/LoadingView.h"
#include "parts/RVLoadingFailedView.h"
#include "payment/RVPayVC.h"
#include "support/ScopedEnvironment.h"
#include "support/UiDriver.h"
#include "support/http/PageServer.h"
#include "sys/Bundle.h"
#include "sys/NotificationCenter.h"
#include "sys/Text.h"

namespace ravo::test {

namespace {

class WebHostTest : public BookingTest {
protected:
    std::map<std::string, std::string> cookiesFor(const std::string& address) {
        std::map<std::string, std::string> values;
        for (const auto& cookie : net::CookieStore::shared()->cookiesForURL(*net::URL::fromString(address)))
            values[cookie.name()] = cookie.value();
        return values;
    }

    // The first departure of a product, as the departure screen receives it.
    std::string firstDeparture(const std::string& productId) {
        auto service = std::make_shared<RVProductDetailService>();
        service->productId = productId;
        std::string date;
        service->TravelLinesWithSuccessBlock(
            [&](const TravelLine& line) { date = line.TravelLines.at(0).TravelLineDate; }, nullptr);
        settleRequests();
        return date;
    }

    // The group-tour booking address of product 10029's first departure, 2 adults.
    std::string bookingAddress() {
        const std::string base = webAddress("/");
        return base + "touch_cookie?url=" + base + "touch_one/" + firstDeparture("10029") +
               "/2/0/2999/2099/10029/0.html";
    }

    // The test's own page server plays the agency's booking web host.
    static void serveAsAgency(const PageServer& pages) {
        Settings settings = Settings::current();
        settings.bookingWebHost = pages.address("").substr(std::string("http://").size());
        Settings::install(settings);
    }

    std::shared_ptr<kit::AlertView> onlyAlert() {
        const auto shown = ui::alerts();
        return shown.size() == 1 ? shown.front() : nullptr;
    }

    // Pushes the product host, or the pay host when `pay`, for `address` and waits for its first page.
    std::shared_ptr<WebPageHost> openEitherHost(bool pay, const std::string& address) {
        if (!pay) return openHost(address);
        auto service = std::make_shared<RVProductDetailService>();
        service->infoStr = address;
        auto host = std::make_shared<RVPayVC>(service);
        navigation->pushViewController(host, false);
        settleHost();
        return host;
    }

    // Waits for the pages, then for an overlay to end its swing.
    void settleHost() {
        settle();
        EXPECT_TRUE(ui::awaitWebPages());
        advance(1.5);
        settle();
    }

    static bool tapBack(const std::shared_ptr<WebPageHost>& host) {
        return ui::tap(host->navigationItem()->leftBarButtonItem()->customView());
    }

    static bool showsOverlay(const std::shared_ptr<WebPageHost>& host) {
        return host->view()->viewWithTag(LoadingView::kTag) != nullptr;
    }

    static std::string shownPath(const std::shared_ptr<WebPageHost>& host) {
        return host->webView->request()->url.path();
    }

    // 返回 shows the page at `path` in the host, with no overlay and no dialog.
    void expectBackShows(const std::shared_ptr<WebPageHost>& host, const std::string& path) {
        ASSERT_TRUE(tapBack(host));
        settleHost();
        EXPECT_EQ(top(), host);
        EXPECT_EQ(shownPath(host), path);
        EXPECT_FALSE(showsOverlay(host));
        EXPECT_TRUE(ui::alerts().empty());
    }

    // Pushes either host for `start`, follows its first link to the page at `path` and taps that page:
    // a page asks before it is left only once the user has acted on it.
    std::shared_ptr<WebPageHost> openAndTouch(bool pay, const std::string& start, const std::string& path) {
        auto host = openEitherHost(pay, start);
        ui::followLink(*host->webView, 0);
        settleHost();
        EXPECT_EQ(shownPath(host), path);
        ui::tapAt(host->webView->convertPoint({160, 300}, nullptr));
        settleHost();
        return host;
    }

    // Answers the page's next dialogs with these buttons, in turn.
    void answerDialogs(std::initializer_list<const char*> buttons) {
        for (const char* button : buttons) {
            ASSERT_TRUE(runUntil([] { return !ui::alerts().empty(); }));
            ASSERT_TRUE(ui::tapAlertButton(ui::alerts().back(), button));
            settle();
        }
    }

    static constexpr bool kHosts[] = {false, true};  // the product host, the pay host
};

TEST_F(WebHostTest, CarriesTheSessionCookiesToTheAgencysPagesSignedInAndOut) {
    const std::string page = webAddress("/trip/wap/10029.html");
    for (const bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn ? "signed in" : "signed out");
        if (signedIn) {
            ASSERT_TRUE(signIn());
        }
        const auto client = RVClient::shareInstance();
        openHost(page);
        const std::string user =
            signedIn ? "userId=" + *client->UserID + "&token=" + *client->RavoToken : "userId=(null)&token=(null)";
        const auto cookies = cookiesFor(page);
        EXPECT_EQ(cookies.at("appUser"), user + "&phoneVersion=" + sys::Bundle::shortVersionString());
        EXPECT_EQ(cookies.at("rvmSource"), "iphone");
        EXPECT_EQ(cookies.at("domain"), ".ravo.example");
        EXPECT_EQ(client->storage, net::CookieStore::shared());
        // The page's own path, not "/": another page of the host does not see them.
        EXPECT_TRUE(cookiesFor(webAddress("/yinshi.htm")).empty());
        const auto received = server().requestsTo("/trip/wap/10029.html");
        ASSERT_FALSE(received.empty());
        EXPECT_NE(received.back().header("Cookie").value_or("").find("appUser=" + user), std::string::npos);
        navigation->popToRootViewController(false);
        settle();
    }
}

TEST_F(WebHostTest, TitlesPagesByTheFirstMatchingRow) {
    const struct {
        const char* address;
        bool bankAnyCase;
        const char* title;
        const char* step;
    } cases[] = {
        {"http://h/touch_cookie?url=http://h/touch_one/2015-07-01/2/0/1/1/9/0.html", false, "填写订单", "订单第一步"},
        {"http://h/trip/wap/proc_two/9?orderId=1", false, "填写游客信息", "订单第二步"},
        {"http://h/touch_three/1/2", false, "核对订单", "订单第三步"},
        {"http://h/visa/appvisadetail/9", false, "签证须知", "签证须知"},
        {"http://h/trip/wapproc_oneNew/9?goDate=x", false, "创建订单", nullptr},
        {"http://h/trip/wap/9.html", false, "线路详情", nullptr},
        {"http://h/CcbPayBank/1-2", false, "建行手机支付", nullptr},
        {"http://h/ccbpaybank/1-2", true, "建行手机支付", nullptr},
        {"http://h/ccbpaybank/1-2", false, nullptr, nullptr},
        {"http://h/yinshi.htm", false, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const auto title = webPageTitle(c.address, c.bankAnyCase);
        ASSERT_EQ(title.has_value(), c.title != nullptr);
        if (!title) continue;
        EXPECT_EQ(title->title, c.title);
        EXPECT_EQ(title->step, c.step ? std::optional<std::string>(c.step) : std::nullopt);
    }
}

TEST_F(WebHostTest, TheCookieHandOffLeadsToTheOrderFormAndAddsItsStepOnce) {
    ASSERT_TRUE(signIn());
    auto host = openHost(bookingAddress());
    EXPECT_EQ(host->navigationItem()->title(), "填写订单");
    EXPECT_NE(host->paramsString.find("/touch_one/"), std::string::npos);
    EXPECT_EQ(host->GAStr, "首页->订单第一步");
    host->webView->reload();
    waitForPages(host);
    EXPECT_EQ(host->GAStr, "首页->订单第一步");
}

TEST_F(WebHostTest, AFailedCookieHandOffEndsTheOverlayAndOffersARetry) {
    ASSERT_TRUE(signIn());
    for (int status : {500, 502}) {
        SCOPED_TRACE(status);
        server().inject("/touch_cookie", devserver::Fault::httpStatus(status));
        auto host = openHost(bookingAddress());
        advance(1.5);  // the overlay ends its swing and fades out
        settle();
        EXPECT_FALSE(host->view()->viewWithTag(LoadingView::kTag));
        auto retry = std::dynamic_pointer_cast<RVLoadingFailedView>(host->view()->viewWithTag(RVLoadingFailedView::kTag));
        ASSERT_TRUE(retry);
        // The server's error page is not drawn under the retry view.
        EXPECT_FALSE(ui::isShown(*host->webView));
        ASSERT_TRUE(ui::tap(retry->imageView));
        waitForPages(host);
        advance(1.5);
        settle();
        EXPECT_TRUE(ui::isShown(*host->webView));
        EXPECT_EQ(host->navigationItem()->title(), "填写订单");
        EXPECT_FALSE(host->view()->viewWithTag(LoadingView::kTag));
        navigation->popToRootViewController(false);
        finishTransitions();
    }
}

// Back from a payment the page started, a page that answered a form post is asked for again by
// GET, never posted twice: a real site answers a post with its page, not a redirect.
TEST_F(WebHostTest, BackFromAPaymentNeverPostsAFormAgain) {
    PageServer pages;
    pages.page("/confirm", "<html><body><form method=\"post\" action=\"/check\">"
                           "<input name=\"id\" value=\"7\"></form></body></html>");
    pages.page("/check",
               "<html><body><a href=\"/new_mobile_four?type=zheng&orderid=1&ordercode=T1&IsOrvex=0&IsSSL=0"
               "&pname=x&prepayment=1.00\">pay</a></body></html>");
    auto host = openHost(pages.address("/confirm"));
    ui::submitForm(*host->webView, 0);
    waitForPages(host);
    ASSERT_EQ(host->webView->request()->method, "POST");
    ui::followLink(*host->webView, 0);
    waitForPages(host);
    host->viewWillAppear(false);
    waitForPages(host);
    std::vector<std::string> methods;
    for (const auto& request : pages.received()) {
        if (request.path == "/check") methods.push_back(request.method);
    }
    EXPECT_EQ(methods, (std::vector<std::string>{"POST", "GET"}));
    EXPECT_EQ(host->webView->request()->method, "GET");
}

// The travellers page checks its contact itself, in the page's own script, before the server
// sees anything.
TEST_F(WebHostTest, TheTravellersPageChecksItsContactBeforeSending) {
    ASSERT_TRUE(signIn());
    auto host = openHost(bookingAddress());
    ui::submitForm(*host->webView, 0);
    waitForPages(host);
    ASSERT_NE(host->paramsString.find("/touch_two/"), std::string::npos);
    const std::string travellers = host->webView->request()->url.path();
    const auto postsBefore = server().requestsTo(travellers).size();
    host->webView->stringByEvaluatingJavaScriptFromString("document.forms[0].contactMobile.value = '12345'");
    advance(1.5);  // the loading overlay has gone
    ASSERT_TRUE(ui::tapText("下一步"));
    waitForPages(host);
    EXPECT_EQ(host->webView->stringByEvaluatingJavaScriptFromString("document.getElementById('problem').textContent"),
              "请填写正确的联系人手机号");
    EXPECT_EQ(server().requestsTo(travellers).size(), postsBefore);
    EXPECT_EQ(host->webView->request()->url.path(), travellers);
}

TEST_F(WebHostTest, BackAsksBeforeAnUnfinishedBookingIsLeftAndNeverResetsThePayState) {
    ASSERT_TRUE(signIn());
    auto host = openHost(bookingAddress());
    RVClient::shareInstance()->payState = 2;

    // The left bar item is the host's own back action.
    ASSERT_TRUE(ui::tap(host->navigationItem()->leftBarButtonItem()->customView()));
    auto alert = onlyAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "提示框");
    EXPECT_EQ(alert->message(), "订单尚未创建成功,是否确认退出?");
    ASSERT_TRUE(ui::tapAlertButton(alert, "取消"));
    EXPECT_EQ(top(), host);

    ui::submitForm(*host->webView, 0);
    waitForPages(host);
    ASSERT_NE(host->paramsString.find("/touch_two/"), std::string::npos);
    host->bsBackBarClicked();
    alert = onlyAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), "订单信息尚未完善,是否确认退出?");
    ASSERT_TRUE(ui::tapAlertButton(alert, "确定"));
    finishTransitions();
    auto list = std::dynamic_pointer_cast<RVOrderListVC>(top());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->service->orderState, 1u);
    EXPECT_TRUE(list->IsOrderState);
    EXPECT_EQ(list->title(), "待付款");

    navigation->popViewController(false);
    settle();
    host->bsBackBarClicked();
    ASSERT_TRUE(ui::tapAlertButton(onlyAlert(), "确定"));
    finishTransitions();
    EXPECT_TRUE(std::dynamic_pointer_cast<RVOrderListVC>(top()));
    EXPECT_EQ(RVClient::shareInstance()->payState, 2u);
}

TEST_F(WebHostTest, BackLeavesAFamilymartPageAtOnceAndOtherwiseGoesBackInThePagesFirst) {
    auto host = openHost(webAddress("/familymart/index.html"));
    host->bsBackBarClicked();
    finishTransitions();
    EXPECT_EQ(top(), root);
    EXPECT_TRUE(ui::alerts().empty());

    host = openHost(webAddress("/test/links.html"));
    host->webView->loadRequest(net::URL::fromString(webAddress("/trip/wap/10004.html?para=end")));
    waitForPages(host);
    host->bsBackBarClicked();
    waitForPages(host);
    EXPECT_EQ(top(), host);
    EXPECT_NE(host->paramsString.find("/test/links.html"), std::string::npos);
    host->bsBackBarClicked();
    finishTransitions();
    EXPECT_EQ(top(), root);
}

TEST_F(WebHostTest, TheHomeButtonLeadsToTheRootUnlessHidden) {
    auto host = openHost(webAddress("/trip/wap/10029.html"));
    auto home = host->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(home && home->customView());
    EXPECT_EQ(home->customView()->frame().size, (kit::Size{40, 44}));
    host->ClickBackHome();
    finishTransitions();
    EXPECT_EQ(top(), root);

    auto service = std::make_shared<RVProductDetailService>();
    service->infoStr = webAddress("/yinshi.htm");
    auto hidden = std::make_shared<RVProdcutWebVC>(service);
    hidden->setIsHidenButton(true);
    navigation->pushViewController(hidden, false);
    waitForPages(hidden);
    EXPECT_FALSE(hidden->navigationItem()->rightBarButtonItem());
}

// An address that redirects without end gets the app's parameters again at each hop, as a new
// load that the engine's limit on redirects never sees: the host stops it as a failed load, and the
// page kept shown still follows its links.
TEST_F(WebHostTest, AnAddressThatRedirectsWithoutEndEndsAsAFailedLoad) {
    auto host = openHost(webAddress("/test/links.html"));
    server().clearRequests();
    host->webView->stringByEvaluatingJavaScriptFromString("location.href = '/test/endless/1'");
    waitForPages(host);
    advance(1.5);  // the overlay ends its swing and fades out
    settle();
    std::size_t hops = 0;
    for (const auto& request : server().requests()) hops += request.path.rfind("/test/endless/", 0) == 0;
    EXPECT_GT(hops, 0u);
    EXPECT_LE(hops, static_cast<std::size_t>(WebPageHost::kMostReissuedHops));
    EXPECT_FALSE(host->view()->viewWithTag(LoadingView::kTag));
    EXPECT_NE(host->paramsString.find("/test/links.html"), std::string::npos);
    EXPECT_EQ(host->webView->request()->url.path(), "/test/links.html");

    ASSERT_TRUE(ui::tapText("随机参数（rd=@）"));
    waitForPages(host);
    EXPECT_EQ(host->webView->request()->url.path(), "/trip/wap/10002.html");
}

// 返回 goes back one entry as the engine keeps it, never a new load: a page's own anchors and
// history states (also those it replaced, with queries the app's parameters do not have), and a
// form's answer, on a first visit and once the page is re-entered by back. No loading overlay stays
// after any of them, and the form is sent once.
TEST_F(WebHostTest, BackGoesThroughAPagesOwnEntriesOneAtATime) {
    PageServer pages;
    serveAsAgency(pages);
    pages.page("/start", "<html><body><a href=\"/doc\">文档</a></body></html>");
    pages.page("/doc",
               "<html><body><a href=\"/next\">下一页</a><form method=\"post\" action=\"/placed\">"
               "<input name=\"n\" value=\"1\"></form></body></html>");
    pages.page("/placed", "<html><body><a href=\"/next\">下一页</a></body></html>");
    pages.page("/next", "<html><body>下一页</body></html>");
    // "link" follows the page's first link, "form" sends its form, anything else is the page's script.
    const struct {
        const char* name;
        std::vector<std::string> steps;
        std::vector<std::string> backs;
    } rows[] = {
        {"anchors", {"link", "location.hash = 'a'", "location.hash = 'b'"}, {"/doc#a", "/doc", "/start"}},
        {"anchors, re-entered",
         {"link", "location.hash = 'a'", "location.hash = 'b'", "link"},
         {"/doc#b", "/doc#a", "/doc", "/start"}},
        {"states",
         {"link", "history.pushState({}, '', '?s=1')", "history.pushState({}, '', '?s=2')"},
         {"/doc?s=1", "/doc", "/start"}},
        {"states, re-entered",
         {"link", "history.pushState({}, '', '?s=1')", "history.pushState({}, '', '?s=2')", "link"},
         {"/doc?s=2", "/doc?s=1", "/doc", "/start"}},
        {"replaced, then pushed",
         {"link", "history.replaceState({}, '', '?r=1')", "history.pushState({}, '', '?s=1')"},
         {"/doc?r=1", "/start"}},
        {"replaced, then pushed, re-entered",
         {"link", "history.replaceState({}, '', '?r=1')", "history.pushState({}, '', '?s=1')", "link"},
         {"/doc?s=1", "/doc?r=1", "/start"}},
        {"a form's answer", {"link", "form", "link"}, {"/placed", "/doc", "/start"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto host = openHost(pages.address("/start"));
        // The page shown, without the app's parameters.
        const auto shown = [&] {
            const net::URL& url = host->webView->request()->url;
            std::string own;
            for (const auto& pair : sys::componentsSeparatedBy(url.query().value_or(""), "&")) {
                if (pair.rfind("s=", 0) == 0 || pair.rfind("r=", 0) == 0)
                    own += (own.empty() ? "?" : "&") + pair;
            }
            return url.path() + own + (url.fragment() ? "#" + *url.fragment() : "");
        };
        for (const auto& step : row.steps) {
            if (step == "link") {
                ui::followLink(*host->webView, 0);
            } else if (step == "form") {
                ui::submitForm(*host->webView, 0);
            } else {
                host->webView->stringByEvaluatingJavaScriptFromString(step);
            }
            waitForPages(host);
        }
        const auto requestsBefore = pages.received().size();
        const auto back = host->navigationItem()->leftBarButtonItem()->customView();
        for (const auto& page : row.backs) {
            SCOPED_TRACE(page);
            ASSERT_TRUE(ui::tap(back));
            waitForPages(host);
            advance(1.5);  // an overlay would end its swing
            settle();
            EXPECT_EQ(top(), host);
            EXPECT_EQ(shown(), page);
            EXPECT_FALSE(host->view()->viewWithTag(LoadingView::kTag));
        }
        ASSERT_TRUE(ui::tap(back));
        finishTransitions();
        EXPECT_EQ(top(), root);
        // No entry came back as a new load (with the app's parameters): what was fetched again, if
        // anything, is an address fetched before.
        const auto received = pages.received();
        std::set<std::string> fetched;
        for (auto each = received.begin(); each != received.begin() + requestsBefore; ++each)
            fetched.insert(each->path + "?" + each->query);
        for (auto each = received.begin() + requestsBefore; each != received.end(); ++each)
            EXPECT_TRUE(fetched.count(each->path + "?" + each->query)) << each->path << "?" << each->query;
    }
    std::size_t posts = 0;
    for (const auto& request : pages.received()) posts += request.method == "POST";
    EXPECT_EQ(posts, 1u);
}

// A frame keeps its own document in either host, and what loads the whole view is the page's own:
// each navigation reaches the server once, a frame's keeps the page (with the app's parameters), and
// a whole-view load of the agency's bare address comes with them (a form's without, as ever),
// whatever starts it: a link, a tab whose click the page cancels, the page's or a frame's script, a
// widget of another origin, a withheld referrer.
TEST_F(WebHostTest, AFrameKeepsItsOwnDocument) {
    PageServer pages;
    serveAsAgency(pages);
    PageServer widget;  // a pay widget of another origin
    widget.page("/widget",
                "<html><body><script>addEventListener('message', function () { top.location.href = '" +
                    pages.address("/two") + "'; });</script></body></html>");
    const std::string framed =
        "<html><body><p>页</p><a href=\"/f2\" target=\"fr\">框里</a><a href=\"/f1\">框的首页</a>"
        "<a href=\"/f2\" onclick=\"document.getElementById('fx').src = this.href; return false\">标签</a>"
        "<iframe name=\"fr\" id=\"fx\" src=\"/f1\"></iframe></body></html>";
    const std::string withoutReferrer = "<meta name=\"referrer\" content=\"no-referrer\">" + framed;
    const std::string originReferrer = "<meta name=\"referrer\" content=\"origin\">" + framed;
    pages.page("/f1",
               "<html><body><a href=\"/f2\">二</a><a href=\"/two\" target=\"_top\">全页</a>"
               "<form action=\"/two\" target=\"_top\"><input name=\"a\" value=\"1\"></form></body></html>");
    pages.page("/f2", "<html><body>二</body></html>");
    pages.page("/origin",
               "<html><head><meta name=\"referrer\" content=\"origin\"></head><body>"
               "<a href=\"/f2\">二</a></body></html>");
    pages.page("/two", "<html><body>全页</body></html>");
    const std::string widgetFramed =
        "<html><body><iframe src=\"" + widget.address("/widget") + "\"></iframe></body></html>";
    const struct {
        const char* name;
        std::string page;
        const char* action;
        const char* frameShows;  // none: the whole view loads `path`
        const char* path;
        bool parameters;  // the page shown has the app's parameters
    } rows[] = {
        {"its link, no referrer", withoutReferrer, "frames[0].document.links[0].click()", "/f2", "/framed",
         true},
        {"its link, origin only", "<html><body><iframe src=\"/origin\"></iframe></body></html>",
         "frames[0].document.links[0].click()", "/f2", "/framed", true},
        {"the page's link aimed at it", framed, "document.links[0].click()", "/f2", "/framed", true},
        {"a tab whose click the page cancels", framed, "document.links[2].click()", "/f2", "/framed", true},
        {"the page's script's frames[0].location", framed, "frames[0].location = '/f2'", "/f2", "/framed",
         true},
        {"the page's script's contentWindow.location.href", framed,
         "document.getElementById('fx').contentWindow.location.href = '/f2'", "/f2", "/framed", true},
        {"the page's script's window.open to it", framed, "window.open('/f2', 'fr')", "/f2", "/framed", true},
        {"its link aimed at the top", framed, "frames[0].document.links[1].click()", nullptr, "/two", true},
        {"its script's top.location", framed, "frames[0].eval(\"top.location = '/two'\")", nullptr, "/two",
         true},
        {"another origin's widget's top.location", widgetFramed, "frames[0].postMessage('go', '*')", nullptr,
         "/two", true},
        {"the page's script, no referrer", withoutReferrer, "location.href = '/two'", nullptr, "/two", true},
        {"the page's timer, origin only", originReferrer,
         "setTimeout(function () { location.href = '/two'; }, 100)", nullptr, "/two", true},
        {"its form sent to the top by its script", framed, "frames[0].document.forms[0].submit()", nullptr,
         "/two", false},
        {"the page's link to its frame's first address", framed,
         "frames[0].document.links[0].click(); setTimeout(function () { document.links[1].click(); }, 500)",
         nullptr, "/f1", true},
    };
    // "elsewhere" for another origin's document, which the page may not read.
    const auto frameShows = [](const std::shared_ptr<WebPageHost>& host) {
        return host->webView->stringByEvaluatingJavaScriptFromString(
            "(function () { try { return frames[0] && frames[0].location.pathname; } catch (e) { return "
            "'elsewhere'; } })()");
    };
    for (const bool pay : kHosts) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (pay ? ", pay host" : ""));
            pages.page("/framed", row.page);
            auto host = openEitherHost(pay, pages.address("/framed"));
            ASSERT_TRUE(runUntil([&] {
                const std::string shows = frameShows(host);
                return shows == "/f1" || shows == "/origin" || shows == "elsewhere";
            }));
            settleHost();
            const std::string loads = row.frameShows ? row.frameShows : row.path;
            const std::size_t asked = pages.requestCount(loads);
            host->webView->stringByEvaluatingJavaScriptFromString(row.action);
            if (row.frameShows) {
                EXPECT_TRUE(runUntil([&] { return frameShows(host) == row.frameShows; }));
            } else {
                EXPECT_TRUE(
                    runUntil([&] { return shownPath(host) == row.path && !host->webView->isLoading(); }));
            }
            settleHost();
            EXPECT_EQ(pages.requestCount(loads), asked + 1);
            EXPECT_EQ(shownPath(host), row.path);
            EXPECT_EQ(
                RVProductDetailService::getURLPatamsState(host->webView->request()->url.absoluteString()),
                row.parameters);
            EXPECT_FALSE(showsOverlay(host));
            navigation->popToRootViewController(false);
            settle();
        }
    }
}

// 返回 goes back in a same-host frame of an agency page (its first page again, the finish told, no
// overlay) as soon as the frame shows it, long before the patience with the page (lengthened here),
// then leaves the page.
TEST_F(WebHostTest, BackGoesBackInAFrameFirst) {
    const ScopedEnvironment patience{{"RAVO_WEB_PATIENCE_MS", "300000"}};
    PageServer pages;
    serveAsAgency(pages);
    pages.page("/framed", "<html><body><p>页</p><iframe src=\"/f1\"></iframe></body></html>");
    pages.page("/f1", "<html><body><a href=\"/f2\">二</a></body></html>");
    pages.page("/f2", "<html><body>二</body></html>");
    auto host = openHost(pages.address("/framed"));
    const auto frame = [&] {
        return host->webView->stringByEvaluatingJavaScriptFromString(
            "frames[0] && frames[0].location.pathname");
    };
    EXPECT_TRUE(runUntil([&] { return frame() == "/f1"; }));
    host->webView->stringByEvaluatingJavaScriptFromString("frames[0].document.links[0].click()");
    EXPECT_TRUE(runUntil([&] { return frame() == "/f2"; }));
    waitForPages(host);
    EXPECT_EQ(host->webView->request()->url.path(), "/framed");

    const auto back = host->navigationItem()->leftBarButtonItem()->customView();
    ASSERT_TRUE(ui::tap(back));
    waitForPages(host);
    advance(1.5);  // an overlay would end its swing
    settle();
    EXPECT_EQ(top(), host);
    EXPECT_EQ(frame(), "/f1");
    EXPECT_EQ(host->webView->request()->url.path(), "/framed");
    EXPECT_FALSE(host->view()->viewWithTag(LoadingView::kTag));
    ASSERT_TRUE(ui::tap(back));
    finishTransitions();
    EXPECT_EQ(top(), root);
}

// 返回 leaves a page that asks before it is left without its question, in either host; the page's
// own link (loaded again with the app's parameters) asks, and refused, the page stays with no
// overlay, and 返回 then leaves it.
TEST_F(WebHostTest, APageThatAsksBeforeItIsLeftNeverHoldsBack) {
    PageServer pages;
    serveAsAgency(pages);
    pages.page("/start", "<html><body><a href=\"/form\">填写</a></body></html>");
    pages.page("/form",
               "<html><body style=\"height:600px\"><a href=\"/next\">下一步</a><script>"
               "onbeforeunload = function (e) { e.preventDefault(); return '资料尚未保存'; "
               "};</script></body></html>");
    pages.page("/next", "<html><body>下一步</body></html>");
    for (const bool pay : kHosts) {
        for (const bool link : {false, true}) {
            SCOPED_TRACE(std::string(pay ? "pay host, " : "product host, ") +
                         (link ? "a link, stayed" : "back"));
            auto host = openAndTouch(pay, pages.address("/start"), "/form");
            if (link) {
                ASSERT_TRUE(ui::tapText("下一步"));
                ASSERT_TRUE(runUntil([] { return !ui::alerts().empty(); }));
                EXPECT_EQ(ui::alerts().back()->message(), "资料尚未保存");
                ASSERT_TRUE(ui::tapAlertButton(ui::alerts().back(), "取消"));
                settleHost();
                EXPECT_EQ(shownPath(host), "/form");
                EXPECT_FALSE(host->webView->isLoading());
                EXPECT_FALSE(showsOverlay(host));
            }
            expectBackShows(host, "/start");
            navigation->popToRootViewController(false);
            settle();
        }
    }
}

// A stopped page that reloads itself to a new bare query (each reload loaded again with the app's
// parameters) is left by the first 返回, in either host: given as a reload is being decided, or
// between a reload's arrival and its first dialog. The page before shows, with no overlay, no
// dialog and no reload after.
TEST_F(WebHostTest, AStoppedPageIsLeftByTheFirstBack) {
    PageServer pages;
    serveAsAgency(pages);
    pages.page("/start", "<html><body><a href=\"/again\">总是提醒</a></body></html>");
    const struct {
        const char* name;
        int firstDialogAfter;  // milliseconds after each load
    } rows[] = {
        {"at a reload's decision", 300},
        {"before a reload's first dialog", 1500},
    };
    for (const bool pay : kHosts) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(pay ? "pay host, " : "product host, ") + row.name);
            pages.page("/again",
                       "<html><body><script>onload = function () { setTimeout(function () {"
                       "alert('一'); alert('二'); location.href = '/again?n=' + Date.now(); }, " +
                           std::to_string(row.firstDialogAfter) + "); };</script></body></html>");
            advance(kit::WebPageDialogs::kRepeatSeconds + 1);  // the row before is long past
            auto host = openEitherHost(pay, pages.address("/start"));
            ui::followLink(*host->webView, 0);
            answerDialogs({"确定", "确定", kit::WebViewDialog::kStopTitle});
            // The stopped page goes on reloading; the next reload arrives.
            const auto reloads = pages.requestCount("/again");
            ASSERT_TRUE(runUntil(
                [&] { return pages.requestCount("/again") > reloads && !host->webView->isLoading(); }));
            EXPECT_TRUE(ui::alerts().empty());
            // Its reload is asked about meanwhile, and waits for the app.
            if (row.firstDialogAfter < 1000) std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            expectBackShows(host, "/start");
            const auto left = pages.requestCount("/again");
            runUntil([] { return false; }, 1);
            EXPECT_EQ(pages.requestCount("/again"), left);
            navigation->popToRootViewController(false);
            settle();
        }
    }
}

// A stop holds for the stopped page's own reloads only: the user's link to the same address with
// another query, loaded with the app's parameters, asks again.
TEST_F(WebHostTest, AStopHoldsForThePagesOwnReloadsOnly) {
    PageServer pages;
    serveAsAgency(pages);
    pages.page("/ask",
               "<html><body><a href=\"/ask?loud\">再问</a><a href=\"/ask?loud&by=user\">又问</a><script>"
               "if (location.search.indexOf('loud') >= 0) onload = function () { setTimeout(function () {"
               "alert('一'); alert('二'); document.title = confirm('三') ? '是' : '否'; }, 0); };"
               "</script></body></html>");
    auto host = openHost(pages.address("/ask"));
    ui::followLink(*host->webView, 0);
    answerDialogs({"确定", "确定", kit::WebViewDialog::kStopTitle});
    settleHost();
    ui::followLink(*host->webView, 1);
    ASSERT_TRUE(runUntil([] { return !ui::alerts().empty(); }));
    EXPECT_EQ(ui::alerts().back()->message(), "一");
    answerDialogs({"确定", "确定", "确定"});
    settleHost();
    EXPECT_EQ(host->webView->title(), "是");
    EXPECT_TRUE(RVProductDetailService::getURLPatamsState(host->webView->request()->url.absoluteString()));
}

// A page that alerts for ever holds nobody: from its third alert it can be stopped, and then left
// for the page before it, or the screen before. A host that leaves takes its page's dialog with it.
TEST_F(WebHostTest, APageThatAlertsForEverIsLeftAfterThreeAnswers) {
    PageServer pages;
    pages.page("/start", "<html><body><a href=\"/loop\">总是提醒</a></body></html>");
    pages.page("/loop",
               "<html><body><script>onload = function () { setTimeout(function () {"
               "for (;;) alert('请稍候'); }, 0); };</script></body></html>");
    pages.page("/once",
               "<html><body><script>onload = function () { setTimeout(function () {"
               "alert('请稍候'); }, 0); };</script></body></html>");
    auto host = openHost(pages.address("/start"));
    ui::followLink(*host->webView, 0);
    for (const char* button : {"确定", "确定", kit::WebViewDialog::kStopTitle}) {
        ASSERT_TRUE(runUntil([] { return !ui::alerts().empty(); }));
        const auto alert = ui::alerts().back();
        EXPECT_EQ(alert->title(), "127.0.0.1");
        ASSERT_TRUE(ui::tapAlertButton(alert, button));
        settle();
    }
    EXPECT_TRUE(ui::alerts().empty());
    waitForPages(host);
    ASSERT_EQ(host->webView->request()->url.path(), "/loop");
    const auto back = host->navigationItem()->leftBarButtonItem()->customView();
    ASSERT_TRUE(ui::tap(back));
    waitForPages(host);
    EXPECT_EQ(top(), host);
    EXPECT_EQ(host->webView->request()->url.path(), "/start");
    ASSERT_TRUE(ui::tap(back));
    finishTransitions();
    EXPECT_EQ(top(), root);

    host = openHost(pages.address("/once"));
    ASSERT_TRUE(runUntil([] { return !ui::alerts().empty(); }));
    navigation->popToRootViewController(false);
    host.reset();
    settle();
    EXPECT_TRUE(ui::alerts().empty());
}

// A pay widget of another origin, in a frame of the agency's pay page: it charges by a form post on the
// page's word, then sends the whole view to the agency's result page on the next. 返回 from the result
// page shows the pay page again, in either host, and its charge is never posted again: the frame's
// entry comes back by GET, whether the charge was answered in place or by a redirect.
TEST_F(WebHostTest, BackNeverPostsAWidgetsChargeAgain) {
    PageServer pages;
    serveAsAgency(pages);
    PageServer widget;
    const std::string form =
        "<html><body><form method=\"post\" action=\"/charge\"><input name=\"card\" value=\"6222\"></form>"
        "<script>addEventListener('message', function () { document.forms[0].submit(); });</script>"
        "</body></html>";
    const std::string charged =
        "<html><body>已付<script>addEventListener('message', function () {"
        "top.location.href = '" +
        pages.address("/result") + "'; });</script></body></html>";
    widget.page("/widget", form);
    // Its charge's address, asked for by GET, shows its form again, as a real widget's does.
    widget.page("/charge", form);
    widget.page("/charged", charged);
    pages.page("/pay", "<html><body><p>支付</p><iframe src=\"" + widget.address("/widget") +
                           "\"></iframe></body></html>");
    pages.page("/result", "<html><body>支付结果</body></html>");
    const struct {
        const char* name;
        PageServer::Answer answer;
    } rows[] = {
        {"answered in place", {200, charged}},
        {"answered by a redirect", {303, "", "text/html", widget.address("/charged")}},
    };
    const auto posts = [&] {
        std::size_t count = 0;
        for (const auto& request : widget.received()) count += request.method == "POST";
        return count;
    };
    for (const bool pay : kHosts) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (pay ? ", pay host" : ""));
            widget.servePost("/charge", row.answer);
            const std::size_t postsBefore = posts();
            auto host = openEitherHost(pay, pages.address("/pay"));
            ASSERT_EQ(shownPath(host), "/pay");
            host->webView->stringByEvaluatingJavaScriptFromString("frames[0].postMessage('pay', '*')");
            ASSERT_TRUE(runUntil([&] { return posts() == postsBefore + 1; }));
            settleHost();
            host->webView->stringByEvaluatingJavaScriptFromString("frames[0].postMessage('done', '*')");
            ASSERT_TRUE(
                runUntil([&] { return shownPath(host) == "/result" && !host->webView->isLoading(); }));
            settleHost();
            const std::size_t forms = widget.requestCount("/charge");
            expectBackShows(host, "/pay");
            runUntil([] { return false; }, 1);
            settleHost();
            EXPECT_EQ(shownPath(host), "/pay");
            EXPECT_EQ(posts(), postsBefore + 1);
            // In place, the frame's entry is the charge's address, fetched again by GET.
            if (row.answer.status == 200) {
                EXPECT_EQ(widget.requestCount("/charge"), forms + 1);
            }
            navigation->popToRootViewController(false);
            settle();
        }
    }
}

// A page that asks before it is left, and has a frame, asks once when its script or its widget's
// top.location sends the whole view to the agency's bare address, in either host: that navigation goes on
// to the address with the app's parameters, which the server gets once.
TEST_F(WebHostTest, AFramedPageAsksOnceBeforeItsScriptTakesTheWholeView) {
    PageServer pages;
    serveAsAgency(pages);
    PageServer widget;
    widget.page("/widget",
                "<html><body><script>addEventListener('message', function () { top.location.href = '" +
                    pages.address("/next") + "'; });</script></body></html>");
    pages.page("/start", "<html><body><a href=\"/form\">填写</a></body></html>");
    pages.page(
        "/form",
        "<html><body style=\"height:600px\"><iframe src=\"" + widget.address("/widget") +
            "\"></iframe><script>onbeforeunload = function (e) { e.preventDefault(); return '资料尚未保存'; "
            "};</script></body></html>");
    pages.page("/next", "<html><body>下一步</body></html>");
    const struct {
        const char* name;
        const char* action;
    } rows[] = {
        {"its script", "location.href = '/next'"},
        {"its widget's top.location", "frames[0].postMessage('go', '*')"},
    };
    for (const bool pay : kHosts) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (pay ? ", pay host" : ""));
            auto host = openAndTouch(pay, pages.address("/start"), "/form");
            const std::size_t asked = pages.requestCount("/next");
            host->webView->stringByEvaluatingJavaScriptFromString(row.action);
            ASSERT_TRUE(runUntil([] { return !ui::alerts().empty(); }));
            EXPECT_EQ(ui::alerts().back()->message(), "资料尚未保存");
            ASSERT_TRUE(ui::tapAlertButton(ui::alerts().back(), "确定"));
            EXPECT_TRUE(runUntil(
                [&] {
                    return !ui::alerts().empty() ||
                           (shownPath(host) == "/next" && !host->webView->isLoading());
                },
                10));
            EXPECT_TRUE(ui::alerts().empty());
            settleHost();
            EXPECT_EQ(shownPath(host), "/next");
            EXPECT_EQ(pages.requestCount("/next"), asked + 1);
            EXPECT_TRUE(
                RVProductDetailService::getURLPatamsState(host->webView->request()->url.absoluteString()));
            for (const auto& alert : ui::alerts()) ui::tapAlertButton(alert, "确定");
            navigation->popToRootViewController(false);
            settle();
        }
    }
}

// A pay widget at its second step whose button sends the whole view to an address the app answers itself
// (the contract) keeps its step, in either host: back from the contract, the pay page and its widget
// are as they were, and nothing of either is asked for again.
TEST_F(WebHostTest, AWidgetKeepsItsStepWhenTheAppAnswersItsNavigation) {
    PageServer pages;
    serveAsAgency(pages);
    PageServer widget;
    widget.page("/widget",
                "<html><body><script>addEventListener('message', function () {"
                "location.href = '/step2'; });</script></body></html>");
    widget.page("/step2",
                "<html><body>二<script>addEventListener('message', function () { top.location.href = '" +
                    pages.address("/touch_contract/800001") + "'; });</script></body></html>");
    pages.page("/pay", "<html><body><p>支付</p><iframe src=\"" + widget.address("/widget") +
                           "\"></iframe></body></html>");
    pages.page("/touch_contract/800001", "<html><body>合同</body></html>");
    for (const bool pay : kHosts) {
        SCOPED_TRACE(pay ? "pay host" : "product host");
        auto host = openEitherHost(pay, pages.address("/pay"));
        const std::size_t steps = widget.requestCount("/step2");
        host->webView->stringByEvaluatingJavaScriptFromString("frames[0].postMessage('next', '*')");
        ASSERT_TRUE(runUntil([&] { return widget.requestCount("/step2") == steps + 1; }));
        settleHost();
        const std::size_t pagesAsked = pages.received().size() - pages.requestCount("/touch_contract/800001");
        const std::size_t widgetAsked = widget.received().size();
        host->webView->stringByEvaluatingJavaScriptFromString("frames[0].postMessage('contract', '*')");
        ASSERT_TRUE(runUntil([&] { return std::dynamic_pointer_cast<RVPactVC>(top()) != nullptr; }));
        finishTransitions();
        navigation->popViewController(false);
        settleHost();
        runUntil([] { return false; }, 1);
        settleHost();
        EXPECT_EQ(top(), host);
        EXPECT_EQ(shownPath(host), "/pay");
        EXPECT_EQ(pages.received().size() - pages.requestCount("/touch_contract/800001"), pagesAsked);
        EXPECT_EQ(widget.received().size(), widgetAsked);
        navigation->popToRootViewController(false);
        settle();
    }
}

TEST_F(WebHostTest, APaySuccessShowsAllOrdersOnceForEachLiveHost) {
    const std::string name = RVClient::getNontStateString(0);
    auto first = openHost(webAddress("/trip/wap/10029.html"));
    sys::NotificationCenter::defaultCenter().post(name);
    finishTransitions();
    auto list = std::dynamic_pointer_cast<RVOrderListVC>(top());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->title(), "我的订单");
    EXPECT_EQ(list->service->orderState, 2u);
    EXPECT_TRUE(list->IsOrderState);

    auto second = openHost(webAddress("/yinshi.htm"));
    const auto before = navigation->viewControllers().size();
    sys::NotificationCenter::defaultCenter().post(name);
    finishTransitions();
    EXPECT_EQ(navigation->viewControllers().size(), before + 2);

    // Hosts that are gone hear nothing.
    navigation->popToRootViewController(false);
    settle();
    first.reset();
    second.reset();
    list.reset();
    settleRequests();
    sys::NotificationCenter::defaultCenter().post(name);
    finishTransitions();
    EXPECT_EQ(top(), root);
}

}  // namespace

}  // namespace ravo::test
