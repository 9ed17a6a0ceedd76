#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "WebViewFixture.h"
#include "kit/Keyboard.h"
#include "kit/ScrollView.h"
#include "kit/WebEngine.h"
#include "kit/Window.h"
#include "net/CookieStore.h"
#include "support/ScopedEnvironment.h"
#include "support/UiDriver.h"
#include "sys/RunLoop.h"

namespace {

using Events = std::vector<std::string>;

// A port on this machine where nothing listens.
int closedPort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}
using webtest::WebViewTest;

constexpr const char* kOne =
    "<html><head><title>首页</title><meta name=\"viewport\" content=\"width=device-width\">"
    "<style>body{margin:0;font:16px sans-serif} a,input{display:block;height:40px}</style></head><body>"
    "<a id=\"next\" href=\"/two\">下一页</a>"
    "<form method=\"post\" action=\"/echo\"><input type=\"hidden\" name=\"id\" value=\"7\">"
    "<input type=\"text\" name=\"name\" value=\"张三\"><input type=\"submit\" value=\"提交订单\"></form>"
    "</body></html>";
constexpr const char* kTwo =
    "<html><head><title>第二页</title></head><body><a href=\"/one\">返回首页</a></body></html>";

class WebViewNavigationTest : public WebViewTest {
protected:
    void SetUp() override {
        WebViewTest::SetUp();
        server.page("/one", kOne);
        server.page("/two", kTwo);
        server.page("/three", kTwo);
        server.page("/echo", "<html><head><title>已提交</title></head><body>ok</body></html>");
        server.page("/WinClose", kTwo);
        server.page("/done", "<title>完成</title>");
    }

    std::vector<std::string> bodiesPostedTo(const std::string& path) const {
        std::vector<std::string> bodies;
        for (const auto& request : server.received()) {
            if (request.method == "POST" && request.path == path) bodies.push_back(request.body);
        }
        return bodies;
    }

    std::string title() { return webView->stringByEvaluatingJavaScriptFromString("document.title"); }

    // A navigation as the page starts it, by script.
    void pageGoesTo(const std::string& path) {
        webView->stringByEvaluatingJavaScriptFromString("location.href = '" + path + "'");
    }
};

TEST_F(WebViewNavigationTest, DecidesAtOnceThenStartsAndFinishesWithTheSharedCookies) {
    auto store = net::CookieStore::shared();
    store->setCookie(*net::Cookie::make({"127.0.0.1", "/one", "appUser", "u1", std::nullopt}));
    store->setCookie(*net::Cookie::make({"127.0.0.1", "/", "rvmSource", "iphone", std::nullopt}));
    store->setCookie(*net::Cookie::make({"elsewhere.example", "/", "domain", "x", std::nullopt}));

    webView->loadRequest(url("/one"));
    EXPECT_EQ(recorder->events, Events{"decide Other /one"});
    EXPECT_TRUE(webView->isLoading());
    EXPECT_FALSE(webView->request());

    finishLoading();
    EXPECT_EQ(recorder->events, (Events{"decide Other /one", "start", "finish /one"}));
    const auto cookie = server.received().back().cookie.value_or("");
    EXPECT_NE(cookie.find("appUser=u1"), std::string::npos);
    EXPECT_NE(cookie.find("rvmSource=iphone"), std::string::npos);
    EXPECT_EQ(cookie.find("domain=x"), std::string::npos);
    ASSERT_TRUE(webView->request());
    EXPECT_EQ(webView->request()->url.absoluteString(), server.address("/one"));
    EXPECT_EQ(webView->title(), "首页");
    EXPECT_EQ(webView->subviews().front(), webView->scrollView());
    EXPECT_GT(webView->contentHeight(), 0);
    EXPECT_EQ(webView->scrollView()->contentSize().height, webView->contentHeight());
}

// The start is told as the app asks for the page, before the engine has begun it (the first page of
// a session waits long for the engine), and only once.
TEST_F(WebViewNavigationTest, AnAppsLoadIsToldStartedAtOnceAndOnce) {
    std::promise<void> release;
    kit::WebEngine::shared().post([held = release.get_future().share()](kit::WebEngineBackend&) { held.wait(); });
    webView->loadRequest(url("/one"));
    runUntilIdle();
    const Events whileTheEngineIsBusy = recorder->events;
    release.set_value();
    EXPECT_EQ(whileTheEngineIsBusy, (Events{"decide Other /one", "start"}));
    finishLoading();
    EXPECT_EQ(recorder->events, (Events{"decide Other /one", "start", "finish /one"}));
}

TEST_F(WebViewNavigationTest, ARefusedNavigationNeverLoads) {
    open("/one");
    recorder->events.clear();
    recorder->decide = [](kit::WebView&, const net::Request& request) { return request.url.path() != "/two"; };
    pageGoesTo("/two");
    finishLoading();
    webView->loadRequest(url("/three"));
    finishLoading();
    EXPECT_EQ(recorder->events, (Events{"decide Other /two", "decide Other /three", "start", "finish /three"}));
    EXPECT_EQ(server.requestCount("/two"), 0u);
}

