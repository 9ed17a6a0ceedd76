// Social-account login on the login screen: which buttons show, and a tap's platform login.
#include <vector>

#include "account/RVLoginVC.h"
#include "account/TipAlert.h"
#include "kit/Button.h"
#include "kit/Screen.h"
#include "sdk/QQApi.h"
#include "sdk/SocialControllerService.h"
#include "sdk/SocialLogin.h"
#include "sdk/SocialPlatform.h"
#include "sdk/WeChatApi.h"

namespace ravo {

// Spreads the shown buttons so that the gaps between them and at both edges are equal. With a 320
// wide screen and four buttons of 60, the gap is (320 - 240) / 5 = 16 and the buttons start at 16,
// 92, 168 and 244.
void RVLoginVC::layoutSocialButtons() {
    const bool qq = sdk::QQApi::isQQInstalled();
    const bool weChat = sdk::WeChatApi::isWXAppInstalled();
    std::vector<std::shared_ptr<kit::View>> shown;
    // The push order is the order from left to right. Sina and Tencent are added unconditionally,
    // so at least two places are counted.
    if (weChat) shown.push_back(viewWeChat.lock());
    if (qq) shown.push_back(viewQQ.lock());
    shown.push_back(viewSina.lock());
    shown.push_back(viewTencent.lock());
    // A hidden button is left out of `shown`, so it takes no place in the row and its frame stays
    // untouched.
    if (auto hidden = viewWeChat.lock()) hidden->setHidden(!weChat);
    if (auto hidden = viewQQ.lock()) hidden->setHidden(!qq);

    // One button's width stands for all of them; if that view is gone, the width counts as 0.
    auto sina = viewSina.lock();
    const double width = sina ? sina->frame().width() : 0;
    const double count = static_cast<double>(shown.size());
    const float gap = static_cast<float>((kit::Screen::applicationFrame().width() - count * width) / (count + 1));
    for (std::size_t k = 0; k < shown.size(); ++k) {
        // A lost outlet was still counted above, so its place in the row stays empty and the
        // others keep their spacing.
        if (!shown[k]) continue;
        kit::Rect frame = shown[k]->frame();
        frame.origin.x = static_cast<double>(k + 1) * gap + static_cast<double>(k) * width;
        shown[k]->setFrame(frame);
    }
}

void RVLoginVC::onclickSocialSNS(const kit::Button& sender) {
    std::string platform;
    switch (sender.tag()) {
        case kQQTag:
            sdk::SocialLogin::setQQSupportWebView(true);
            // Asked again at the tap, because the button was shown or hidden when the screen
            // loaded and the app may have been removed since.
            if (!sdk::QQApi::isQQInstalled()) {
                showTipAlert("对不起，您没有安装QQ客户端！");
                return;
            }
            platform = sdk::kSocialPlatformQQ;
            break;
        case kSinaTag:
            platform = sdk::kSocialPlatformSinaWeibo;
            break;
        case kTencentTag:
            platform = sdk::kSocialPlatformTencentWeibo;
            break;
        case kWeChatTag:
            if (!sdk::WeChatApi::isWXAppInstalled()) {
                showTipAlert("对不起，您没有安装微信客户端！");
                return;
            }
            platform = sdk::kSocialPlatformWeChatSession;
            break;
        default:
            return;
    }
    // A name without a platform object ends the tap silently.
    auto login = sdk::SocialLogin::platformWithName(platform);
    if (!login) return;
    login->login(kit::sharedOf(this), sdk::SocialControllerService::defaultControllerService(), true,
                 [weak = kit::weakOf(this)](const sdk::SocialResponse& response) {
                     auto self = weak.lock();
                     // An answer that comes after the screen has gone, or that reports anything
                     // but success, is dropped without a message.
                     if (!self || response.responseCode != sdk::SocialResponse::kSuccess) return;
                     // Only the platform's user id is read from the answer.
                     std::string userCode;
                     // Looks only at the first entry of the answer; with no entry, or no "usid" in
                     // it, the code stays empty.
                     if (!response.data.empty()) {
                         const auto& account = response.data.front().second;
                         if (auto usid = account.find("usid"); usid != account.end()) userCode = usid->second;
                     }
                     // The same login type goes out for all four platforms.
                     self->unionLoginWithUserCode(userCode, "4");
                 });
}

}  // namespace ravo
