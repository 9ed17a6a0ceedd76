#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "WebViewFixture.h"
#include "kit/AlertView.h"
#include "kit/WebPageDialogs.h"
#include "kit/WebViewDialog.h"
#include "kit/Window.h"
#include "support/UiDriver.h"
#include "sys/RunLoop.h"

// A page's dialogs are the app's alerts titled with the page's host; a page that asks again and
// again can be stopped, and its dialogs go with its web view.
namespace {

namespace ui = ravo::test::ui;
using webtest::WebViewTest;

class WebViewDialogsTest : public WebViewTest {
protected:
    void SetUp() override {
        WebViewTest::SetUp();
        window()->addSubview(webView);
        server.page("/page", "<html><head><title>页</title></head><body>页</body></html>");
    }

    std::string script(const std::string& text) {
        return webView->stringByEvaluatingJavaScriptFromString(text);
    }

    // The page's next dialog, shown from a timer (a dialog holds the script that raised it).
    void pageAsks(const std::string& call) { script("setTimeout(function () { " + call + "; }, 0)"); }

    std::shared_ptr<kit::AlertView> awaitAlert() {
        if (!runUntil([] { return !ui::alerts().empty(); }, 60)) return nullptr;
        return ui::alerts().back();
    }

    // Shows the answer of a form posted to /placed: back fetches it again, by GET.
    void openAFormsAnswer() {
        server.page("/order",
                    "<form method=\"post\" action=\"/placed\"><input name=\"n\" value=\"1\"></form>");
        server.page("/placed", kPlaced);
        open("/order");
        ui::submitForm(*webView, 0);
        finishLoading();
    }

    // The next fetch of the form's answer waits until the test releases "/placed".
    void holdTheFormsAnswer() {
        server.serve("/placed", {200, "", "text/html; charset=utf-8", "", "", "", kPlaced});
    }

    static constexpr const char* kPlaced = "<title>已下单</title>";

    static std::vector<std::string> buttons(const kit::AlertView& alert) {
        std::vector<std::string> titles;
        for (int i = 0; i < alert.numberOfButtons(); ++i) titles.push_back(alert.buttonTitleAtIndex(i));
        return titles;
    }
};

using Titles = std::vector<std::string>;

TEST_F(WebViewDialogsTest, FromTheThirdQuickDialogThePageCanBeStopped) {
    open("/page");
    const std::string stop = kit::WebViewDialog::kStopTitle;
    const struct {
        const char* call;
        double pauseBefore;  // clock time since the answer before
        Titles buttons;
        std::string answer;
    } steps[] = {
        {"alert('一')", 0, {"确定"}, "确定"},
        {"confirm('二')", 0, {"取消", "确定"}, "确定"},
        // Asked long after the answer before: no stop yet.
        {"alert('三')", 6, {"确定"}, "确定"},
        {"prompt('四', '张三')", 0, {"取消", "确定", stop}, "确定"},
        {"alert('五')", 0, {"确定", stop}, stop},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.call);
        advance(step.pauseBefore);
        pageAsks(step.call);
        auto alert = awaitAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), "127.0.0.1");
        EXPECT_EQ(buttons(*alert), step.buttons);
        ASSERT_TRUE(ui::tapAlertButton(alert, step.answer));
        runUntilIdle();
    }
    // Stopped: each later dialog is answered at once, unseen, until another page arrives.
    EXPECT_EQ(script("[alert('六'), confirm('七'), prompt('八', '李四')].join('|')"), "|false|");
    EXPECT_EQ(script("String(prompt('九', '王五'))"), "null");
    EXPECT_TRUE(ui::alerts().empty());
    server.page("/other", "<html><body>另一页</body></html>");
    open("/other");
    pageAsks("alert('新页')");
    auto alert = awaitAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(buttons(*alert), Titles{"确定"});
    ui::tapAlertButton(alert, "确定");
}