TEST_F(WebViewNavigationTest, TapsAndTypingReachThePageAndEachNavigationHasItsType) {
    window()->addSubview(webView);
    open("/one");
    recorder->events.clear();

    ASSERT_TRUE(ravo::test::ui::tapText("下一页"));
    finishLoading();
    EXPECT_EQ(recorder->events, (Events{"decide LinkClicked /two", "start", "finish /two"}));

    recorder->events.clear();
    webView->goBack();
    finishLoading();
    EXPECT_EQ(recorder->events, (Events{"decide BackForward /one", "start", "finish /one"}));
    EXPECT_FALSE(webView->canGoBack());

    // A tap on the field gives the web view the keyboard; what is typed goes into the page.
    const auto field = webView->rectOfText("张三");
    ASSERT_TRUE(field);
    ravo::test::ui::tapAt(webView->convertPoint({field->maxX() - 2, field->midY()}, nullptr));
    ASSERT_TRUE(runUntil([&] { return kit::Keyboard::client() == webView; }));
    webView->stringByEvaluatingJavaScriptFromString(
        "var f = document.querySelector('[name=name]'); f.setSelectionRange(f.value.length, f.value.length)");
    finishLoading();
    ASSERT_TRUE(ravo::test::ui::type("丰"));
    // What is typed counts as the page's work until it is drawn.
    EXPECT_TRUE(kit::WebView::isBusy());
    recorder->events.clear();
    ASSERT_TRUE(ravo::test::ui::tapText("提交订单"));
    finishLoading();
    EXPECT_EQ(recorder->events, (Events{"decide FormSubmitted /echo", "start", "finish /echo"}));
    EXPECT_EQ(bodiesPostedTo("/echo"), std::vector<std::string>{"id=7&name=%E5%BC%A0%E4%B8%89%E4%B8%B0"});
    EXPECT_EQ(webView->request()->method, "POST");

    recorder->events.clear();
    webView->reload();
    finishLoading();
    EXPECT_EQ(recorder->events, (Events{"decide FormResubmitted /echo", "start", "finish /echo"}));
}

// Every server redirect is put to the delegate as a navigation of its own, as the bank's and the
// card issuer's result addresses reach the app only through one.
TEST_F(WebViewNavigationTest, EachRedirectHopIsAskedAndARefusalStopsTheLoad) {
    server.serve("/hop1", {302, "", "text/html", "/hop2"});
    server.serve("/hop2", {303, "", "text/html", "/done"});
    open("/one");

    recorder->events.clear();
    pageGoesTo("/hop1");
    finishLoading();
    EXPECT_EQ(recorder->events,
              (Events{"decide Other /hop1", "start", "decide Other /hop2", "decide Other /done", "finish /done"}));
    EXPECT_EQ(title(), "完成");

    open("/one");
    recorder->events.clear();
    recorder->decide = [](kit::WebView&, const net::Request& request) { return request.url.path() != "/done"; };
    const auto doneBefore = server.requestCount("/done");
    pageGoesTo("/hop2");
    finishLoading();
    EXPECT_EQ(recorder->events, (Events{"decide Other /hop2", "start", "decide Other /done", "fail cancelled"}));
    EXPECT_EQ(server.requestCount("/done"), doneBefore);
    EXPECT_EQ(title(), "首页");
    EXPECT_EQ(recorder->shorten(webView->request()->url), "/one");
}

// The delegate acts on the "/WinClose" navigation the page starts, as the app's web hosts do.
TEST_F(WebViewNavigationTest, ALoadStartedInsideTheDecisionWins) {
    open("/one");
    open("/two");
    recorder->events.clear();
    recorder->decide = [&](kit::WebView& view, const net::Request& request) {
        if (request.url.path() != "/WinClose") return true;
        view.loadRequest(url("/three"));
        return true;
    };
    pageGoesTo("/WinClose");
    ASSERT_TRUE(runUntil([&] { return recorder->events.size() >= 4; }));
    finishLoading();
    EXPECT_EQ(recorder->events, (Events{"decide Other /WinClose", "decide Other /three", "start", "finish /three"}));
    EXPECT_EQ(server.requestCount("/WinClose"), 0u);
}

TEST_F(WebViewNavigationTest, FailuresKeepThePageAndErrorStatusesShowTheServersPage) {
    open("/one");
    recorder->events.clear();
    const std::string closed = "http://127.0.0.1:" + std::to_string(closedPort()) + "/closed";
    webView->loadRequest(net::URL::fromString(closed));
    finishLoading();
    EXPECT_EQ(recorder->events, (Events{"decide Other " + closed, "start", "fail connection"}));
    EXPECT_EQ(recorder->shorten(webView->request()->url), "/one");
    EXPECT_EQ(title(), "首页");

    recorder->events.clear();
    server.serve("/missing", {404, "<title>没有</title>"});
    open("/missing");
    EXPECT_EQ(recorder->events, (Events{"decide Other /missing", "start", "finish /missing"}));
    EXPECT_EQ(title(), "没有");
    EXPECT_EQ(webView->statusCode(), 404);
}

