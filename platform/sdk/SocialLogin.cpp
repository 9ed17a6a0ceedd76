/*
 * Holds the shared login state, which SocialPlatform::login reads for its answers and adds its
 * logins to, and makes platforms by name.
 */
#include "sdk/SocialLogin.h"

#include <array>
#include <string_view>

#include "sdk/SocialPlatform.h"

namespace sdk {

SocialLogin::Control& SocialLogin::control() {
    static Control state;
    return state;
}

void SocialLogin::reset() {
    // Also drops the recorded logins and switches, along with the services those logins held.
    control() = Control();
}

void SocialLogin::setQQSupportWebView(bool support) {
    control().qqWebLoginSwitches.push_back(support);
}

std::shared_ptr<SocialPlatform> SocialLogin::platformWithName(const std::string& name) {
    static constexpr std::array<std::string_view, 4> kNames = {kSocialPlatformQQ, kSocialPlatformSinaWeibo,
                                                               kSocialPlatformTencentWeibo,
                                                               kSocialPlatformWeChatSession};
    // The match is exact, so "QQ" gives null. Each successful call makes a new object.
    for (std::string_view known : kNames) {
        if (name == known) return std::make_shared<SocialPlatform>(name);
    }
    return nullptr;
}

}  // namespace sdk
