// The feedback form: refused characters, the contact's routing, the user id and the answers.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "LoginTest.h"
#include "account/RVFeedBack.h"
#include "api/RVMyHomeService.h"
#include "kit/BarButtonItem.h"
#include "kit/NavigationController.h"
#include "kit/NavigationItem.h"
#include "kit/PlaceholderTextView.h"
#include "kit/TextField.h"
#include "support/UiDriver.h"
#include "sys/Reachability.h"

namespace ravo::test {
namespace {

// Fills in the feedback form and checks what is refused on the device, what is sent and what the
// user is told. open() pushes a new form, and send() writes both fields, taps the bar button and
// waits for everything to settle. An accepted opinion pops the form, so a test that goes on needs
// another open(), while a refused one leaves the form and its texts in place. The character check
// is static and is tested without a screen.
constexpr const char* kFeedbackPath = "/Api/MobileCommon450/Comment";

class FeedbackTest : public LoginTest {
protected:
    std::shared_ptr<RVFeedBack> open() {
        auto form = std::make_shared<RVFeedBack>(std::make_shared<RVMyHomeService>());
        form->GAStr = "我的->意见反馈";
        push(form);
        return form;
    }

    // Sets the texts directly instead of typing them. As it waits for the reply, callers can read
    // requests and alerts straight afterwards.
    void send(RVFeedBack& form, const std::string& opinion, const std::string& contact) {
        form.txtContent.lock()->setText(opinion);
        form.txtEmail.lock()->setText(contact);
        auto item = form.navigationItem()->rightBarButtonItem();
        ASSERT_TRUE(item && item->customView());
        ASSERT_TRUE(ui::tap(item->customView()));
        settleAll();
    }
};

TEST(FeedbackCharacters, TwelveCharactersAreRefusedAndOthersPass) {
    // The refused character stands in the middle of good text, so looking at the first or last one
    // is not enough. Both the ASCII and the full-width brackets are listed.
    for (const char* refused : {"'", "$", "=", "<", ">", "[", "]", "-", "(", ")", "（", "）"})
        EXPECT_FALSE(RVFeedBack::checkChar(std::string("很好") + refused + "用")) << refused;
    // In UTF-8, ！ shares its first two bytes with the refused （, so the comparison has to be by
    // whole character and not by byte.
    for (const char* passed : {"@", "#", "%", "&", "！", "   ", "很好用。"})
        EXPECT_TRUE(RVFeedBack::checkChar(passed)) << passed;
}

TEST_F(FeedbackTest, TheFormIsSetUpWithItsTextsAndSendButton) {
    auto form = open();
    EXPECT_EQ(form->title(), "意见反馈");
    EXPECT_EQ(form->txtContent.lock()->placeholder(), "请输入您的宝贵意见");
    EXPECT_EQ(form->txtTop.lock()->text(), "欢迎您提出宝贵的意见和建议，您留下的每个字都将用来改善我们的软件。");
    EXPECT_EQ(form->txtBottom.lock()->text(),
              "如您需要了解反馈结果，请留下邮箱或手机号码，紧急问题可拨打400-000-0000获取及时帮助。");
    EXPECT_NE(ui::findShownLabel("提交"), nullptr);
}

TEST_F(FeedbackTest, AnEmptyOrRefusedOpinionIsNotSentButTheContactIsNotChecked) {
    auto form = open();
    struct Case {
        const char* opinion;
        const char* contact;
        const char* alert;  // none: sent
    };
    // A contact doesn't make up for an empty opinion, but three spaces count as one because the
    // text isn't trimmed. The last contact contains characters that would be refused in the
    // opinion, and it is still sent.
    const std::vector<Case> cases = {
        {"", "13800138000", "留言不能为空"},
        {"价格-太贵", "", "留言不能输入特殊的字符"},
        {"（建议）", "", "留言不能输入特殊的字符"},
        {"   ", "", nullptr},
        {"很好用", "a-b(c)", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opinion);
        server().clearRequests();
        send(*form, c.opinion, c.contact);
        if (c.alert) {
            EXPECT_EQ(alertTexts(), std::vector<std::string>{std::string("温馨提示|") + c.alert});
            EXPECT_TRUE(requestsTo(kFeedbackPath).empty());
            dismissAlerts();
            // A refused opinion leaves the form open, so the next case writes into the same one.
            continue;
        }
        EXPECT_EQ(requestsTo(kFeedbackPath).size(), 1u);
        // Sent: the form pops, then says so.
        EXPECT_EQ(alertTexts(), std::vector<std::string>{"温馨提示|反馈成功"});
        dismissAlerts();
        // The sent form has been popped, so the next case needs a new one.
        form = open();
    }
}

TEST_F(FeedbackTest, TheContactGoesAsEmailOrMobileOrNotAtAll) {
    struct Case {
        const char* contact;
        const char* email;
        const char* phone;
    };
    // 1380013800 has ten digits, one fewer than the accepted number, so it goes out neither as a
    // phone nor as an email.
    const std::vector<Case> cases = {
        {"13800138000", "", "13800138000"},
        {"li@ravo.example", "li@ravo.example", ""},
        {"abcdef", "", ""},
        {"1380013800", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contact);
        server().clearRequests();
        auto form = open();
        send(*form, "行程很满意", c.contact);
        const auto sent = requestsTo(kFeedbackPath);
        // An unusable contact doesn't hold the opinion back.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["UserEmail"], c.email);
        EXPECT_EQ(sent[0]["UserPhone"], c.phone);
        EXPECT_EQ(sent[0]["UserComment"], "行程很满意");
        EXPECT_EQ(sent[0]["ClientSource"], "0");
        // Nobody is signed in here, and the user id is then left out of the request, whereas an
        // unused email or phone is sent as empty text.
        EXPECT_FALSE(sent[0].contains("UserId"));
        dismissAlerts();
    }
}

TEST_F(FeedbackTest, ASignedInUserIsNamedAndARefusalKeepsTheForm) {
    ASSERT_TRUE(signIn());
    auto form = open();
    send(*form, "客服很热情", "li@ravo.example");
    auto sent = requestsTo(kFeedbackPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["UserId"], kDemoUserID);
    // The form was pushed on the first controller, so finding that one on top shows that the form
    // was popped.
    EXPECT_EQ(topScreen(), navigation->viewControllers().front());
    dismissAlerts();

    form = open();
    // Injected after the first send, which had to succeed. The message in this reply is the one
    // the alert shows.
    server().inject(kFeedbackPath, devserver::Fault::replaceBody(R"({"ErrorMessage":{"ID":"1","Message":"提交失败"}})"));
    send(*form, "再次反馈", "13800138000");
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"温馨提示|提交失败"});
    EXPECT_EQ(topScreen(), form);
    // Both texts survive a refusal, so the user can send again without retyping.
    EXPECT_EQ(form->txtContent.lock()->text(), "再次反馈");
    EXPECT_EQ(form->txtEmail.lock()->text(), "13800138000");
}

TEST_F(FeedbackTest, OfflineNothingIsSent) {
    auto form = open();
    // Goes offline with the form already open, so the check happens on sending.
    sys::Reachability::setOverride(false);
    send(*form, "很好", "");
    EXPECT_EQ(alertTexts(), std::vector<std::string>{"温馨提示|当前暂无网络"});
    EXPECT_TRUE(requestsTo(kFeedbackPath).empty());
}

}  // namespace
}  // namespace ravo::test