TEST_F(WebViewNavigationTest, OnlyWebAddressesLoad) {
    webView->loadRequest(std::nullopt);
    webView->loadRequest(net::URL::fromString("file:///etc/hostname"));
    runUntilIdle();
    EXPECT_EQ(recorder->events, (Events{"decide Other file:///etc/hostname"}));
    EXPECT_FALSE(webView->isLoading());

    webView->loadHTMLString("<title>便笺</title><a href=\"two\">相对</a>", url("/dir/page"));
    finishLoading();
    EXPECT_EQ(title(), "便笺");
    recorder->events.clear();
    // One navigation at a time: the engine drops a navigation that a newer one overtakes before
    // it is decided.
    pageGoesTo("ftp://127.0.0.1/x");
    ASSERT_TRUE(runUntil([&] { return !recorder->events.empty(); }));
    EXPECT_EQ(recorder->events, (Events{"decide Other ftp://127.0.0.1/x"}));
    EXPECT_FALSE(webView->isLoading());
    pageGoesTo("two");
    finishLoading();
    ASSERT_TRUE(runUntil([&] { return recorder->events.size() >= 2; }));
    EXPECT_EQ(recorder->events[1], "decide Other /dir/two");
}

// Files a download would leave (their names start with `stem`) in the home folder or the
// download folder; each found is removed.
std::vector<std::string> takeDownloads(const std::string& stem) {
    const char* home = std::getenv("HOME");
    std::vector<std::filesystem::path> folders;
    if (home) folders = {home, std::filesystem::path(home) / "Downloads"};
    if (const char* downloads = std::getenv("XDG_DOWNLOAD_DIR")) folders.emplace_back(downloads);
    std::vector<std::string> found;
    for (const auto& folder : folders) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (entry.path().filename().string().rfind(stem, 0) != 0) continue;
            found.push_back(entry.path().string());
            std::filesystem::remove(entry.path(), error);
        }
    }
    return found;
}

// No page writes a file: a reply the engine would save (an attachment, a type it does not show, a
// link that asks for a download) fails its load, and the page shown stays.
TEST_F(WebViewNavigationTest, DownloadsAreRefused) {
    const std::string stem = "ravo-refused-" + std::to_string(getpid());
    server.serve("/attached", {200, "账单", "text/plain; charset=utf-8", "", "",
                               "attachment; filename=\"" + stem + ".txt\""});
    server.serve("/" + stem + ".zip", {200, std::string(64, 'z'), "application/zip"});
    server.page("/" + stem + "-saved.html", "<title>存</title>");
    for (const std::string& path : {std::string("/attached"), "/" + stem + ".zip"}) {
        open("/one");
        recorder->events.clear();
        pageGoesTo(path);
        finishLoading();
        EXPECT_EQ(recorder->events, (Events{"decide Other " + path, "start", "fail connection"})) << path;
        EXPECT_EQ(recorder->shorten(webView->request()->url), "/one") << path;
    }
    webView->stringByEvaluatingJavaScriptFromString(
        "var a = document.createElement('a'); a.href = '/" + stem +
        "-saved.html'; a.download = ''; document.body.appendChild(a); a.click()");
    finishLoading();
    EXPECT_EQ(title(), "首页");
    EXPECT_FALSE(runUntil([&] { return !takeDownloads(stem).empty(); }, 2)) << "a download was written";
}

