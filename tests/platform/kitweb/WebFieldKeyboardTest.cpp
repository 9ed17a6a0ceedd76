// A web page's field brings up the keyboard its type or input mode asks for, as a phone's
// browser does.
#include <string>
#include <utility>

#include "WebViewFixture.h"
#include "kit/Keyboard.h"
#include "kit/Window.h"
#include "support/UiDriver.h"

namespace {

using webtest::WebViewTest;

class WebFieldKeyboardTest : public WebViewTest {};

TEST_F(WebFieldKeyboardTest, EachFieldTypesOnTheKeysItAsksFor) {
    window()->addSubview(webView);
    server.page("/fields",
                "<html><head><meta name=\"viewport\" content=\"width=device-width\">"
                "<style>input{display:block;height:40px;width:200px;margin:4px}</style></head><body>"
                "<input value=\"姓名\"><input type=\"tel\" value=\"电话\"><input type=\"number\" value=\"1\">"
                "<input inputmode=\"numeric\" value=\"数字\"><input inputmode=\"decimal\" value=\"金额\">"
                "<input type=\"tel\" id=\"busy\" value=\"忙线\"><input type=\"number\" id=\"ready\" value=\"2\">"
                "<script>document.getElementById('busy').addEventListener('focusin',function(){"
                "var t=Date.now();while(Date.now()-t<3000);});</script></body></html>");
    open("/fields");
    const std::string letters = "q w e r t y u i o p a s d f g h j k l z x c v b n m ⇧ ⌫ 123 空格  ";
    const std::string phone = "1 2 3 + 4 5 6 7 8 9 * 0 # ⌫ ";
    const std::string number = "1 2 3 4 5 6 7 8 9 0 ⌫ ";
    struct Case {
        std::string value;
        std::string keys;
        std::string before = "";  // a script run before the tap
    };
    const Case cases[] = {
        {"姓名", letters},
        {"电话", phone},
        {"1", number},
        {"数字", number},
        {"金额", "1 2 3 4 5 6 7 8 9 . 0 ⌫ "},
        // A page busy in its own focus handler.
        {"忙线", phone},
        // A field a script focused before the tap.
        {"2", number, "document.getElementById('ready').focus()"},
    };
    for (const auto& [value, keys, before] : cases) {
        if (!before.empty()) webView->stringByEvaluatingJavaScriptFromString(before);
        const auto field = webView->rectOfText(value);
        ASSERT_TRUE(field) << value;
        ravo::test::ui::tapAt(webView->convertPoint({field->midX(), field->midY()}, nullptr));
        ASSERT_TRUE(runUntil([&] { return kit::Keyboard::client() == webView; })) << value;
        EXPECT_EQ(ravo::test::ui::keyboardKeys(), keys) << value;
        webView->resignFirstResponder();
        finishLoading();  // the field has let go of the focus in the page too
    }
}

}  // namespace
