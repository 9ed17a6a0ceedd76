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
                "</body></html>");
    open("/fields");
    const std::string letters = "q w e r t y u i o p a s d f g h j k l z x c v b n m ⇧ ⌫ 123 空格  ";
    const std::pair<std::string, std::string> cases[] = {
        {"姓名", letters},
        {"电话", "1 2 3 + 4 5 6 7 8 9 * 0 # ⌫ "},
        {"1", "1 2 3 4 5 6 7 8 9 0 ⌫ "},
        {"数字", "1 2 3 4 5 6 7 8 9 0 ⌫ "},
        {"金额", "1 2 3 4 5 6 7 8 9 . 0 ⌫ "},
    };
    for (const auto& [value, keys] : cases) {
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
