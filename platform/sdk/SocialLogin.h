#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/Delivery.h"
#include "sdk/SocialResponse.h"

namespace kit {
class ViewController;
}

namespace sdk {

class SocialControllerService;
class SocialPlatform;

// Names of the platforms the social-login SDK offers here.
inline constexpr const char* kSocialPlatformQQ = "qq";
inline constexpr const char* kSocialPlatformSinaWeibo = "sina";
inline constexpr const char* kSocialPlatformTencentWeibo = "tencent";
inline constexpr const char* kSocialPlatformWeChatSession = "wxsession";

// Stand-in for the social-login SDK: the QQ handler's web-page login switch, platforms by name
// and their login action. Logins answer with the response set on control(). Main thread only.
class SocialLogin {
public:
    struct Login {
        std::string platformName;
        std::weak_ptr<kit::ViewController> presenting;
        std::shared_ptr<SocialControllerService> service;
        bool presentInController = false;
    };

    struct Control {
        int responseCode = SocialResponse::kSuccess;
        // The data of every answer; none gives one entry named after the platform with the
        // "usid" "<platform>-user".
        std::optional<std::vector<SocialResponse::Entry>> data;
        Delivery delivery = Delivery::LaterTurn;
        std::vector<bool> qqWebLoginSwitches;
        std::vector<Login> logins;
    };

    static Control& control();
    static void reset();

    // Lets the QQ handler log in through a web page when the QQ app is missing (recorded).
    static void setQQSupportWebView(bool support);
    // One of the kSocialPlatform names, or none for any other name.
    static std::shared_ptr<SocialPlatform> platformWithName(const std::string& name);
};

}  // namespace sdk