// Nothing of the desktop's opens over the app and no page keeps the user: a page's print is
// refused and its file chooser cancelled, each at once (the page goes on), and a page that adds a
// history entry each time it is gone back in is left for the page before it at the second back.
TEST_F(WebViewNavigationTest, NoPageOpensADesktopDialogOrHoldsBack) {
    window()->addSubview(webView);
    const struct {
        const char* path;
        const char* page;
        const char* script;  // what the page does, run from a timer; none: a tap at the page's top
        const char* title;   // the page's title once it has gone on
        int backs;           // that lead to the page before
    } rows[] = {
        {"/print", "<title>打印</title>", "print(); document.title = '印后'", "印后", 1},
        {"/upload",
         "<title>上传</title><input type=\"file\" style=\"display:block;width:100%;height:200px\" "
         "oncancel=\"document.title = '未选'\">",
         nullptr, "未选", 1},
        {"/stay",
         "<title>来</title><script>onclick = onpopstate = function () {"
         "history.pushState({}, '', location.href); document.title = '留客'; };</script>",
         nullptr, "留客", 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        server.page(row.path, row.page);
        open("/one");
        open(row.path);
        if (!row.script) {
            ravo::test::ui::tapAt(webView->convertPoint({160, 100}, nullptr));
        } else {
            webView->stringByEvaluatingJavaScriptFromString(std::string("setTimeout(function () { ") +
                                                            row.script + "; }, 0)");
        }
        EXPECT_TRUE(runUntil([&] { return title() == row.title; }, 5));
        for (int back = 1; back <= row.backs; ++back) {
            ASSERT_TRUE(webView->canGoBack());
            webView->goBack();
            finishLoading();
            EXPECT_EQ(recorder->shorten(webView->request()->url), back == row.backs ? "/one" : row.path);
        }
        EXPECT_EQ(title(), "首页");
    }
}

// Back goes one entry, as a phone's web view does: a page's own anchors and history states are
// entries, on a first visit and once the page is re-entered by back (from its last own entry). A back
// within the document ends at once, its start and finish told together, and shows the entry where
// it was left. A page that pushes an entry again as it is gone back in is left at the next back.
TEST_F(WebViewNavigationTest, BackGoesOneEntryAtATime) {
    server.page(
        "/doc",
        "<title>文档</title><meta name=\"viewport\" content=\"width=device-width\"><style>body{margin:0}"
        "</style><a href=\"/two\">下一页</a><div style=\"height:1000px\"></div><p id=\"a\">甲</p>"
        "<div style=\"height:1000px\"></div><p id=\"b\">乙</p><div style=\"height:2000px\"></div>");
    server.page("/stay",
                "<title>来</title><a href=\"/two\">下一页</a>"
                "<script>onpopstate = function () { history.pushState({}, '', location.href); };</script>");
    const struct {
        const char* name;
        const char* path;
        std::vector<std::string> ownEntries;  // scripts that each add an entry of the document's own
        bool reentered;                       // left by a link, then gone back to
        std::vector<std::string> backs;       // the page each back shows
    } rows[] = {
        {"anchors",
         "/doc",
         {"location.hash = 'a'", "location.hash = 'b'"},
         false,
         {"/doc#a", "/doc", "/one"}},
        {"anchors, re-entered",
         "/doc",
         {"location.hash = 'a'", "location.hash = 'b'"},
         true,
         {"/doc#b", "/doc#a", "/doc", "/one"}},
        {"states",
         "/doc",
         {"history.pushState({}, '', '?s=1')", "history.pushState({}, '', '?s=2')"},
         false,
         {"/doc?s=1", "/doc", "/one"}},
        {"states, re-entered",
         "/doc",
         {"history.pushState({}, '', '?s=1')", "history.pushState({}, '', '?s=2')"},
         true,
         {"/doc?s=2", "/doc?s=1", "/doc", "/one"}},
        {"pushes again", "/stay", {"history.pushState({}, '', location.href)"}, false, {"/stay", "/one"}},
        {"pushes again, re-entered",
         "/stay",
         {"history.pushState({}, '', location.href)"},
         true,
         {"/stay", "/stay", "/one"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        webView = std::make_shared<kit::WebView>(kit::Rect(0, 0, 320, 480));
        webView->setDelegate(recorder);
        window()->addSubview(webView);
        open("/one");
        open(row.path);
        for (const auto& entry : row.ownEntries) {
            webView->stringByEvaluatingJavaScriptFromString(entry);
            finishLoading();
        }
        if (row.reentered) {
            ravo::test::ui::followLink(*webView, 0);
            finishLoading();
        }
        for (const auto& page : row.backs) {
            SCOPED_TRACE(page);
            recorder->events.clear();
            ASSERT_TRUE(webView->canGoBack());
            webView->goBack();
            finishLoading();
            EXPECT_EQ(recorder->events, (Events{"decide BackForward " + page, "start", "finish " + page}));
            EXPECT_EQ(recorder->shorten(webView->request()->url), page);
            EXPECT_FALSE(webView->isLoading());
            // Where the entry was left: at its anchor, or at the top.
            const auto anchor = page.find('#');
            const double place =
                anchor == std::string::npos
                    ? 0
                    : std::stod("0" + webView->stringByEvaluatingJavaScriptFromString(
                                          "document.getElementById('" + page.substr(anchor + 1) +
                                          "').getBoundingClientRect().top + scrollY"));
            EXPECT_NEAR(webView->scrollView()->contentOffset().y, place, 1);
        }
        EXPECT_FALSE(webView->canGoBack());
        webView->removeFromSuperview();
    }
}

// A navigation the page started before the user's back, not yet put to the delegate as the back is
// given, never takes its place: it is refused without asking (a delegate could start a load in its
// place), and the back goes to the page before.
TEST_F(WebViewNavigationTest, APagesNavigationPendingAsTheBackIsGivenNeverTakesItsPlace) {
    open("/one");
    open("/two");
    recorder->decide = [&](kit::WebView& view, const net::Request& request) {
        if (request.url.path() != "/three") return true;
        view.loadRequest(url("/done"));  // as a host loads a page's address again, its own way
        return false;
    };
    recorder->events.clear();
    webView->stringByEvaluatingJavaScriptFromString("location.href = '/three'");
    // The engine asks about it meanwhile; the app has not heard of it yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    webView->goBack();
    finishLoading();
    EXPECT_EQ(recorder->shorten(webView->request()->url), "/one");
    EXPECT_EQ(server.requestCount("/done"), 0u);
    EXPECT_EQ(recorder->events, (Events{"decide BackForward /one", "start", "finish /one"}));
}

// A frame keeps its own document: a navigation that loads in a frame (its link or script, a new
// source or location the page's script gives it, a link of the page aimed at it, a tab whose click
// the page cancels to switch the frame itself) is decided with the page's address and loads there,
// whatever its referrer says, and one that loads the whole view (the page's own link, also to its
// frame's first address; a frame's link aimed at the top, its script's top.location or form sent to
// the top; the page's own script, whatever referrer it sends) is the page's: decided as the page's
// own and shown in the view. Each is decided once, in its place (a step to an anchor aside, below),
// and its server asked once.
TEST_F(WebViewNavigationTest, AFramesNavigationsAreDecidedAsTheFrames) {
    webtest::PageServer other;  // another origin
    other.page("/elsewhere", "<title>别处</title>");
    other.page("/widget",
               "<title>件</title><script>addEventListener('message', function () { top.location.href = '" +
                   server.address("/two") + "'; });</script>");
    const std::string frame = "<iframe name=\"fr\" id=\"fx\" src=\"/f1\"></iframe>";
    const std::string framed =
        "<title>框</title><a href=\"/two\">下一页</a><a href=\"/f2\" target=\"fr\">框里</a>"
        "<a href=\"/f1\">框的首页</a>"
        "<a href=\"/f2\" onclick=\"document.getElementById('fx').src = this.href; return false\">标签</a>"
        "<form action=\"/f2\" onsubmit=\"frames[0].location = '/f2'; return false\"></form>" +
        frame;
    const std::string withoutReferrer = "<meta name=\"referrer\" content=\"no-referrer\">" + framed;
    const std::string originReferrer = "<meta name=\"referrer\" content=\"origin\">" + framed;
    server.page("/f1",
                "<title>一</title><a href=\"/f2\">二</a><a href=\"/two\" target=\"_top\">全页</a>"
                "<form action=\"/two\" target=\"_top\"><input name=\"a\" value=\"1\"></form>");
    server.page("/f2", "<title>二</title>");
    server.page("/origin",
                "<meta name=\"referrer\" content=\"origin\"><title>源</title><a href=\"/f2\">二</a>");
    const std::string originFramed = "<title>框</title><iframe src=\"/origin\"></iframe>";
    const std::string widgetFramed =
        "<title>框</title><iframe src=\"" + other.address("/widget") + "\"></iframe>";
    const struct {
        const char* name;
        std::string page;
        std::string action;
        std::vector<std::string> decisions;  // the navigation's one decision, or two (see below)
        const char* frameShows;  // none: the page has gone
        const char* title;
        std::size_t requests = 1;  // none for a step within a document
    } rows[] = {
        {"its link", framed, "frames[0].document.links[0].click()", {"decide LinkClicked /f2 in /framed"},
         "/f2", "框"},
        {"its script", framed, "frames[0].eval(\"location.href = '/f2'\")", {"decide Other /f2 in /framed"},
         "/f2", "框"},
        {"a new source", framed, "document.querySelector('iframe').src = '/f2'",
         {"decide Other /f2 in /framed"}, "/f2", "框"},
        {"the page's script's frames[0].location", framed, "frames[0].location = '/f2'",
         {"decide Other /f2 in /framed"}, "/f2", "框"},
        {"the page's script's contentWindow.location.href", framed,
         "document.getElementById('fx').contentWindow.location.href = '/f2'", {"decide Other /f2 in /framed"},
         "/f2", "框"},
        {"the page's script's window.open to it", framed, "window.open('/f2', 'fr')",
         {"decide Other /f2 in /framed"}, "/f2", "框"},
        {"the page's link aimed at it", framed, "document.links[1].click()",
         {"decide LinkClicked /f2 in /framed"}, "/f2", "框"},
        {"a tab whose click the page cancels", framed, "document.links[3].click()",
         {"decide Other /f2 in /framed"}, "/f2", "框"},
        {"a form whose submit the page cancels", framed, "document.forms[0].requestSubmit()",
         {"decide Other /f2 in /framed"}, "/f2", "框"},
        {"its link, no referrer", withoutReferrer, "frames[0].document.links[0].click()",
         {"decide LinkClicked /f2 in /framed"}, "/f2", "框"},
        {"its script, no referrer", withoutReferrer, "frames[0].eval(\"location.href = '/f2'\")",
         {"decide Other /f2 in /framed"}, "/f2", "框"},
        {"its link, origin only", originFramed, "frames[0].document.links[0].click()",
         {"decide LinkClicked /f2 in /framed"}, "/f2", "框"},
        {"its script, origin only", originFramed, "frames[0].eval(\"location.href = '/f2'\")",
         {"decide Other /f2 in /framed"}, "/f2", "框"},
        {"the page's link", framed, "document.links[0].click()", {"decide LinkClicked /two"}, nullptr,
         "第二页"},
        {"the page's link to the frame's first address, the frame elsewhere", framed,
         "document.links[2].click()", {"decide LinkClicked /f1"}, nullptr, "一"},
        {"its link aimed at the top", framed, "frames[0].document.links[1].click()",
         {"decide LinkClicked /two"}, nullptr, "第二页"},
        {"its script's top.location", framed, "frames[0].eval(\"top.location = '/two'\")",
         {"decide Other /two"}, nullptr, "第二页"},
        {"the page's script's step to an anchor", framed, "location.hash = 'x'", {"decide Other /framed#x"},
         "/f1", "框", 0},
        // A step to an anchor may stay within its document, where it sends no request to hold: it is
        // decided as its frame's, then as the page's once it loads the whole view.
        {"its script's step to an anchor", framed, "frames[0].location.hash = 'y'",
         {"decide Other /f1#y in /framed"}, "/f1", "框", 0},
        {"its script's top.location to an anchor", framed, "frames[0].eval(\"top.location = '/two#x'\")",
         {"decide Other /two#x in /framed", "decide Other /two#x"}, nullptr, "第二页"},
        {"its script's top.location, no referrer", withoutReferrer,
         "frames[0].eval(\"top.location = '/two'\")", {"decide Other /two"}, nullptr, "第二页"},
        {"its form sent to the top by its script", framed, "frames[0].document.forms[0].submit()",
         {"decide FormSubmitted /two?a=1"}, nullptr, "第二页"},
        {"another origin's script's top.location", widgetFramed, "frames[0].postMessage('go', '*')",
         {"decide Other /two"}, nullptr, "第二页"},
        {"the page's script, no referrer", withoutReferrer, "location.href = '/two'", {"decide Other /two"},
         nullptr, "第二页"},
        {"the page's timer, origin only", originReferrer,
         "setTimeout(function () { location.href = '/two'; }, 100)", {"decide Other /two"}, nullptr, "第二页"},
        {"the page's script to another origin", framed,
         "location.href = '" + other.address("/elsewhere") + "'",
         {"decide Other " + other.address("/elsewhere")}, nullptr, "别处"},
    };
    // "elsewhere" for another origin's document, which the page may not read.
    const auto frameShows = [&] {
        return webView->stringByEvaluatingJavaScriptFromString(
            "(function () { try { return frames[0] && frames[0].location.pathname; } catch (e) { return "
            "'elsewhere'; } })()");
    };
    const auto requestsTo = [&](const std::string& decided) {
        // The decision's address, shortened as the recorder shortens it, without its query or anchor.
        std::string address = decided.substr(decided.find(' ', 7) + 1);
        address = address.substr(0, address.find(' '));
        if (address.rfind("http", 0) == 0) return other.requestCount(net::URL::fromString(address)->path());
        return server.requestCount(address.substr(0, address.find_first_of("?#")));
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        server.page("/framed", row.page);
        open("/framed");
        ASSERT_TRUE(runUntil([&] {
            const std::string shows = frameShows();
            return shows == "/f1" || shows == "/origin" || shows == "elsewhere";
        }));
        if (row.decisions.back() == "decide LinkClicked /f1") {
            webView->stringByEvaluatingJavaScriptFromString("frames[0].document.links[0].click()");
            ASSERT_TRUE(runUntil([&] { return frameShows() == "/f2"; }));
        }
        finishLoading();
        recorder->events.clear();
        const std::string& decided = row.decisions.back();
        const std::size_t before = requestsTo(decided);
        webView->stringByEvaluatingJavaScriptFromString(row.action);
        ASSERT_TRUE(runUntil(
            [&] { return title() == row.title && (!row.frameShows || frameShows() == row.frameShows); }));
        finishLoading();
        std::vector<std::string> decisions;
        for (const auto& event : recorder->events) {
            if (event.rfind("decide ", 0) == 0) decisions.push_back(event);
        }
        EXPECT_EQ(decisions, row.decisions);
        EXPECT_EQ(requestsTo(decided), before + row.requests);
        const std::string loaded = decided.substr(decided.rfind(' ') + 1);
        EXPECT_EQ(recorder->shorten(webView->request()->url), row.frameShows ? "/framed" : loaded);
    }
}

// A web view let go at any moment of a framed page's load, or of its script's navigation, takes its
// page with it: the app goes on, and nothing the page had started reaches the server. Each frame's
// first load and the script's navigation wait on the app's cookies, then on the app's answer, which
// the app no longer gives. The moments swept end just after the app would have heard of the
// navigation, as measured first on this machine.
TEST_F(WebViewNavigationTest, AWebViewLetGoWhileAFramedPageLoadsTakesThePageWithIt) {
    server.page("/frames",
                "<title>框</title><iframe src=\"/f1\"></iframe><iframe src=\"/f2\"></iframe>"
                "<iframe src=\"/f3\"></iframe>");
    server.page("/framed", "<title>框</title><iframe src=\"/inner\"></iframe>");
    for (const char* frame : {"/inner", "/f1", "/f2", "/f3"}) server.page(frame, "<title>一</title>");
    server.page("/act", kTwo);
    const std::vector<std::string> left = {"/f1", "/f2", "/f3", "/act"};
    // The measuring rounds refuse what the page starts: none of it reaches the server either.
    recorder->decide = [&](kit::WebView&, const net::Request& request) {
        return std::find(left.begin(), left.end(), request.url.path()) == left.end();
    };
    const auto freshView = [&] {
        webView = std::make_shared<kit::WebView>(kit::Rect(0, 0, 320, 480));
        webView->setDelegate(recorder);
        recorder->events.clear();
    };
    const auto frames = [&] {
        const std::size_t asked = server.requestCount("/frames");
        webView->loadRequest(url("/frames"));
        // The app's loop does not run: no navigation of the page's is answered.
        while (server.requestCount("/frames") == asked)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    const auto script = [&] {
        open("/framed");
        ASSERT_TRUE(runUntil([&] {
            return webView->stringByEvaluatingJavaScriptFromString("frames[0].document.title") == "一";
        }));
        finishLoading();
        pageGoesTo("/act");
    };
    open("/one");  // the engine has started
    const struct {
        const char* name;
        std::function<void()> start;
        const char* navigation;  // its decision
    } rows[] = {
        {"the page's load", frames, "decide Other /f1 in /frames"},
        {"the page's script", script, "decide Other /act"},
    };
    using std::chrono::milliseconds;
    for (const auto& row : rows) {
        freshView();
        row.start();
        const auto began = std::chrono::steady_clock::now();
        ASSERT_TRUE(runUntil([&] {
            const auto& events = recorder->events;
            return std::find(events.begin(), events.end(), row.navigation) != events.end();
        }));
        const auto heard = std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - began);
        for (auto delay = std::max(heard - milliseconds(20), milliseconds(0));
             delay <= heard + milliseconds(5); ++delay) {
            SCOPED_TRACE(std::string(row.name) + ", left after " + std::to_string(delay.count()) + " ms");
            freshView();
            row.start();
            std::this_thread::sleep_for(delay);
            webView.reset();
        }
    }
    freshView();
    runUntil([] { return false; }, 1);
    for (const auto& path : left) EXPECT_EQ(server.requestCount(path), 0u) << path;
    finishLoading();
}

// A frame pointed at an address and moved on by a link within milliseconds, before that address was
// even asked for, then has its form posted there: the post reaches the server once, as POST with its
// fields, and the app is asked once, as it is for the link. Moved elsewhere, or to that address again.
TEST_F(WebViewNavigationTest, AFormPostedWhereAFrameWasPointedBeforePostsOnce) {
    const std::string form =
        "<form method=\"post\" action=\"/w\"><input name=\"card\" value=\"6222\"><input type=\"submit\" "
        "value=\"支付\"></form>";
    server.page("/f1", "<title>一</title>");
    server.page("/w", "<title>件</title>" + form);
    server.page("/other", "<title>别</title>" + form);
    server.servePost("/w", {200, "<title>已付</title>"});
    server.page("/framed",
                "<title>框</title><iframe id=\"fx\" name=\"fr\" src=\"/f1\"></iframe>"
                "<a href=\"/w\" target=\"fr\">件</a><a href=\"/other\" target=\"fr\">别</a>");
    const auto frameTitle = [&] {
        return webView->stringByEvaluatingJavaScriptFromString("frames[0].document.title");
    };
    const auto gets = [&] {
        std::size_t count = 0;
        for (const auto& request : server.received())
            count += request.method == "GET" && request.path == "/w";
        return count;
    };
    const auto decisions = [&] {
        Events decided;
        for (const auto& event : recorder->events) {
            if (event.rfind("decide ", 0) == 0) decided.push_back(event);
        }
        return decided;
    };
    const struct {
        const char* name;
        int link;
        const char* then;  // where the link moves the frame on to
        const char* shows;
    } rows[] = {{"moved elsewhere", 1, "/other", "别"}, {"pointed there again", 0, "/w", "件"}};
    // The first address is refused where it is asked about: the link's request, taken in its place, would
    // leave the frame where it was.
    recorder->decide = [&](kit::WebView&, const net::Request&) {
        return recorder->events.back() != "decide Other /w in /framed";
    };
    for (const auto& row : rows) {
        for (int delay = 0; delay <= 12; ++delay) {
            SCOPED_TRACE(std::string(row.name) + ", moved after " + std::to_string(delay) + " ms");
            open("/framed");
            ASSERT_TRUE(runUntil([&] { return frameTitle() == "一"; }));
            finishLoading();
            recorder->events.clear();
            webView->stringByEvaluatingJavaScriptFromString(
                "fx.src = '/w'; setTimeout(function () { document.links[" + std::to_string(row.link) +
                "].click(); }, " + std::to_string(delay) + ")");
            ASSERT_TRUE(runUntil([&] {
                return frameTitle() == row.shows && webView->stringByEvaluatingJavaScriptFromString(
                                                        "frames[0].location.pathname") == row.then;
            }));
            finishLoading();
            // The first address is asked about only if its request went out before the link, its question
            // reaching the app before or after the link's.
            Events moved = decisions();
            const auto first = std::find(moved.begin(), moved.end(), "decide Other /w in /framed");
            if (first != moved.end()) moved.erase(first);
            EXPECT_EQ(moved, (Events{"decide LinkClicked " + std::string(row.then) + " in /framed"}));
            recorder->events.clear();
            const auto posts = bodiesPostedTo("/w").size();
            const auto getsBefore = gets();
            webView->stringByEvaluatingJavaScriptFromString("frames[0].document.forms[0].requestSubmit()");
            ASSERT_TRUE(runUntil([&] { return frameTitle() == "已付"; }));
            finishLoading();
            const auto bodies = bodiesPostedTo("/w");
            ASSERT_EQ(bodies.size(), posts + 1);
            EXPECT_EQ(bodies.back(), "card=6222");
            EXPECT_EQ(gets(), getsBefore);
            EXPECT_EQ(decisions(), (Events{"decide FormSubmitted /w in /framed"}));
        }
    }
}

// A back that goes back in a frame ends once the frame shows its entry (long before the patience
// with the page, lengthened here), its start and finish told together; the next back leaves the page.
TEST_F(WebViewNavigationTest, ABackInAFrameEndsOnceTheFrameShowsItsEntry) {
    const ravo::test::ScopedEnvironment patience{{"RAVO_WEB_PATIENCE_MS", "300000"}};
    server.page("/framed", "<title>框</title><iframe src=\"/f1\"></iframe>");
    server.page("/f1", "<title>一</title><a href=\"/f2\">二</a>");
    server.page("/f2", "<title>二</title>");
    const auto frame = [&] {
        return webView->stringByEvaluatingJavaScriptFromString("frames[0].location.pathname");
    };
    open("/one");
    open("/framed");
    ASSERT_TRUE(runUntil([&] { return frame() == "/f1"; }));
    webView->stringByEvaluatingJavaScriptFromString("frames[0].document.links[0].click()");
    ASSERT_TRUE(runUntil([&] { return frame() == "/f2"; }));
    finishLoading();
    recorder->events.clear();
    ASSERT_TRUE(webView->canGoBack());
    webView->goBack();
    finishLoading();
    EXPECT_EQ(recorder->events, (Events{"decide BackForward /framed", "start",
                                        "decide BackForward /f1 in /framed", "finish /framed"}));
    EXPECT_FALSE(webView->isLoading());
    EXPECT_EQ(frame(), "/f1");
    EXPECT_EQ(title(), "框");
    webView->goBack();
    finishLoading();
    EXPECT_EQ(recorder->shorten(webView->request()->url), "/one");
}

// Back leaves the page before as it was: a page only busy is waited for, and the entry before comes
// back with what the user gave it, a form's answer never posted again. A page that holds the user
// (its script spins past the patience) loses its process, and an entry that answered a form is then
// fetched again by GET.
TEST_F(WebViewNavigationTest, ABackNeverSendsAFormAgain) {
    server.page(
        "/order",
        "<title>下单</title><form method=\"post\" action=\"/placed\"><input name=\"n\" value=\"1\"></form>");
    server.page("/placed", "<title>已下单</title><a href=\"/busy\">去付款</a>");
    server.page("/note", "<title>便条</title><input id=\"f\"><a href=\"/busy\">下一页</a>");
    server.page("/busy", "<title>忙</title>");
    server.page("/spinning", "");
    const struct {
        const char* name;
        bool form;         // the page before answered a form; else the user typed into it
        const char* busy;  // what the page left does as back is asked for
    } rows[] = {
        {"a form's answer, busy", true, "var t = Date.now(); while (Date.now() - t < 1500);"},
        {"typed, busy", false, "var t = Date.now(); while (Date.now() - t < 1500);"},
        {"a form's answer, spinning", true, "for (;;);"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto gets = [&](const std::string& path) {
            std::size_t count = 0;
            for (const auto& request : server.received())
                count += request.method == "GET" && request.path == path;
            return count;
        };
        const std::string before = row.form ? "/placed" : "/note";
        const auto postsBefore = bodiesPostedTo("/placed").size();
        if (row.form) {
            open("/order");
            ravo::test::ui::submitForm(*webView, 0);
        } else {
            open("/note");
            webView->stringByEvaluatingJavaScriptFromString("document.getElementById('f').value = '张三'");
            ravo::test::ui::followLink(*webView, 0);
        }
        finishLoading();
        if (row.form) {
            ravo::test::ui::followLink(*webView, 0);
            finishLoading();
        }
        ASSERT_EQ(recorder->shorten(webView->request()->url), "/busy");
        const auto getsBefore = gets(before);
        const auto spinning = server.requestCount("/spinning");
        webView->stringByEvaluatingJavaScriptFromString(
            std::string(
                "setTimeout(function () { var x = new XMLHttpRequest(); x.open('GET', '/spinning', false); "
                "x.send(); ") +
            row.busy + " }, 0)");
        ASSERT_TRUE(runUntil([&] { return server.requestCount("/spinning") > spinning; }));
        webView->goBack();
        finishLoading();
        EXPECT_EQ(recorder->shorten(webView->request()->url), before);
        EXPECT_EQ(bodiesPostedTo("/placed").size(), postsBefore + (row.form ? 1 : 0));
        if (row.form) {
            EXPECT_EQ(title(), "已下单");
        } else {
            EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("document.getElementById('f').value"),
                      "张三");
            EXPECT_EQ(gets(before), getsBefore);
        }
    }
}

TEST_F(WebViewNavigationTest, CookiesAPageSetsAreInTheSharedStoreAndGoWithIt) {
    open("/one");
    webView->stringByEvaluatingJavaScriptFromString("document.cookie = 'picked=13900139001; path=/'");
    open("/two");
    const auto cookies = net::CookieStore::shared()->cookiesForURL(*url("/"));
    ASSERT_EQ(cookies.size(), 1u);
    EXPECT_EQ(cookies[0].name(), "picked");
    EXPECT_NE(server.received().back().cookie.value_or("").find("picked=13900139001"), std::string::npos);

    // Signed out: the store lets go of it, and so does the page.
    net::CookieStore::shared()->deleteCookie(cookies[0]);
    open("/three");
    EXPECT_EQ(server.received().back().cookie.value_or(""), "");
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("document.cookie"), "");
}

TEST_F(WebViewNavigationTest, ScriptsAnswerAndALoopingOrHugePageDoesNotStopTheApp) {
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("document.title"), "");
    open("/one");
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("document.title"), "首页");
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("1 + 1"), "2");
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("undefined"), "");
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("no_such_function()"), "");

    std::string huge = "<title>大</title>";
    for (int i = 0; i < 5000; ++i) huge += "<p>第" + std::to_string(i) + "行</p>";
    auto other = std::make_shared<kit::WebView>(kit::Rect(0, 0, 320, 480));
    other->loadHTMLString(huge, url("/huge"));
    ASSERT_TRUE(ravo::test::ui::awaitWebPages());
    EXPECT_EQ(other->stringByEvaluatingJavaScriptFromString("document.title"), "大");
    // Far too long for one picture: the top is drawn, and the page is as long as it is.
    EXPECT_GT(other->contentHeight(), 50000);

    // The app's loop goes on while the page spins: the script answers nothing in time.
    webView->loadHTMLString(
        "<title>转</title><script>onload = function () { setTimeout(function () { for (;;) {} }, 50); };</script>",
        url("/loop"));
    finishLoading();
    EXPECT_EQ(webView->title(), "转");
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("document.title"), "");
    bool ran = false;
    sys::RunLoop::main().post([&] { ran = true; });
    EXPECT_TRUE(runUntil([&] { return ran; }));
}

}  // namespace
