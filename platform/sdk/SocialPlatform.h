#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sdk/SocialResponse.h"

namespace kit {
class ViewController;
}

namespace sdk {

class SocialControllerService;

// One account platform of the social-login SDK, found by name through SocialLogin.
class SocialPlatform {
public:
    using Completion = std::function<void(const SocialResponse& response)>;

    explicit SocialPlatform(std::string platformName) : platformName_(std::move(platformName)) {}

    const std::string& platformName() const { return platformName_; }

    // Starts the platform's login over `presenting`; the answer is the one set on
    // SocialLogin::control(), with its delivery.
    void login(const std::shared_ptr<kit::ViewController>& presenting,
               const std::shared_ptr<SocialControllerService>& service, bool presentInController,
               Completion completion) const;

private:
    std::string platformName_;
};

}  // namespace sdk