// A page that asks twice and reloads is the same page asking a third time.
TEST_F(WebViewDialogsTest, APageThatReloadsBetweenItsDialogsIsCountedOn) {
    server.page("/again",
                "<html><body><script>onload = function () { setTimeout(function () {"
                "alert('一'); alert('二'); location.reload(); }, 0); };</script></body></html>");
    open("/again");
    const std::string stop = kit::WebViewDialog::kStopTitle;
    for (const Titles& expected : {Titles{"确定"}, Titles{"确定"}, Titles{"确定", stop}}) {
        auto alert = awaitAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(buttons(*alert), expected);
        ASSERT_TRUE(ui::tapAlertButton(alert, "确定"));
        runUntilIdle();
    }
}

// Stopped, a page that reloads between its dialogs stays stopped, with a new query or without, also
// between a reload's arrival and its first dialog: its dialogs are answered unseen, and back leaves
// it for the page before its own entries, with no dialog of it after.
TEST_F(WebViewDialogsTest, AStoppedPageStaysStoppedWhenItReloads) {
    const struct {
        const char* name;
        const char* reload;
        int firstDialogAfter;   // milliseconds after the page's load
        bool backBeforeDialog;  // back is given once a reload has arrived, before its first dialog
    } rows[] = {
        {"the same address", "location.reload()", 0, false},
        {"a new query", "location.href = '/again?n=' + Date.now()", 0, false},
        {"back before a reload's first dialog", "location.replace('/again?n=' + Date.now())", 1500, true},
        {"back before a new query's first dialog", "location.href = '/again?n=' + Date.now()", 1500, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        server.page("/again",
                    "<html><body><script>onload = function () { setTimeout(function () {"
                    "alert('一'); alert('二'); " +
                        std::string(row.reload) + "; }, " + std::to_string(row.firstDialogAfter) +
                        "); };</script></body></html>");
        advance(kit::WebPageDialogs::kRepeatSeconds + 1);  // the row before is long past
        // The page before answered a form: back fetches it again, and the test holds that back.
        openAFormsAnswer();
        webView->loadRequest(url("/again"));
        for (const char* button : {"确定", "确定", kit::WebViewDialog::kStopTitle}) {
            auto alert = awaitAlert();
            ASSERT_TRUE(alert);
            ASSERT_TRUE(ui::tapAlertButton(alert, button));
            runUntilIdle();
        }
        const auto loads = server.requestCount("/again");
        runUntil([&] { return server.requestCount("/again") >= loads + 3 || !ui::alerts().empty(); }, 30);
        EXPECT_TRUE(ui::alerts().empty());
        holdTheFormsAnswer();
        if (row.backBeforeDialog) {
            recorder->events.clear();
            ASSERT_TRUE(runUntil(
                [&] {
                    return std::any_of(
                        recorder->events.begin(), recorder->events.end(),
                        [](const std::string& event) { return event.rfind("finish /again", 0) == 0; });
                },
                30));
        }
        ASSERT_TRUE(webView->canGoBack());
        webView->goBack();
        EXPECT_FALSE(runUntil([] { return !ui::alerts().empty(); }, row.firstDialogAfter / 1000.0 + 1));
        server.release("/placed");
        finishLoading();
        EXPECT_EQ(recorder->shorten(webView->request()->url), "/placed");
        EXPECT_TRUE(ui::alerts().empty());
    }
    std::size_t posts = 0;
    for (const auto& request : server.received()) posts += request.method == "POST";
    EXPECT_EQ(posts, std::size(rows));
}

// Until the page back goes to has arrived, the page left shows no dialog and starts no navigation
// (not even one put to the delegate, which could start a load in its place): none stands over the
// page before, or takes its place, whether the page acts while the back loads or as it is given.
TEST_F(WebViewDialogsTest, APageBeingLeftShowsNoDialogAndStartsNoNavigation) {
    const struct {
        const char* name;
        const char* acts;
    } rows[] = {
        {"while the back loads",
         "setTimeout(function () { alert('还没走'); location.href = '/page?again'; }, 300)"},
        {"as the back is given",
         "setTimeout(function () { var t = Date.now(); while (Date.now() - t < 1500); alert('还没走');"
         "location.href = '/page?again'; }, 0)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        openAFormsAnswer();
        open("/page");
        const auto pageLoads = server.requestCount("/page");
        // The test holds back's fetch of the form's answer while the page left acts.
        holdTheFormsAnswer();
        recorder->events.clear();
        script(row.acts);
        webView->goBack();
        EXPECT_FALSE(runUntil([] { return !ui::alerts().empty(); }, 2));
        server.release("/placed");
        finishLoading();
        EXPECT_EQ(recorder->shorten(webView->request()->url), "/placed");
        EXPECT_EQ(server.requestCount("/page"), pageLoads);
        EXPECT_TRUE(ui::alerts().empty());
        EXPECT_EQ(std::count(recorder->events.begin(), recorder->events.end(), "decide Other /page?again"),
                  0);
    }
}

// A stop holds for the stopped page's own reloads only: a page of the same address the user or the
// app opens after it asks again, and 返回 goes back past the stopped page alone, to a page of the
// same address the user had opened before it.
TEST_F(WebViewDialogsTest, AStopHoldsForThePagesOwnReloadsOnly) {
    server.page("/before", "<title>前</title>");
    server.page("/ask",
                "<html><body><a href=\"/ask?loud\">再问</a><a href=\"/ask?loud&by=user\">又问</a><script>"
                "if (location.search.indexOf('loud') >= 0) onload = function () { setTimeout(function () {"
                "alert('一'); alert('二'); document.title = confirm('三') ? '是' : '否'; }, 0); };"
                "</script></body></html>");
    const struct {
        const char* name;
        const char* after;  // "back", "link" or "load"
        const char* shown;  // the page then shown
        bool asks;          // and whether it asks
    } rows[] = {
        {"back", "back", "/ask", false},
        {"the user's link", "link", "/ask?loud&by=user", true},
        {"the app's load", "load", "/ask?loud&by=app", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        advance(kit::WebPageDialogs::kRepeatSeconds + 1);  // the row before is long past
        open("/before");
        webView->loadRequest(url("/ask"));
        finishLoading();
        ui::followLink(*webView, 0);
        for (const char* button : {"确定", "确定", kit::WebViewDialog::kStopTitle}) {
            auto alert = awaitAlert();
            ASSERT_TRUE(alert);
            ASSERT_TRUE(ui::tapAlertButton(alert, button));
            runUntilIdle();
        }
        finishLoading();
        ASSERT_EQ(recorder->shorten(webView->request()->url), "/ask?loud");
        if (row.after == std::string("back")) {
            webView->goBack();
        } else if (row.after == std::string("link")) {
            ui::followLink(*webView, 1);
        } else {
            webView->loadRequest(url("/ask?loud&by=app"));
        }
        for (const char* asked : {"一", "二", "三"}) {
            if (!row.asks) break;
            auto alert = awaitAlert();
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->message(), asked);
            ASSERT_TRUE(ui::tapAlertButton(alert, "确定"));
            runUntilIdle();
        }
        finishLoading();
        EXPECT_EQ(recorder->shorten(webView->request()->url), row.shown);
        EXPECT_TRUE(ui::alerts().empty());
    }
}

// 返回 is the user's answer to a page that asks before it is left: it leaves without the question.
// A navigation of the page's own (also one its frame's script starts), or one the app asks for, shows
// the question as a confirm, once; refused, nothing loads and nothing stays loading (the app's load
// fails as cancelled), and 返回 then leaves.
TEST_F(WebViewDialogsTest, APageThatAsksBeforeItIsLeftNeverHoldsBack) {
    server.page("/before", "<title>前</title>");
    const std::string form =
        "<html><body style=\"height:600px\"><a href=\"/next\">下一步</a><script>"
        "onbeforeunload = function (e) { e.preventDefault(); return '资料尚未保存'; "
        "};</script>";
    server.page("/form", form + "</body></html>");
    server.page("/framed", form + "<iframe src=\"/before\"></iframe></body></html>");
    server.page("/next", "<title>下一步</title>");
    using Events = std::vector<std::string>;
    const struct {
        const char* name;
        const char* leave;   // "back", "link", "load" or "frame"
        const char* answer;  // to the page's question; none: no question is asked
        const char* shown;
        Events events;
    } rows[] = {
        {"a frame's script, stayed", "frame", "取消", "/framed", {}},
        {"a frame's script, left", "frame", "确定", "/next", {"decide Other /next", "start", "finish /next"}},
        {"back", "back", nullptr, "/before", {"decide BackForward /before", "start", "finish /before"}},
        {"a link, stayed", "link", "取消", "/form", {"decide LinkClicked /next"}},
        {"a link, left", "link", "确定", "/next", {"decide LinkClicked /next", "start", "finish /next"}},
        {"the app's load, stayed",
         "load",
         "取消",
         "/form",
         {"decide Other /next", "start", "fail cancelled"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const bool framed = row.leave == std::string("frame");
        open("/before");
        open(framed ? "/framed" : "/form");
        // The page asks only once the user has acted on it.
        ui::tapAt(webView->convertPoint({160, 300}, nullptr));
        finishLoading();
        recorder->events.clear();
        const std::size_t asked = server.requestCount("/next");
        if (row.leave == std::string("back")) {
            webView->goBack();
        } else if (row.leave == std::string("link")) {
            ASSERT_TRUE(ui::tapText("下一步"));
        } else if (framed) {
            webView->stringByEvaluatingJavaScriptFromString("frames[0].eval(\"top.location = '/next'\")");
        } else {
            webView->loadRequest(url("/next"));
        }
        if (row.answer) {
            auto alert = awaitAlert();
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->message(), "资料尚未保存");
            EXPECT_EQ(buttons(*alert), (Titles{"取消", "确定"}));
            ASSERT_TRUE(ui::tapAlertButton(alert, row.answer));
        }
        finishLoading();
        EXPECT_EQ(recorder->events, row.events);
        EXPECT_EQ(recorder->shorten(webView->request()->url), row.shown);
        EXPECT_FALSE(webView->isLoading());
        EXPECT_TRUE(ui::alerts().empty());
        const bool left = row.answer && row.answer == std::string("确定");
        EXPECT_EQ(server.requestCount("/next"), asked + (left ? 1 : 0));
        if (row.shown == std::string("/next") || row.shown == std::string("/before")) continue;
        // The page still takes taps, and a fresh back leaves it.
        recorder->events.clear();
        webView->goBack();
        finishLoading();
        EXPECT_EQ(recorder->events, (Events{"decide BackForward /before", "start", "finish /before"}));
        EXPECT_TRUE(ui::alerts().empty());
    }
}

TEST_F(WebViewDialogsTest, APageThatAlertsForEverIsStoppedAfterThreeAnswers) {
    server.page("/loop",
                "<html><body><script>onload = function () { setTimeout(function () {"
                "for (;;) alert('又来了'); }, 0); };</script></body></html>");
    open("/loop");
    for (const char* button : {"确定", "确定", kit::WebViewDialog::kStopTitle}) {
        auto alert = awaitAlert();
        ASSERT_TRUE(alert);
        ASSERT_TRUE(ui::tapAlertButton(alert, button));
        runUntilIdle();
    }
    // The page goes on alerting, answered unseen, and the app's loop stays free.
    bool ran = false;
    sys::RunLoop::main().post([&] { ran = true; });
    EXPECT_TRUE(runUntil([&] { return ran; }));
    EXPECT_TRUE(ui::alerts().empty());
}

TEST_F(WebViewDialogsTest, AWebViewTakesItsPagesDialogWithIt) {
    open("/page");
    pageAsks("alert('还在吗')");
    ASSERT_TRUE(awaitAlert());
    webView->removeFromSuperview();
    webView.reset();
    runUntilIdle();
    EXPECT_TRUE(ui::alerts().empty());
}

}  // namespace
